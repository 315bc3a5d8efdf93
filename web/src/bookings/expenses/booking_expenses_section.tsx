// Job costs: spend tagged to one booking, against what the booking collected.
import { useCallback, useEffect, useState } from "react";
import { entityId, listExpenses, type Booking, type Expense, type ExpenseInput } from "../../lib";
import {
  Button,
  Card,
  PlusIcon,
  formatAmount,
  joinClassNames,
  useToast,
  errorText,
} from "../../ui";
import { bookingMoneySummary, roundCents } from "../lib";
import { CategoryDot } from "./category_dot";
import { ExpenseDialog } from "./expense_dialog";
import { expenseDateText, jobCostFigures, autoExpenseTooltip } from "./job_costs";
import { useExpenseActions } from "./use_expense_actions";

export interface BookingExpensesSectionProps {
  booking: Booking;
}

export function BookingExpensesSection({ booking }: BookingExpensesSectionProps) {
  const { showToast } = useToast();
  const bookingId = entityId(booking);
  const [expenses, setExpenses] = useState<Expense[]>([]);
  const [dialogOpen, setDialogOpen] = useState(false);
  const [editing, setEditing] = useState<Expense | null>(null);

  const load = useCallback(async () => {
    try {
      setExpenses((await listExpenses({ bookingId })).expenses);
    } catch (error) {
      showToast(errorText(error, "Could not load expenses"), "error");
    }
  }, [bookingId, showToast]);

  useEffect(() => {
    void load();
  }, [load]);

  const { saving, save, remove } = useExpenseActions(() => void load());
  const saveTagged = (body: ExpenseInput) => save(editing, { ...body, booking_id: bookingId });

  const figures = jobCostFigures(bookingMoneySummary(booking).amountPaid, expenses);

  return (
    <Card className="flex flex-col gap-3 p-4" data-testid="job-costs">
      <div className="flex items-start gap-3">
        <div className="min-w-0 flex-1">
          <h3 className="text-[14px] font-semibold">Job costs</h3>
          <p className="text-[12px] text-nobra-gray-400">Spend tagged to this booking</p>
        </div>
        <Button
          size="sm"
          variant="secondary"
          onClick={() => {
            setEditing(null);
            setDialogOpen(true);
          }}
        >
          <PlusIcon />
          Add cost
        </Button>
      </div>
      <div className="grid grid-cols-3 gap-2">
        <Figure
          label="Collected"
          value={formatAmount(figures.collected)}
          testId="job-costs-collected"
        />
        <Figure label="Spent" value={formatAmount(figures.spent)} testId="job-costs-spent" />
        <Figure
          label="Margin"
          value={formatAmount(figures.margin)}
          testId="job-costs-margin"
          tone={
            figures.margin > 0 ? "text-nobra-green" : figures.margin < 0 ? "text-nobra-red" : ""
          }
        />
      </div>
      {expenses.length === 0 ? (
        <p className="text-[12px] text-nobra-gray-500">
          No costs yet — assistants, travel, rentals…
        </p>
      ) : (
        <ul className="flex flex-col divide-y divide-nobra-border">
          {expenses.map((expense) => (
            <CostRow
              key={expense.id}
              expense={expense}
              onEdit={() => {
                setEditing(expense);
                setDialogOpen(true);
              }}
              onDelete={() => void remove(expense)}
            />
          ))}
        </ul>
      )}
      <ExpenseDialog
        open={dialogOpen}
        initial={editing}
        lockedBookingId={bookingId}
        saving={saving}
        onClose={() => setDialogOpen(false)}
        onSave={saveTagged}
      />
    </Card>
  );
}

function Figure({
  label,
  value,
  testId,
  tone = "",
}: {
  label: string;
  value: string;
  testId: string;
  tone?: string;
}) {
  return (
    <div className="flex flex-col rounded-[10px] bg-nobra-overlay px-3 py-2">
      <span className="text-[11px] text-nobra-gray-400">{label}</span>
      <span
        className={joinClassNames("text-[14px] font-semibold tabular-nums", tone)}
        data-testid={testId}
      >
        {value}
      </span>
    </div>
  );
}

function CostRow({
  expense,
  onEdit,
  onDelete,
}: {
  expense: Expense;
  onEdit: () => void;
  onDelete: () => void;
}) {
  const auto = autoExpenseTooltip(expense.source);
  return (
    <li className="group flex items-center gap-3 py-2" data-testid="job-cost-row">
      <div className="min-w-0 flex-1">
        <div className="flex items-center gap-1.5 text-[13px]">
          <span className="truncate">{expense.title}</span>
          {auto && (
            <span
              title={auto}
              className="rounded bg-nobra-overlay px-1.5 text-[10px] text-nobra-gray-400"
            >
              Auto
            </span>
          )}
        </div>
        <div className="flex items-center gap-1 truncate text-[11px] text-nobra-gray-500">
          {expense.category_name && (
            <>
              <CategoryDot color={expense.category_color as string | null | undefined} />
              <span>{expense.category_name} · </span>
            </>
          )}
          <span>{expenseDateText(expense.occurred_on)}</span>
          {expense.note && <span> · {expense.note}</span>}
        </div>
      </div>
      <span className="text-[13px] font-semibold tabular-nums">
        −{formatAmount(roundCents(Number(expense.amount) || 0))}
      </span>
      <span className="flex gap-1 opacity-0 group-focus-within:opacity-100 group-hover:opacity-100">
        <Button size="sm" variant="ghost" onClick={onEdit}>
          Edit
        </Button>
        <Button size="sm" variant="ghost" onClick={onDelete}>
          Delete
        </Button>
      </span>
    </li>
  );
}
