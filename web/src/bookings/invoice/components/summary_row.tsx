// One line of the payment summary: label (with a detail line and a badge), value on the right.
import type { ReactNode } from "react";
import { joinClassNames } from "../../../ui";

export interface SummaryRowProps {
  label: ReactNode;
  detail?: ReactNode;
  value: ReactNode;
  emphasis?: "row" | "total";
  muted?: boolean;
  badge?: string;
  valueClassName?: string;
}

export function SummaryRow({
  label,
  detail,
  value,
  emphasis,
  muted = false,
  badge,
  valueClassName,
}: SummaryRowProps) {
  const strong = emphasis !== undefined;
  return (
    <div className="flex items-start justify-between gap-3 py-1 text-[13px]">
      <div className={joinClassNames("flex min-w-0 flex-col", muted && "text-nobra-gray-400")}>
        <span className={joinClassNames("flex items-center gap-2", strong && "font-semibold")}>
          <span className="min-w-0 truncate">{label}</span>
          {badge ? (
            <span className="rounded bg-nobra-surface-2 px-1.5 py-0.5 text-[9px] font-semibold uppercase tracking-wide text-nobra-gray-400">
              {badge}
            </span>
          ) : null}
        </span>
        {detail ? <span className="text-[11px] text-nobra-gray-400">{detail}</span> : null}
      </div>
      <span
        className={joinClassNames(
          "shrink-0 tabular-nums",
          strong && "font-semibold",
          emphasis === "total" && "text-[15px]",
          muted && "text-nobra-gray-400",
          valueClassName,
        )}
      >
        {value}
      </span>
    </div>
  );
}
