// A file's type as a small coloured chip ("JPG", "CR3", "MP4", …); drawn again only when the
// name changes, not with each progress notice of its row.
import { memo } from "react";
import { joinClassNames } from "../../ui";
import { CHIP_CLASSES, fileTypeBadge } from "../lib/file_type_badge";

export const FileTypeChip = memo(function FileTypeChip({
  name,
  failed = false,
  className,
}: {
  name: string;
  failed?: boolean;
  className?: string;
}) {
  const badge = fileTypeBadge(name, failed);
  return (
    <span
      className={joinClassNames(
        "inline-flex h-6 min-w-9 shrink-0 items-center justify-center rounded-[6px] px-1.5 text-[10px] font-bold tracking-wide",
        CHIP_CLASSES[badge.tone],
        className,
      )}
    >
      {badge.label}
    </span>
  );
});
