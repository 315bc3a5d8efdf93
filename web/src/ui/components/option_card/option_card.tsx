import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";
import { FOCUS_RING } from "../../lib/tones";
import { CheckIcon } from "../icons/icons";

export interface OptionCardProps {
  title: ReactNode;
  description?: ReactNode;
  selected: boolean;
  onSelect: () => void;
  disabled?: boolean;
  className?: string;
}

/** A card that acts as a radio button. */
export function OptionCard({
  title,
  description,
  selected,
  onSelect,
  disabled = false,
  className,
}: OptionCardProps) {
  return (
    <button
      type="button"
      role="radio"
      aria-checked={selected}
      disabled={disabled}
      onClick={onSelect}
      className={joinClassNames(
        "relative flex w-full flex-col items-start gap-1 rounded-card p-4 pr-10 text-left transition-colors duration-[120ms] disabled:cursor-not-allowed disabled:opacity-50",
        FOCUS_RING,
        selected
          ? "bg-nobra-primary-soft ring-2 ring-nobra-primary"
          : "bg-nobra-card ring-1 ring-nobra-border hover:bg-nobra-card-hover",
        className,
      )}
    >
      <span className="text-[13px] font-semibold text-nobra-fg">{title}</span>
      {description != null && (
        <span className="text-[12px] text-nobra-gray-400">{description}</span>
      )}
      {selected && (
        <span className="absolute top-3 right-3 flex h-5 w-5 items-center justify-center rounded-full bg-nobra-primary text-white">
          <CheckIcon className="h-3 w-3" />
        </span>
      )}
    </button>
  );
}
