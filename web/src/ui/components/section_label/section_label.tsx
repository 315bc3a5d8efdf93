import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";

export interface SectionLabelProps {
  children: ReactNode;
  trailing?: ReactNode;
  className?: string;
}

export function SectionLabel({ children, trailing, className }: SectionLabelProps) {
  return (
    <div
      className={joinClassNames(
        "flex items-center justify-between gap-2 text-[11px] font-semibold tracking-wider text-nobra-gray-500 uppercase",
        className,
      )}
    >
      <span>{children}</span>
      {trailing != null && <span className="text-nobra-primary normal-case">{trailing}</span>}
    </div>
  );
}
