// A queued file shown from the disk: a video's poster, a photo itself, else its type chip. The
// original is shown, since a prepared copy is removed once it has been sent.
import { useState } from "react";
import { assetUrl } from "../../lib";
import { fileExtension, isVideoFile } from "../lib/file_kinds";
import type { UploadQueueItem } from "../lib/upload_types";
import { joinClassNames } from "../../ui";
import { CHIP_CLASSES, fileTypeBadge } from "../lib/file_type_badge";
import { LocalVideoFileThumbnail } from "../previews/local_video_thumbnail";

const SHOWN_IMAGES = new Set(["jpg", "jpeg", "png", "gif", "webp", "avif"]);

export function LocalFilePreview({
  file,
  className,
}: {
  file: UploadQueueItem;
  className?: string;
}) {
  const [broken, setBroken] = useState(false);
  const source = file.originalPath ?? file.path;
  if (isVideoFile(file.name))
    return <LocalVideoFileThumbnail filePath={source} className={className} />;
  const badge = fileTypeBadge(file.name);
  if (!SHOWN_IMAGES.has(fileExtension(file.name)) || broken) {
    return (
      <span
        className={joinClassNames(
          "flex items-center justify-center text-[12px] font-bold",
          CHIP_CLASSES[badge.tone],
          className,
        )}
      >
        {badge.label}
      </span>
    );
  }
  return (
    <img
      src={assetUrl(source)}
      alt=""
      loading="lazy"
      onError={() => setBroken(true)}
      className={joinClassNames("object-cover", className)}
    />
  );
}
