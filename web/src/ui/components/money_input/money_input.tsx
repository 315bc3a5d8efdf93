// An amount field in the studio's currency: the value is kept as plain amount text, shown
// with thousands separators.
import type { ReactNode } from "react";
import { fieldIdFromLabel } from "../../lib/field_id";
import { formatAmountInput, sanitizeAmountInput } from "../../lib/money_format";
import { useCurrency } from "../currency/currency_provider";
import { FieldFrame, fieldBoxClass } from "../field_frame/field_frame";

export interface MoneyInputProps {
  label?: string;
  /** The raw amount text, without separators. */
  value: string;
  onChange: (text: string) => void;
  disabled?: boolean;
  hint?: ReactNode;
  id?: string;
  className?: string;
}

export function MoneyInput({
  label,
  value,
  onChange,
  disabled,
  hint,
  id,
  className,
}: MoneyInputProps) {
  const { symbol } = useCurrency();
  const inputId = id ?? (label ? fieldIdFromLabel(label) : undefined);
  return (
    <FieldFrame id={inputId} label={label} hint={hint} className={className}>
      <div className={fieldBoxClass(false)}>
        <span aria-hidden="true" className="shrink-0 text-[13px] text-nobra-gray-400">
          {symbol}
        </span>
        <input
          id={inputId}
          type="text"
          inputMode="decimal"
          autoComplete="off"
          placeholder="0"
          disabled={disabled}
          value={formatAmountInput(value)}
          onChange={(event) => onChange(sanitizeAmountInput(event.target.value))}
          className="h-8 min-w-0 flex-1 bg-transparent text-[13px] text-nobra-fg tabular-nums outline-none placeholder:text-nobra-gray-500 disabled:opacity-50"
        />
      </div>
    </FieldFrame>
  );
}
