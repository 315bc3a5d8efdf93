// The Expenses area of a studio the user works for: what the member logged for that studio,
// a page at a time over a chosen period. Only the member and the studio owner see these.
import { useCallback, useEffect, useRef, useState, type ComponentType } from "react";
import {
  confirmNative,
  createMembershipExpense,
  deleteMembershipExpense,
  listMembershipExpenses,
  updateMembershipExpense,
  type Expense,
  type ExpenseInput,
} from "../../lib";
import { Button, Card, EmptyState, errorText, formatMoney, useToast } from "../../ui";
import { PeriodPicker, moneyPeriod, type PeriodSelection } from "../../money";
import {
  MEMBER_EXPENSES_PAGE_SIZE,
  countLine,
  expenseDetailLine,
  pageAfterDelete,
  pageCount,
  rangeText,
} from "./member_expenses";

/** The expense dialog the view opens, as the bookings area provides it. */
export interface MemberExpenseDialogProps {
  open: boolean;
  onClose: () => void;
  /** Resolves false (or rejects) when the save failed; the dialog then stays as it was. */
  onSave: (body: ExpenseInput) => Promise<boolean | void>;
  initial?: Expense | null;
  saving?: boolean;
  membershipId?: string | null;
}

export interface MemberExpensesViewProps {
  membershipId: string;
  studioName?: string | null;
  ExpenseDialog: ComponentType<MemberExpenseDialogProps>;
}

interface Listing {
  rows: Expense[];
  total: number;
  count: number;
}

