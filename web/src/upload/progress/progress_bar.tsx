// A thin progress bar: a rounded track and its fill.
import { joinClassNames } from "../../ui";

// The fill is always there, so a row that starts or changes file changes a width, not the tree.
// `animate` off shows the width at once: a row taken over by another file must not slide from
// the last file's width to the new one's.
export function ProgressBar({
  percent,
  className,
  animate = true,
}: {
  percent: number;
  className?: string;
  animate?: boolean;
}) {
  return (
    <div
      className={joinClassNames(
        "h-1.5 overflow-hidden rounded-full bg-nobra-overlay-hover",
        className,
      )}
    >
      <div
        className={joinClassNames(
          "h-full rounded-full bg-nobra-primary",
          animate && "transition-[width] duration-200",
        )}
        style={{ width: `${percent}%` }}
      />
    </div>
  );
}
