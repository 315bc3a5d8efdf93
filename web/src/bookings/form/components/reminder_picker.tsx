// "Remind me": preset reminder chips, chosen custom values, and a row to add a custom one.
import { useState } from "react";
import { Chip, TextField } from "../../../ui";
import {
  customReminderMinutes,
  REMINDER_PRESETS,
  reminderLabel,
  toggleReminder,
  type ReminderUnit,
} from "../../lib";

export interface ReminderPickerProps {
  value: number[];
  onChange: (value: number[]) => void;
  disabled?: boolean;
}

const UNITS: ReminderUnit[] = ["minutes", "hours", "days"];
const PRESET_MINUTES = new Set<number>(REMINDER_PRESETS.map((preset) => preset.minutes));

function customError(text: string): string {
  const amount = Number(text);
  return text === "" || !Number.isInteger(amount) || amount <= 0
    ? "Enter a whole number."
    : "Choose between 5 minutes and 7 days.";
}

export function ReminderPicker({ value, onChange, disabled = false }: ReminderPickerProps) {
  const [customOpen, setCustomOpen] = useState(false);
  const [amount, setAmount] = useState("");
  const [unit, setUnit] = useState<ReminderUnit>("hours");
  const [error, setError] = useState<string | null>(null);

  const addCustom = () => {
    const text = amount.trim();
    const minutes = text === "" ? null : customReminderMinutes(Number(text), unit);
    if (minutes === null) {
      setError(customError(text));
      return;
    }
    if (!value.includes(minutes)) onChange(toggleReminder(value, minutes));
    setAmount("");
    setError(null);
    setCustomOpen(false);
  };

  return (
    <div className="flex flex-col gap-1.5">
      <span className="text-[12px] font-medium text-nobra-gray-300">Remind me</span>
      <div className="flex flex-wrap gap-1.5">
        {REMINDER_PRESETS.map((preset) => (
          <Chip
            key={preset.minutes}
            selected={value.includes(preset.minutes)}
            disabled={disabled}
            className="normal-case"
            onClick={() => onChange(toggleReminder(value, preset.minutes))}
          >
            {preset.label}
          </Chip>
        ))}
        {value
          .filter((minutes) => !PRESET_MINUTES.has(minutes))
          .map((minutes) => (
            <Chip
              key={minutes}
              selected
              disabled={disabled}
              className="normal-case"
              onClick={() => onChange(toggleReminder(value, minutes))}
            >
              {reminderLabel(minutes)}
            </Chip>
          ))}
        <Chip
          selected={customOpen}
          disabled={disabled}
          onClick={() => {
            setCustomOpen((open) => !open);
            setError(null);
          }}
        >
          Custom
        </Chip>
      </div>
      {customOpen && (
        <div className="flex flex-col gap-1">
          <div className="flex flex-wrap items-center gap-1.5">
            <TextField
              type="number"
              min={1}
              inputMode="numeric"
              placeholder="2"
              aria-label="Custom reminder amount"
              value={amount}
              disabled={disabled}
              className="w-20"
              onChange={(event) => setAmount(event.target.value)}
              onKeyDown={(event) => {
                if (event.key !== "Enter") return;
                // Enter adds the reminder instead of running the dialog's primary action.
                event.preventDefault();
                event.stopPropagation();
                addCustom();
              }}
            />
            {UNITS.map((choice) => (
              <Chip
                key={choice}
                selected={unit === choice}
                disabled={disabled}
                className="normal-case"
                onClick={() => setUnit(choice)}
              >
                {choice}
              </Chip>
            ))}
            <Chip disabled={disabled} onClick={addCustom}>
              Add
            </Chip>
          </div>
          {error ? (
            <p className="text-[11px] text-nobra-red">{error}</p>
          ) : (
            <p className="text-[11px] text-nobra-gray-500">Between 5 minutes and 7 days before.</p>
          )}
        </div>
      )}
      {value.length === 0 && !customOpen && (
        <p className="text-[11px] text-nobra-gray-500">No reminders for this booking.</p>
      )}
    </div>
  );
}
