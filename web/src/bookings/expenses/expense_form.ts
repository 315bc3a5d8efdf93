// The expense form's rules: what it starts with, when it may be saved and the body it sends.
import type { Expense, ExpenseCategory, ExpenseInput, ServiceRecord } from "../../lib";
import { bookingClientName, bookingTitle } from "../../lib";
import { NO_SWATCH_COLOUR, parseAmountInput, SWATCHES, toLocalDateKey } from "../../ui";

export const EXPENSE_TITLE_MAX = 120;
export const EXPENSE_NOTE_MAX = 500;
export const CATEGORY_NAME_MAX = 60;

/** The window event every screen showing expenses listens to. */
export const EXPENSES_CHANGED = "money:expenses-changed";

export const CATEGORY_COLORS = SWATCHES;

export const NEW_CATEGORY_COLOR = CATEGORY_COLORS[0].color;
export const NO_CATEGORY_COLOR = NO_SWATCH_COLOUR;

export function categoryColor(color: string | null | undefined): string {
  return color || NO_CATEGORY_COLOR;
}

export type ExpenseScope = "studio" | "booking";

export interface ExpenseFormState {
  title: string;
  amount: string;
  date: string;
  note: string;
  scope: ExpenseScope;
  bookingId: string;
  bookingLabel: string;
  categoryId: string | null;
}

/** "Wedding · Ada Obi", or the title alone. */
export function bookingPickLabel(booking: ServiceRecord): string {
  const client = bookingClientName(booking);
  const title = bookingTitle(booking);
  return client ? `${title} · ${client}` : title;
}

export function initialExpenseForm(
  initial: Expense | null | undefined,
  lockedBookingId: string | null | undefined,
  today: Date = new Date(),
): ExpenseFormState {
  if (initial) {
    const bookingId = initial.booking_id ?? lockedBookingId ?? "";
    return {
      title: initial.title ?? "",
      amount: String(initial.amount ?? ""),
      date: initial.occurred_on ?? "",
      note: initial.note ?? "",
      scope: lockedBookingId || initial.booking_id ? "booking" : "studio",
      bookingId,
      bookingLabel: initial.booking_label ?? "",
      categoryId: initial.category_id ?? null,
    };
  }
  return {
    title: "",
    amount: "",
    date: toLocalDateKey(today),
    note: "",
    scope: lockedBookingId ? "booking" : "studio",
    bookingId: lockedBookingId ?? "",
    bookingLabel: "",
    categoryId: null,
  };
}

const DATE_TEXT = /^\d{4}-\d{2}-\d{2}$/;

export function isExpenseFormValid(form: ExpenseFormState, lockedBookingId?: string | null) {
  const amount = parseAmountInput(form.amount);
  return (
    form.title.trim() !== "" &&
    amount !== null &&
    amount > 0 &&
    DATE_TEXT.test(form.date) &&
    (form.scope === "studio" || Boolean(lockedBookingId || form.bookingId))
  );
}

/** The request body; a null booking means studio overhead. */
export function expenseRequestBody(
  form: ExpenseFormState,
  lockedBookingId?: string | null,
): ExpenseInput {
  const note = form.note.trim().slice(0, EXPENSE_NOTE_MAX);
  const bookingId = lockedBookingId || (form.scope === "booking" ? form.bookingId : "");
  return {
    title: form.title.trim().slice(0, EXPENSE_TITLE_MAX),
    amount: parseAmountInput(form.amount) ?? 0,
    occurred_on: form.date,
    note: note === "" ? null : note,
    booking_id: bookingId || null,
    category_id: form.categoryId,
  };
}

/** After "Save & add another": what was spent goes, where and when it went stays. */
export function clearedForAnother(form: ExpenseFormState): ExpenseFormState {
  return { ...form, title: "", amount: "", note: "" };
}

/** "Delete “Props”? 3 expenses will keep its amount but lose this category." */
export function deleteCategoryQuestion(category: ExpenseCategory): string {
  const used = category.usage_count ?? 0;
  if (used <= 0) return `Delete “${category.name}”?`;
  const s = used === 1 ? "" : "s";
  return `Delete “${category.name}”? ${used} expense${s} will keep its amount but lose this category.`;
}

export function usageText(count: number): string {
  return count === 1 ? "1 expense" : `${count} expenses`;
}
