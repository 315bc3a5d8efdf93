import { joinClassNames } from "../../lib/class_names";
import { FOCUS_RING } from "../../lib/tones";

export interface SwitchProps {
  checked: boolean;
  onChange: (checked: boolean) => void;
  size?: "md" | "sm";
  disabled?: boolean;
  "aria-label"?: string;
  className?: string;
}

export function Switch({
  checked,
  onChange,
  size = "md",
  disabled = false,
  className,
  "aria-label": ariaLabel,
}: SwitchProps) {
  const small = size === "sm";
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={ariaLabel}
      disabled={disabled}
      onClick={() => {
        if (!disabled) onChange(!checked);
      }}
      className={joinClassNames(
        "relative inline-flex shrink-0 items-center rounded-button transition-colors duration-[120ms] disabled:cursor-not-allowed disabled:opacity-50",
        FOCUS_RING,
        small ? "h-4 w-7" : "h-6 w-10",
        checked ? "bg-nobra-primary" : "bg-nobra-gray-700",
        className,
      )}
    >
      <span
        aria-hidden="true"
        className={joinClassNames(
          "absolute rounded-full bg-white shadow transition-transform duration-[120ms]",
          small ? "left-0.5 h-3 w-3" : "left-0.5 h-5 w-5",
          checked && (small ? "translate-x-3" : "translate-x-4"),
        )}
      />
    </button>
  );
}
