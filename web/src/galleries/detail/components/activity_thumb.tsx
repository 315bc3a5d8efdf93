// A small thumbnail of one file in the client's activity, opening the file in the lightbox.
import { useState } from "react";
import { LocalVideoThumbnail } from "../../../upload";
import { ImageIcon, PlayIcon } from "../../../ui";

export interface ActivityThumbProps {
  name: string;
  src: string | null;
  fullSizeUrl: string | null;
  isVideo: boolean;
  note?: string | null;
  onPreview?: (name: string, url: string, isVideo: boolean) => void;
}

export function ActivityThumb({
  name,
  src,
  fullSizeUrl,
  isVideo,
  note,
  onPreview,
}: ActivityThumbProps) {
  const [failed, setFailed] = useState(false);
  // A video with no picture of its own shows a frame of itself.
  const picture =
    !src && isVideo && fullSizeUrl ? (
      <LocalVideoThumbnail src={fullSizeUrl} className="h-full w-full" />
    ) : src && !failed ? (
      <img
        src={src}
        alt=""
        loading="lazy"
        draggable={false}
        onError={() => setFailed(true)}
        className="h-full w-full object-cover"
      />
    ) : (
      <span className="flex h-full w-full items-center justify-center text-nobra-gray-500">
        {isVideo ? <PlayIcon className="h-4 w-4" /> : <ImageIcon className="h-5 w-5" />}
      </span>
    );
  const frame =
    "relative block aspect-square w-full overflow-hidden rounded-[8px] bg-nobra-surface-3";
  return (
    <figure className="min-w-0">
      {fullSizeUrl && onPreview ? (
        <button
          type="button"
          aria-label={`Preview ${name}`}
          className={frame}
          onClick={() => onPreview(name, fullSizeUrl, isVideo)}
        >
          {picture}
        </button>
      ) : (
        <span className={frame}>{picture}</span>
      )}
      <figcaption className="mt-1 truncate text-[11px] text-nobra-gray-400" title={name}>
        {name}
      </figcaption>
      {note ? <p className="mt-0.5 line-clamp-2 text-[11px] text-nobra-fg">“{note}”</p> : null}
    </figure>
  );
}
