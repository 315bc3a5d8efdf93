// The expenses of a period: search, category chips, pages of 20, add, edit and delete.
import { useCallback, useEffect, useMemo, useState } from "react";
import { listExpenseCategories, listExpenses, type Expense, type ExpenseCategory } from "../../lib";
import {
  Button,
  Card,
  Chip,
  EmptyState,
  InboxIcon,
  Pagination,
  PlusIcon,
  TextField,
  joinClassNames,
  useCurrency,
  useToast,
  errorText,
} from "../../ui";
import { ExpenseDialog, useExpenseActions } from "../../bookings";
import { useLatestLoad } from "../hooks/use_latest_load";
import { NEUTRAL_COLOUR } from "../lib/allocation";
import {
  EXPENSES_PAGE_SIZE,
  autoTagTooltip,
  filterExpenses,
  formatExpenseDate,
  pageOf,
} from "../lib/expenses";
import { HIDDEN_AMOUNT } from "../lib/figures_hidden";
import type { PeriodSelection } from "../lib/periods";

export interface ExpensesListProps {
  dateRange: PeriodSelection;
  refreshKey: number;
  hidden?: boolean;
  onExpensesLoaded?: (expenses: Expense[]) => void;
}

export function ExpensesList({
  dateRange,
  refreshKey,
  hidden = false,
  onExpensesLoaded,
}: ExpensesListProps) {
  const { showToast } = useToast();
  const { formatMoney } = useCurrency();
  const beginLoad = useLatestLoad();
  const [expenses, setExpenses] = useState<Expense[]>([]);
  const [categories, setCategories] = useState<ExpenseCategory[]>([]);
  const [loading, setLoading] = useState(true);
  const [search, setSearch] = useState("");
  const [categoryId, setCategoryId] = useState<string | null>(null);
  const [page, setPage] = useState(0);
  const [dialogOpen, setDialogOpen] = useState(false);
  const [editing, setEditing] = useState<Expense | null>(null);
  const { from, to } = dateRange;

  const load = useCallback(async () => {
    const current = beginLoad();
    setLoading(true);
    try {
      const answer = await listExpenses({ from, to });
      if (!current()) return;
      setExpenses(answer.expenses);
      onExpensesLoaded?.(answer.expenses);
    } catch (error) {
      if (current()) showToast(errorText(error, "Could not load expenses"), "error");
    } finally {
      if (current()) setLoading(false);
    }
  }, [beginLoad, from, to, onExpensesLoaded, showToast]);

  useEffect(() => {
    setPage(0);
    void load();
  }, [load, refreshKey]);

  useEffect(() => {
    let live = true;
    listExpenseCategories()
      .then((answer) => live && setCategories(answer.categories))
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);

  useEffect(() => setPage(0), [search, categoryId]);

  const matches = useMemo(
    () => filterExpenses(expenses, search, categoryId),
    [expenses, search, categoryId],
  );
  const shown = pageOf(matches, page, EXPENSES_PAGE_SIZE);

  const { saving, deletingId, save, remove } = useExpenseActions(() => {
    setPage(0);
    void load();
  });

  const emptyTitle = search.trim()
    ? "No expenses match your search"
    : categoryId
      ? "No expenses in this category"
      : "No expenses yet";

  return (
    <section className="flex flex-col gap-3" data-testid="expenses-list">
      <div className="flex items-end justify-between gap-3">
        <div>
          <h2 className="text-[14px] font-semibold">Expenses</h2>
          <p className="text-[12px] text-nobra-gray-400">
            Open ledger for {dateRange.label.toLowerCase()}
          </p>
        </div>
        <Button
          size="sm"
          data-testid="expenses-add"
          onClick={() => {
            setEditing(null);
            setDialogOpen(true);
          }}
        >
          <PlusIcon className="h-4 w-4" />
          Add expense
        </Button>
      </div>
      <TextField
        placeholder="Search expenses…"
        value={search}
        aria-label="Search expenses"
        onChange={(e) => setSearch(e.target.value)}
      />
      {categories.length > 0 && (
        <div className="flex flex-wrap gap-1.5">
          <Chip
            className="normal-case"
            selected={categoryId === null}
            onClick={() => setCategoryId(null)}
          >
            All
          </Chip>
          {categories.map((category) => (
            <Chip
              key={category.id}
              className="normal-case"
              selected={categoryId === category.id}
              onClick={() => setCategoryId((was) => (was === category.id ? null : category.id))}
            >
              {category.name}
            </Chip>
          ))}
        </div>
      )}
      {loading && expenses.length === 0 ? (
        <div className="flex flex-col gap-2">
          {[0, 1, 2].map((i) => (
            <div key={i} className="h-[56px] animate-pulse rounded-card bg-nobra-surface-2" />
          ))}
        </div>
      ) : matches.length === 0 ? (
        <Card>
          <EmptyState
            icon={<InboxIcon className="h-5 w-5" />}
            title={emptyTitle}
            description="Rent, gear, assistants — tag a booking when it’s for a job."
          />
        </Card>
      ) : (
        <Card className="divide-y divide-nobra-border overflow-hidden">
          {shown.items.map((expense) => (
            <ExpenseRow
              key={expense.id}
              expense={expense}
              periodLabel={dateRange.label}
              amount={hidden ? `−${HIDDEN_AMOUNT}` : `−${formatMoney(Number(expense.amount) || 0)}`}
              deleting={deletingId === expense.id}
              onEdit={() => {
                setEditing(expense);
                setDialogOpen(true);
              }}
              onDelete={() => void remove(expense)}
            />
          ))}
        </Card>
      )}
      {matches.length > EXPENSES_PAGE_SIZE && (
        <Pagination
          page={shown.page}
          pageCount={shown.pageCount}
          onPageChange={setPage}
          rangeLabel={shown.rangeLabel}
        />
      )}
      <ExpenseDialog
        open={dialogOpen}
        initial={editing}
        saving={saving}
        onClose={() => {
          setDialogOpen(false);
          setEditing(null);
        }}
        onSave={(input) => save(editing, input)}
      />
    </section>
  );
}

function ExpenseRow(props: {
  expense: Expense;
  periodLabel: string;
  amount: string;
  deleting: boolean;
  onEdit: () => void;
  onDelete: () => void;
}) {
  const { expense } = props;
  const auto = autoTagTooltip(expense.source);
  const categoryColor = (expense.category_color as string | null | undefined) ?? NEUTRAL_COLOUR;
  return (
    <div className="group flex items-center gap-3 px-4 py-3" data-testid="expense-row">
      <div className="min-w-0 flex-1">
        <p className="flex items-center gap-1.5 text-[13px] font-medium">
          <span className="truncate">{expense.title}</span>
          <span
            className={joinClassNames(
              "rounded-full px-1.5 py-px text-[10px] font-medium",
              expense.scope === "booking"
                ? "bg-nobra-primary-soft text-nobra-primary"
                : "bg-nobra-overlay text-nobra-gray-400",
            )}
          >
            {expense.scope === "booking" ? "Job" : "Studio"}
          </span>
          {auto && (
            <span
              title={auto}
              className="rounded-full bg-nobra-overlay px-1.5 py-px text-[10px] text-nobra-gray-400"
            >
              Auto
            </span>
          )}
        </p>
        <p className="truncate text-[12px] text-nobra-gray-400">
          {expense.category_name && (
            <>
              <span
                className="mr-1 inline-block h-2 w-2 rounded-full align-middle"
                style={{ backgroundColor: categoryColor }}
              />
              {expense.category_name} ·{" "}
            </>
          )}
          <span title={`Within ${props.periodLabel}`}>
            {formatExpenseDate(expense.occurred_on)}
          </span>
          {expense.booking_id && expense.booking_label && (
            <span className="text-nobra-primary"> · {expense.booking_label}</span>
          )}
          {expense.note && <> · {expense.note}</>}
          {expense.created_by_name && <> · Logged by {expense.created_by_name}</>}
        </p>
      </div>
      <div className="flex gap-1 opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100">
        <Button variant="ghost" size="sm" onClick={props.onEdit}>
          Edit
        </Button>
        <Button
          variant="ghost"
          size="sm"
          disabled={props.deleting}
          data-testid="expense-delete"
          onClick={props.onDelete}
        >
          Delete
        </Button>
      </div>
      <span className="text-[13px] font-semibold tabular-nums" data-testid="expense-amount">
        {props.amount}
      </span>
    </div>
  );
}
