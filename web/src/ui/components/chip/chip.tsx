import type { ButtonHTMLAttributes } from "react";
import { joinClassNames } from "../../lib/class_names";
import { FOCUS_RING } from "../../lib/tones";

export interface ChipProps extends ButtonHTMLAttributes<HTMLButtonElement> {
  selected?: boolean;
}

export function Chip({ selected = false, type = "button", className, ...rest }: ChipProps) {
  return (
    <button
      type={type}
      aria-pressed={selected}
      className={joinClassNames(
        "inline-flex h-7 items-center gap-1 rounded-button px-3 text-[12px] font-medium capitalize transition-colors duration-[120ms] disabled:cursor-not-allowed disabled:opacity-50",
        FOCUS_RING,
        selected
          ? "bg-nobra-primary-soft text-nobra-primary ring-1 ring-nobra-primary"
          : "bg-nobra-overlay text-nobra-gray-300 ring-1 ring-nobra-border hover:bg-nobra-overlay-hover",
        className,
      )}
      {...rest}
    />
  );
}
