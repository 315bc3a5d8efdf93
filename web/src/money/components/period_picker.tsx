import { useEffect, useState } from "react";
import { Chip, DatePicker } from "../../ui";
import { MONEY_PERIOD_OPTIONS, moneyPeriod, type PeriodSelection } from "../lib/periods";

export interface PeriodPickerProps {
  value: PeriodSelection;
  onChange: (selection: PeriodSelection) => void;
  disabled?: boolean;
}

export function PeriodPicker({ value, onChange, disabled = false }: PeriodPickerProps) {
  const [customFrom, setCustomFrom] = useState(value.preset === "custom" ? value.from : "");
  const [customTo, setCustomTo] = useState(value.preset === "custom" ? value.to : "");
  useEffect(() => {
    if (value.preset !== "custom") return;
    setCustomFrom(value.from);
    setCustomTo(value.to);
  }, [value]);

  const choose = (preset: string) =>
    onChange(
      preset === "custom" ? moneyPeriod("custom", customFrom, customTo) : moneyPeriod(preset),
    );

  return (
    <div role="group" aria-label="Date range" className="flex flex-wrap items-center gap-1.5">
      {MONEY_PERIOD_OPTIONS.map((option) => (
        <Chip
          key={option.value}
          className="normal-case"
          selected={value.preset === option.value}
          disabled={disabled}
          data-testid={`money-period-${option.value}`}
          onClick={() => choose(option.value)}
        >
          {option.label}
        </Chip>
      ))}
      {value.preset === "custom" && (
        <div className="flex items-center gap-2">
          <DatePicker
            size="sm"
            value={value.from}
            max={value.to}
            disabled={disabled}
            onChange={(from) => onChange(moneyPeriod("custom", from, value.to))}
          />
          <span className="text-[12px] text-nobra-gray-400">to</span>
          <DatePicker
            size="sm"
            value={value.to}
            min={value.from}
            disabled={disabled}
            onChange={(to) => onChange(moneyPeriod("custom", value.from, to))}
          />
        </div>
      )}
    </div>
  );
}
