import type { ReactNode } from "react";
import { Card, joinClassNames } from "../../ui";

export type StatTone = "default" | "green" | "warn";

export interface StatCardProps {
  label: ReactNode;
  value: ReactNode;
  valueClassName?: string;
  detail?: ReactNode;
  detailClassName?: string;
  detailDotClassName?: string;
  className?: string;
  tone?: StatTone;
  elevated?: boolean;
  testId?: string;
}

const TONES: Record<StatTone, string> = {
  default: "",
  green: "bg-nobra-green-soft",
  warn: "bg-nobra-red-soft",
};

export function StatCard({
  label,
  value,
  valueClassName,
  detail,
  detailClassName,
  detailDotClassName,
  className,
  tone = "default",
  elevated = false,
  testId,
}: StatCardProps) {
  return (
    <Card
      className={joinClassNames("min-w-0 p-4", TONES[tone], elevated && "shadow-md", className)}
      data-testid={testId}
    >
      <p className="text-[12px] font-medium text-nobra-gray-400">{label}</p>
      <p
        className={joinClassNames(
          "mt-1 truncate text-[22px] font-semibold tabular-nums",
          valueClassName,
        )}
        data-testid={testId ? `${testId}-value` : undefined}
      >
        {value}
      </p>
      {detail != null && (
        <p
          className={joinClassNames(
            "mt-1 flex items-center gap-1.5 truncate text-[12px] text-nobra-gray-400",
            detailClassName,
          )}
        >
          {detailDotClassName && (
            <span className={joinClassNames("h-1.5 w-1.5 rounded-full", detailDotClassName)} />
          )}
          {detail}
        </p>
      )}
    </Card>
  );
}
