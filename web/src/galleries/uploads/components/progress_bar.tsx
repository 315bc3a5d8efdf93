// A thin progress bar: a rounded track and its fill.
import { joinClassNames } from "../../../ui";

// A fill belongs to one file (`fillKey`): a row taken over by another file gets a new fill rather
// than sliding the old file's width to the new file's.
export function ProgressBar({
  percent,
  className,
  fillKey,
}: {
  percent: number;
  className?: string;
  fillKey?: string;
}) {
  return (
    <div
      className={joinClassNames(
        "h-1.5 overflow-hidden rounded-full bg-nobra-overlay-hover",
        className,
      )}
    >
      {percent > 0 ? (
        <div
          key={fillKey}
          className="h-full rounded-full bg-nobra-primary transition-[width] duration-200"
          style={{ width: `${percent}%` }}
        />
      ) : null}
    </div>
  );
}
