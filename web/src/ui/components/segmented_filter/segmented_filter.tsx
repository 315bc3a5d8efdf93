import type { ReactNode } from "react";
import { joinClassNames } from "../../lib/class_names";
import { FOCUS_RING } from "../../lib/tones";

export interface SegmentedOption<T extends string = string> {
  value: T;
  label: ReactNode;
  count?: number;
}

export interface SegmentedFilterProps<T extends string> {
  options: SegmentedOption<T>[];
  value: T;
  onChange: (value: T) => void;
  "aria-label": string;
  className?: string;
}

export function SegmentedFilter<T extends string>({
  options,
  value,
  onChange,
  className,
  "aria-label": ariaLabel,
}: SegmentedFilterProps<T>) {
  return (
    <div
      role="group"
      aria-label={ariaLabel}
      className={joinClassNames("flex items-center gap-1.5 overflow-x-auto p-0.5", className)}
    >
      {options.map((option) => {
        const pressed = option.value === value;
        return (
          <button
            key={option.value}
            type="button"
            aria-pressed={pressed}
            onClick={() => onChange(option.value)}
            className={joinClassNames(
              "inline-flex h-7 shrink-0 items-center gap-1.5 rounded-button px-3 text-[12px] font-medium whitespace-nowrap transition-colors duration-[120ms]",
              FOCUS_RING,
              pressed
                ? "bg-nobra-primary-soft text-nobra-primary ring-1 ring-nobra-primary"
                : "text-nobra-gray-400 ring-1 ring-nobra-border hover:bg-nobra-overlay-hover hover:text-nobra-fg",
            )}
          >
            {option.label}
            {option.count !== undefined && option.count > 0 && (
              <span
                data-testid="segment-count"
                className="min-w-4 rounded-button bg-nobra-overlay-hover px-1.5 text-[10px] tabular-nums"
              >
                {option.count}
              </span>
            )}
          </button>
        );
      })}
    </div>
  );
}
