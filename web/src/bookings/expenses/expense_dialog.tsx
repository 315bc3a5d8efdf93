// Adding or editing one expense: studio overhead or a job cost, with its category and a note.
import { useEffect, useState } from "react";
import type { Expense, ExpenseInput } from "../../lib";
import { ActionDialog, Button, DatePicker, MoneyInput, Tabs, TextField } from "../../ui";
import { BookingSearchPicker } from "./booking_search_picker";
import { CategoryPicker } from "./category_picker";
import {
  EXPENSE_NOTE_MAX,
  EXPENSE_TITLE_MAX,
  bookingPickLabel,
  clearedForAnother,
  expenseRequestBody,
  initialExpenseForm,
  isExpenseFormValid,
  type ExpenseFormState,
  type ExpenseScope,
} from "./expense_form";

export interface ExpenseDialogProps {
  open: boolean;
  onClose: () => void;
  /**
   * Performs the request. Resolving to anything but false counts as saved; a rejection or
   * false leaves the form as it was.
   */
  onSave: (body: ExpenseInput) => Promise<boolean | void>;
  /** The expense being edited; none adds a new one. */
  initial?: Expense | null;
  /** The booking every expense saved here is charged to. */
  lockedBookingId?: string | null;
  saving?: boolean;
  /** Set when a member records expenses for another studio. */
  membershipId?: string | null;
}

const SCOPE_TABS: { value: ExpenseScope; label: string }[] = [
  { value: "studio", label: "Studio" },
  { value: "booking", label: "Booking" },
];

function ReceiptGlyph() {
  return (
    <svg
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      className="h-4 w-4"
    >
      <path d="M5 3h14v18l-3-2-2 2-2-2-2 2-2-2-3 2z" />
      <path d="M9 8h6M9 12h6" />
    </svg>
  );
}

async function saved(result: Promise<boolean | void>): Promise<boolean> {
  try {
    return (await result) !== false;
  } catch {
    return false;
  }
}

export function ExpenseDialog({
  open,
  onClose,
  onSave,
  initial = null,
  lockedBookingId = null,
  saving = false,
  membershipId = null,
}: ExpenseDialogProps) {
  const [form, setForm] = useState<ExpenseFormState>(() =>
    initialExpenseForm(initial, lockedBookingId),
  );
  const [addingAnother, setAddingAnother] = useState(false);

  useEffect(() => {
    if (open) setForm(initialExpenseForm(initial, lockedBookingId));
  }, [open, initial, lockedBookingId]);

  const change = (patch: Partial<ExpenseFormState>) =>
    setForm((current) => ({ ...current, ...patch }));
  const valid = isExpenseFormValid(form, lockedBookingId);
  const busy = saving || addingAnother;

  const savePrimary = () => {
    if (!valid || busy) return;
    void saved(onSave(expenseRequestBody(form, lockedBookingId)));
  };

  const saveAndAddAnother = async () => {
    if (!valid || busy) return;
    setAddingAnother(true);
    const ok = await saved(onSave(expenseRequestBody(form, lockedBookingId)));
    setAddingAnother(false);
    if (ok) setForm(clearedForAnother);
  };

  return (
    <ActionDialog
      open={open}
      wide
      maxWidthPx={460}
      icon={<ReceiptGlyph />}
      title={initial ? "Edit expense" : "Add expense"}
      description="Studio overhead or a job cost."
      primaryLabel={initial ? "Save" : "Add expense"}
      primaryDisabled={!valid || busy}
      primaryLoading={saving}
      onPrimary={savePrimary}
      onClose={onClose}
      footer={
        <div className="flex gap-2">
          {!initial && (
            <Button
              variant="secondary"
              disabled={!valid || busy}
              loading={addingAnother}
              onClick={() => void saveAndAddAnother()}
            >
              Save &amp; add another
            </Button>
          )}
          <span className="flex-1" />
          <Button variant="secondary" disabled={busy} onClick={onClose}>
            Cancel
          </Button>
          <Button disabled={!valid || busy} loading={saving} onClick={savePrimary}>
            {initial ? "Save" : "Add expense"}
          </Button>
        </div>
      }
    >
      <div className="flex flex-col gap-3" data-testid="expense-dialog">
        <TextField
          label="Description"
          value={form.title}
          maxLength={EXPENSE_TITLE_MAX}
          placeholder="Studio rent, softbox, assistant…"
          autoFocus
          onChange={(event) => change({ title: event.target.value.slice(0, EXPENSE_TITLE_MAX) })}
        />
        <div className="grid grid-cols-2 gap-3">
          <MoneyInput
            label="Amount"
            id="expense-amount"
            value={form.amount}
            onChange={(amount) => change({ amount })}
          />
          <DatePicker label="Date" value={form.date} onChange={(date) => change({ date })} />
        </div>
        {lockedBookingId ? (
          <p className="text-[12px] text-nobra-gray-400">Tagged to this booking</p>
        ) : (
          <div className="flex flex-col gap-1.5">
            <span className="text-[12px] text-nobra-gray-400">Charge to</span>
            <Tabs
              aria-label="Charge to"
              options={SCOPE_TABS}
              value={form.scope}
              onChange={(scope) =>
                change(scope === "studio" ? { scope, bookingId: "", bookingLabel: "" } : { scope })
              }
            />
            {form.scope === "booking" ? (
              <BookingSearchPicker
                value={form.bookingId}
                displayLabel={form.bookingLabel || undefined}
                membershipId={membershipId}
                onChange={(bookingId, booking) =>
                  change({ bookingId, bookingLabel: booking ? bookingPickLabel(booking) : "" })
                }
              />
            ) : (
              !membershipId && (
                <p className="text-[12px] text-nobra-gray-500">
                  Counts against studio overhead in Net cash.
                </p>
              )
            )}
          </div>
        )}
        <CategoryPicker
          value={form.categoryId}
          membershipId={membershipId}
          onChange={(categoryId) => change({ categoryId })}
        />
        <TextField
          label="Note"
          value={form.note}
          maxLength={EXPENSE_NOTE_MAX}
          placeholder="Optional"
          onChange={(event) => change({ note: event.target.value.slice(0, EXPENSE_NOTE_MAX) })}
        />
      </div>
    </ActionDialog>
  );
}
