import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";
import { FOCUS_RING } from "../../lib/tones";

export interface TabOption<T extends string = string> {
  value: T;
  label: ReactNode;
  disabled?: boolean;
  badge?: ReactNode;
}

export interface TabsProps<T extends string> {
  options: TabOption<T>[];
  value: T;
  onChange: (value: T) => void;
  size?: "md" | "sm";
  equalWidth?: boolean;
  className?: string;
  "aria-label"?: string;
}

export function Tabs<T extends string>({
  options,
  value,
  onChange,
  size = "md",
  equalWidth = true,
  className,
  "aria-label": ariaLabel,
}: TabsProps<T>) {
  return (
    <div
      role="tablist"
      aria-label={ariaLabel}
      className={joinClassNames(
        "flex items-center gap-1 rounded-button bg-nobra-overlay p-1 ring-1 ring-nobra-border",
        className,
      )}
    >
      {options.map((option) => {
        const selected = option.value === value;
        return (
          <button
            key={option.value}
            type="button"
            role="tab"
            aria-selected={selected}
            disabled={option.disabled}
            onClick={() => {
              if (!option.disabled && !selected) onChange(option.value);
            }}
            className={joinClassNames(
              "inline-flex items-center justify-center gap-1.5 rounded-button font-medium whitespace-nowrap transition-colors duration-[120ms] disabled:cursor-not-allowed disabled:opacity-40",
              FOCUS_RING,
              size === "sm" ? "h-6 px-2.5 text-[11px]" : "h-7 px-3 text-[12px]",
              equalWidth && "flex-1 basis-0",
              selected ? "bg-nobra-primary text-white" : "text-nobra-gray-400 hover:text-nobra-fg",
            )}
          >
            {option.label}
            {option.badge}
          </button>
        );
      })}
    </div>
  );
}