export function MemberExpensesView({
  membershipId,
  studioName,
  ExpenseDialog,
}: MemberExpensesViewProps) {
  const { showToast } = useToast();
  const [period, setPeriod] = useState<PeriodSelection>(() => moneyPeriod("this_month"));
  const [page, setPage] = useState(0);
  const [listing, setListing] = useState<Listing | null>(null);
  const [loading, setLoading] = useState(true);
  const [dialog, setDialog] = useState<{ expense: Expense | null } | null>(null);
  const [saving, setSaving] = useState(false);
  const [deleting, setDeleting] = useState<string | null>(null);
  // Whichever answer arrives last wins, as the user last asked.
  const requests = useRef(0);

  const load = useCallback(async () => {
    const request = ++requests.current;
    setLoading(true);
    try {
      const answer = await listMembershipExpenses(membershipId, {
        from: period.from,
        to: period.to,
        limit: MEMBER_EXPENSES_PAGE_SIZE,
        skip: page * MEMBER_EXPENSES_PAGE_SIZE,
      });
      if (request !== requests.current) return;
      setListing({
        rows: answer.expenses ?? [],
        total: answer.total ?? 0,
        count: answer.count ?? 0,
      });
    } catch (error) {
      if (request === requests.current)
        showToast(errorText(error) || "Could not load expenses", "error");
    } finally {
      if (request === requests.current) setLoading(false);
    }
  }, [membershipId, period.from, period.to, page, showToast]);

  useEffect(() => {
    void load();
  }, [load]);

  const save = async (body: ExpenseInput): Promise<boolean> => {
    const editing = dialog?.expense ?? null;
    setSaving(true);
    try {
      if (editing) {
        await updateMembershipExpense(membershipId, editing.id, body);
        showToast("Expense updated");
      } else {
        await createMembershipExpense(membershipId, body);
        showToast("Expense added");
      }
      // The dialog closes itself after its primary save and stays open to add another.
      void load();
      return true;
    } catch (error) {
      showToast(errorText(error) || "Could not save expense", "error");
      return false;
    } finally {
      setSaving(false);
    }
  };

  const remove = async (expense: Expense) => {
    const confirmed = await confirmNative(`Delete “${expense.title}”?`, {
      title: "Delete expense",
      kind: "warning",
    });
    if (!confirmed) return;
    setDeleting(expense.id);
    try {
      await deleteMembershipExpense(membershipId, expense.id);
      showToast("Expense deleted");
      const next = pageAfterDelete(page, listing?.rows.length ?? 0);
      if (next !== page) setPage(next);
      else void load();
    } catch (error) {
      showToast(errorText(error) || "Could not delete expense", "error");
    } finally {
      setDeleting(null);
    }
  };

  const rows = listing?.rows ?? [];
  const count = listing?.count ?? 0;
  const pages = pageCount(count);
  return (
    <div className="flex h-full flex-col gap-4 overflow-auto p-6" data-testid="member-expenses">
      <header className="flex items-start justify-between gap-4">
        <div>
          <h1 className="text-[22px] font-semibold">Expenses</h1>
          <p className="text-[13px] text-nobra-gray-400">
            What you've logged{studioName ? ` for ${studioName}` : ""}. Only you and the studio
            owner see these.
          </p>
        </div>
        <Button onClick={() => setDialog({ expense: null })}>Add expense</Button>
      </header>
      <PeriodPicker
        value={period}
        onChange={(next) => {
          setPeriod(next);
          setPage(0);
        }}
        disabled={loading && rows.length === 0}
      />
      <Card className="p-5" data-testid="member-expenses-total">
        <p className="text-[12px] text-nobra-gray-400">Total expenses</p>
        <p className="text-[24px] font-semibold tabular-nums">{formatMoney(listing?.total ?? 0)}</p>
        <p className="text-[12px] text-nobra-gray-400">{countLine(count, period.label)}</p>
      </Card>
      <Card className="p-2">
        {loading && rows.length === 0 ? (
          <ul aria-busy="true" className="flex flex-col gap-2 p-2">
            {[0, 1, 2].map((row) => (
              <li key={row} className="h-12 animate-pulse rounded-[8px] bg-nobra-overlay-hover" />
            ))}
          </ul>
        ) : rows.length === 0 ? (
          <EmptyState
            className="py-10"
            title="No expenses in this range"
            description="Travel, gear, assistants — tag a booking when it's for a job."
          />
        ) : (
          <ul className={loading ? "opacity-60" : ""}>
            {rows.map((expense) => (
              <li
                key={expense.id}
                data-testid="member-expense-row"
                className="group flex items-center gap-3 rounded-[8px] px-3 py-2.5 hover:bg-nobra-overlay-hover focus-within:bg-nobra-overlay-hover"
              >
                <div className="min-w-0 flex-1">
                  <div className="flex items-center gap-2">
                    <span className="truncate text-[14px] font-medium">{expense.title}</span>
                    <span
                      className={`rounded-full px-2 py-0.5 text-[11px] ${
                        expense.scope === "booking"
                          ? "bg-nobra-primary-soft text-nobra-primary"
                          : "bg-nobra-overlay text-nobra-gray-400"
                      }`}
                    >
                      {expense.scope === "booking" ? "Job" : "Studio"}
                    </span>
                  </div>
                  <p className="truncate text-[12px] text-nobra-gray-400">
                    {expenseDetailLine(expense)}
                  </p>
                </div>
                <span className="text-[14px] font-medium tabular-nums">
                  −{formatMoney(expense.amount)}
                </span>
                <span className="flex gap-1 opacity-0 group-hover:opacity-100 group-focus-within:opacity-100">
                  <Button size="sm" variant="ghost" onClick={() => setDialog({ expense })}>
                    Edit
                  </Button>
                  <Button
                    size="sm"
                    variant="ghost"
                    disabled={deleting === expense.id}
                    onClick={() => void remove(expense)}
                  >
                    Delete
                  </Button>
                </span>
              </li>
            ))}
          </ul>
        )}
        {count > MEMBER_EXPENSES_PAGE_SIZE ? (
          <div className="flex items-center justify-between gap-3 border-t border-nobra-border px-3 pt-2 pb-1">
            <span className="text-[12px] text-nobra-gray-400 tabular-nums">
              {rangeText(page, rows.length, count)}
            </span>
            <span className="flex items-center gap-2 text-[12px]">
              <Button
                size="sm"
                variant="ghost"
                disabled={page === 0 || loading}
                onClick={() => setPage(page - 1)}
              >
                Previous
              </Button>
              <span className="tabular-nums">
                {page + 1} / {pages}
              </span>
              <Button
                size="sm"
                variant="ghost"
                disabled={page >= pages - 1 || loading}
                onClick={() => setPage(page + 1)}
              >
                Next
              </Button>
            </span>
          </div>
        ) : null}
      </Card>
      <ExpenseDialog
        open={dialog !== null}
        onClose={() => setDialog(null)}
        onSave={save}
        initial={dialog?.expense ?? null}
        saving={saving}
        membershipId={membershipId}
      />
    </div>
  );
}
