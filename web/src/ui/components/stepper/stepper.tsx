import { useState } from "react";
import { joinClassNames } from "../../lib/class_names";
import { filterStepperText, readStepperText, stepDown, stepUp } from "../../lib/stepper";
import { FOCUS_RING } from "../../lib/tones";
import { MinusIcon, PlusIcon } from "../icons/icons";

export interface StepperProps {
  value: number;
  onChange: (value: number) => void;
  label: string;
  min?: number;
  max?: number;
  allowFractional?: boolean;
  disabled?: boolean;
  className?: string;
}

const STEP_BUTTON = joinClassNames(
  "inline-flex h-8 w-8 items-center justify-center rounded-button bg-nobra-overlay text-nobra-fg ring-1 ring-nobra-border transition-colors duration-[120ms] hover:bg-nobra-overlay-hover disabled:cursor-not-allowed disabled:opacity-40",
  FOCUS_RING,
);

export function Stepper({
  value,
  onChange,
  label,
  min = 1,
  max = 999,
  allowFractional = false,
  disabled = false,
  className,
}: StepperProps) {
  // What is being typed ("2." on the way to "2.5"); the value shows again on blur.
  const [draft, setDraft] = useState<string | null>(null);

  const report = (next: number) => {
    if (!disabled && next !== value) onChange(next);
  };

  return (
    <div className={joinClassNames("inline-flex items-center gap-2", className)}>
      <button
        type="button"
        aria-label={`Decrease ${label}`}
        className={STEP_BUTTON}
        disabled={disabled || value <= min}
        onClick={() => report(stepDown(value, min, max))}
      >
        <MinusIcon />
      </button>
      <input
        aria-label={label}
        inputMode={allowFractional ? "decimal" : "numeric"}
        disabled={disabled}
        value={draft ?? String(value)}
        onChange={(event) => {
          if (disabled) return;
          const text = event.target.value;
          setDraft(filterStepperText(text, allowFractional));
          const next = readStepperText(text, allowFractional, min, max);
          if (next !== null) report(next);
        }}
        onBlur={() => setDraft(null)}
        className="h-8 w-14 rounded-[10px] bg-nobra-overlay text-center text-[13px] text-nobra-fg tabular-nums ring-1 ring-nobra-border outline-none focus:ring-2 focus:ring-nobra-primary/30 disabled:opacity-50"
      />
      <button
        type="button"
        aria-label={`Increase ${label}`}
        className={STEP_BUTTON}
        disabled={disabled || value >= max}
        onClick={() => report(stepUp(value, min, max))}
      >
        <PlusIcon />
      </button>
    </div>
  );
}
