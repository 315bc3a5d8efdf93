// The Expenses page of the Money area: its own period, spending by category and the list.
import { useState } from "react";
import type { Expense } from "../../lib";
import { Card, PageHeader } from "../../ui";
import { spendingBreakdown } from "../lib/expenses";
import { HIDDEN_AMOUNT } from "../lib/figures_hidden";
import type { PeriodSelection } from "../lib/periods";
import { ExpensesList } from "./expenses_list";
import type { AmountFormatter } from "./money_text";
import { PeriodPicker } from "./period_picker";

export interface ExpensesScreenProps {
  onClose: () => void;
  initialDateRange: PeriodSelection;
  refreshKey: number;
  hidden: boolean;
  fmt: AmountFormatter;
}

export function ExpensesScreen({
  onClose,
  initialDateRange,
  refreshKey,
  hidden,
  fmt,
}: ExpensesScreenProps) {
  const [period, setPeriod] = useState(initialDateRange);
  const [expenses, setExpenses] = useState<Expense[]>([]);
  const spending = spendingBreakdown(expenses);
  return (
    <div
      className="flex h-full flex-col overflow-y-auto px-6 py-5"
      data-testid="money-expenses-page"
    >
      <PageHeader
        title="Expenses"
        subtitle="What's going out, and where"
        onBack={onClose}
        backLabel="Back to Money"
      />
      <div className="mt-4">
        <PeriodPicker value={period} onChange={setPeriod} />
      </div>
      <div className="mt-4 flex flex-col gap-4">
        {spending.length > 0 && (
          <Card className="flex flex-col gap-2 p-4">
            <h2 className="text-[13px] font-semibold">Spending</h2>
            {spending.map((entry) => (
              <div key={entry.key} className="flex flex-col gap-1">
                <div className="flex items-center gap-2 text-[12px]">
                  <span className="h-2 w-2 rounded-full" style={{ backgroundColor: entry.color }} />
                  <span className="flex-1 truncate">{entry.name}</span>
                  <span className="tabular-nums">{hidden ? HIDDEN_AMOUNT : fmt(entry.total)}</span>
                </div>
                <div className="h-1.5 rounded-full bg-nobra-surface-3">
                  <div
                    className="h-full rounded-full"
                    style={{ width: `${entry.share}%`, backgroundColor: entry.color }}
                  />
                </div>
              </div>
            ))}
          </Card>
        )}
        <ExpensesList
          dateRange={period}
          refreshKey={refreshKey}
          hidden={hidden}
          onExpensesLoaded={setExpenses}
        />
      </div>
    </div>
  );
}
