// The frame shared by the kit's fields: label above, the control, then the error or the hint.
import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";

export interface FieldFrameProps {
  id?: string;
  label?: ReactNode;
  error?: ReactNode;
  hint?: ReactNode;
  className?: string;
  children: ReactNode;
}

/** The look of a field's box, with its caret and error rings. */
export function fieldBoxClass(hasError: boolean): string {
  return joinClassNames(
    "flex min-h-8 w-full items-center gap-2 rounded-[10px] bg-nobra-overlay px-3 text-[13px] text-nobra-fg ring-1 transition-shadow duration-[120ms]",
    hasError
      ? "ring-2 ring-nobra-red/40"
      : "ring-nobra-border focus-within:ring-2 focus-within:ring-nobra-primary/30",
  );
}

export function FieldFrame({ id, label, error, hint, className, children }: FieldFrameProps) {
  return (
    <div className={joinClassNames("flex flex-col gap-1.5", className)}>
      {label != null && (
        <label htmlFor={id} className="text-[12px] font-medium text-nobra-gray-300">
          {label}
        </label>
      )}
      {children}
      {error != null && error !== false && error !== "" ? (
        <p className="text-[11px] text-nobra-red">{error}</p>
      ) : (
        hint != null && <p className="text-[11px] text-nobra-gray-500">{hint}</p>
      )}
    </div>
  );
}
