import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";
import { ChevronLeftIcon } from "../icons/icons";
import { IconButton } from "../icon_button/icon_button";

export interface PageHeaderProps {
  title: ReactNode;
  subtitle?: ReactNode;
  icon?: ReactNode;
  onBack: () => void;
  backLabel?: string;
  trailing?: ReactNode;
  className?: string;
}

export function PageHeader({
  title,
  subtitle,
  icon,
  onBack,
  backLabel = "Back",
  trailing,
  className,
}: PageHeaderProps) {
  return (
    <div className={joinClassNames("flex min-w-0 items-center gap-3", className)}>
      <IconButton aria-label={backLabel} onClick={onBack}>
        <ChevronLeftIcon className="h-4 w-4" />
      </IconButton>
      {icon != null && (
        <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-[12px] bg-nobra-primary-soft text-nobra-primary">
          {icon}
        </span>
      )}
      <div className="min-w-0 flex-1">
        <h1 className="truncate text-[15px] font-semibold text-nobra-fg">{title}</h1>
        {subtitle != null && <p className="truncate text-[12px] text-nobra-gray-400">{subtitle}</p>}
      </div>
      {trailing}
    </div>
  );
}
