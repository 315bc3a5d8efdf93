import { joinClassNames } from "../../lib/class_names";

/** A small spinning ring in the current text colour. */
export function Spinner({ className }: { className?: string }) {
  return (
    <span
      aria-hidden="true"
      className={joinClassNames(
        "inline-block h-3.5 w-3.5 shrink-0 animate-spin rounded-full border-2 border-current/30 border-t-current",
        className,
      )}
    />
  );
}
