// The payment plan editor: installments as shares of the total, each typed as a percent or an
// amount, with a due date; the footer adds, splits and checks the plan.
import { useState } from "react";
import {
  Button,
  DatePicker,
  PlusIcon,
  formatAmount,
  formatAmountInput,
  parseAmountInput,
  sanitizeAmountInput,
  useCurrency,
} from "../../../ui";
import {
  addInstallment,
  amountToPercent,
  installmentShareTotal,
  MAX_INSTALLMENTS,
  removeInstallment,
  roundMoney,
  roundShare,
  splitEvenly,
  validateInstallments,
  type PaymentScheduleItem,
} from "../../lib";

export interface InstallmentsEditorProps {
  rows: PaymentScheduleItem[];
  onChange: (rows: PaymentScheduleItem[]) => void;
  total: number;
  disabled?: boolean;
}

const rowAmount = (total: number, percent: number) => roundMoney((total * percent) / 100);

export function InstallmentsEditor({
  rows,
  onChange,
  total,
  disabled = false,
}: InstallmentsEditorProps) {
  const { symbol } = useCurrency();
  // Both keyed by row position; a structural change resets them.
  const [typed, setTyped] = useState<Record<number, string>>({});
  const [amountMode, setAmountMode] = useState<Record<number, boolean>>({});
  const reshape = (next: PaymentScheduleItem[]) => {
    setTyped({});
    setAmountMode({});
    onChange(next);
  };
  const forgetTyped = (index: number) =>
    setTyped((all) =>
      Object.fromEntries(Object.entries(all).filter(([at]) => Number(at) !== index)),
    );
  const update = (index: number, changes: Partial<PaymentScheduleItem>) =>
    onChange(rows.map((row, at) => (at === index ? { ...row, ...changes } : row)));
  const problem = validateInstallments(rows);
  const shareTotal = roundShare(installmentShareTotal(rows));

  return (
    <div className="flex flex-col gap-2">
      {rows.map((row, index) => {
        const position = index + 1;
        const byAmount = amountMode[index] === true && total > 0;
        const amount = rowAmount(total, row.percent);
        const shown =
          typed[index] ??
          (byAmount
            ? amount === 0
              ? ""
              : formatAmountInput(String(amount))
            : row.percent === 0
              ? ""
              : String(row.percent));
        return (
          <div
            key={index}
            className="flex flex-col gap-2 rounded-[10px] bg-nobra-overlay p-3 ring-1 ring-nobra-border"
          >
            <div className="flex items-center gap-2">
              <span className="flex-1 text-[12px] font-semibold text-nobra-gray-300">
                Installment {position}
              </span>
              {total > 0 && (
                <span className="text-[12px] text-nobra-gray-400 tabular-nums">
                  {byAmount ? `${roundShare(row.percent)}%` : formatAmount(amount)}
                </span>
              )}
              {rows.length > 1 && (
                <Button
                  size="sm"
                  variant="ghost"
                  disabled={disabled}
                  onClick={() => reshape(removeInstallment(rows, index))}
                >
                  Remove
                </Button>
              )}
            </div>
            <div className="grid grid-cols-2 gap-2">
              <input
                aria-label={`Installment ${position} name`}
                placeholder="e.g. Shoot day"
                maxLength={60}
                value={row.label}
                disabled={disabled}
                onChange={(event) => update(index, { label: event.target.value })}
                className="col-span-2 h-8 rounded-[8px] bg-nobra-card px-2 text-[13px] text-nobra-fg outline-none ring-1 ring-nobra-border placeholder:text-nobra-gray-500"
              />
              <div className="flex h-8 items-center rounded-[8px] bg-nobra-card ring-1 ring-nobra-border">
                <input
                  aria-label={
                    byAmount
                      ? `Installment ${position} amount`
                      : `Installment ${position} share of the total, in percent`
                  }
                  inputMode="decimal"
                  value={shown}
                  disabled={disabled}
                  onBlur={() => forgetTyped(index)}
                  onChange={(event) => {
                    const text = event.target.value;
                    if (byAmount) {
                      const clean = sanitizeAmountInput(text);
                      setTyped((all) => ({ ...all, [index]: formatAmountInput(clean) }));
                      update(index, {
                        percent: amountToPercent(parseAmountInput(clean) ?? 0, total),
                      });
                      return;
                    }
                    if (!/^\d*\.?\d*$/.test(text)) return;
                    setTyped((all) => ({ ...all, [index]: text }));
                    const value = Number(text);
                    update(index, { percent: text === "" || !Number.isFinite(value) ? 0 : value });
                  }}
                  className="h-full min-w-0 flex-1 bg-transparent px-2 text-right text-[13px] tabular-nums outline-none"
                />
                <button
                  type="button"
                  disabled={disabled || total <= 0}
                  title={byAmount ? "Enter a percentage instead" : "Enter an amount instead"}
                  aria-label={
                    byAmount
                      ? `Switch installment ${position} to a percentage`
                      : `Switch installment ${position} to an amount`
                  }
                  onClick={() => {
                    forgetTyped(index);
                    setAmountMode((all) => ({ ...all, [index]: !byAmount }));
                  }}
                  className="h-full w-8 shrink-0 border-l border-nobra-border text-[12px] text-nobra-gray-400 hover:text-nobra-fg disabled:opacity-50"
                >
                  {byAmount ? symbol : "%"}
                </button>
              </div>
              <DatePicker
                size="sm"
                clearable
                placeholder="Add a due date"
                value={(row.dueDate ?? "").slice(0, 10)}
                disabled={disabled}
                onChange={(date) => {
                  const next: PaymentScheduleItem = { ...row, dueDate: date };
                  if (!date) delete next.dueDate;
                  onChange(rows.map((item, at) => (at === index ? next : item)));
                }}
              />
            </div>
          </div>
        );
      })}
      <div className="flex items-center gap-2">
        <Button
          size="sm"
          variant="secondary"
          disabled={disabled || rows.length >= MAX_INSTALLMENTS}
          onClick={() => reshape(addInstallment(rows))}
        >
          <PlusIcon />
          Add installment
        </Button>
        {rows.length > 1 && (
          <Button
            size="sm"
            variant="ghost"
            disabled={disabled}
            onClick={() => reshape(splitEvenly(rows))}
          >
            Split evenly
          </Button>
        )}
        <span
          data-testid="installments-share-total"
          className={`ml-auto text-[12px] whitespace-nowrap tabular-nums ${problem ? "text-nobra-red" : "text-nobra-gray-400"}`}
        >
          {shareTotal}% of total
        </span>
      </div>
      {problem && <p className="text-[11px] text-nobra-red">{problem}</p>}
    </div>
  );
}
