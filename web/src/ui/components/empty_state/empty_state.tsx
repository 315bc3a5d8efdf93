import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";
import { Button } from "../button/button";

export interface EmptyStateProps {
  title: ReactNode;
  description?: ReactNode;
  icon?: ReactNode;
  illustration?: ReactNode;
  actionLabel?: ReactNode;
  onAction?: () => void;
  className?: string;
}

export function EmptyState({
  title,
  description,
  icon,
  illustration,
  actionLabel,
  onAction,
  className,
}: EmptyStateProps) {
  return (
    <div
      className={joinClassNames(
        "flex flex-col items-center justify-center gap-3 p-6 text-center",
        className,
      )}
    >
      {illustration ??
        (icon != null && (
          <span className="flex h-12 w-12 items-center justify-center rounded-[14px] bg-nobra-overlay text-nobra-gray-400">
            {icon}
          </span>
        ))}
      <h2 className="text-[14px] font-semibold text-nobra-fg">{title}</h2>
      {description != null && (
        <p className="max-w-[280px] text-[12px] text-nobra-gray-400">{description}</p>
      )}
      {actionLabel != null && onAction && (
        <Button size="sm" onClick={onAction}>
          {actionLabel}
        </Button>
      )}
    </div>
  );
}
