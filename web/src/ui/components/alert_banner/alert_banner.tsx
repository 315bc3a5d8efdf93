import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";

export type AlertTone = "info" | "warning" | "success" | "error";

const TONES: Record<AlertTone, string> = {
  info: "bg-nobra-blue-soft text-nobra-blue",
  warning: "bg-nobra-yellow-soft text-nobra-yellow",
  success: "bg-nobra-green-soft text-nobra-green",
  error: "bg-nobra-red-soft text-nobra-red",
};

export interface AlertBannerProps {
  tone?: AlertTone;
  title: ReactNode;
  subtitle?: ReactNode;
  action?: ReactNode;
  className?: string;
}

export function AlertBanner({
  tone = "info",
  title,
  subtitle,
  action,
  className,
}: AlertBannerProps) {
  return (
    <div
      className={joinClassNames(
        "flex items-center gap-3 rounded-[12px] px-3.5 py-2.5",
        TONES[tone],
        className,
      )}
    >
      <div className="min-w-0 flex-1">
        <p className="truncate text-[13px] font-medium">{title}</p>
        {subtitle != null && <p className="truncate text-[12px] opacity-80">{subtitle}</p>}
      </div>
      {action != null && <div className="shrink-0">{action}</div>}
    </div>
  );
}
