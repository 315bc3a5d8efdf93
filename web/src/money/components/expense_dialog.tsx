// Adding or editing one expense of the studio: what it was, how much, when, its category and a
// note. An expense of a booking keeps its booking when edited here.
import { useEffect, useState } from "react";
import type { Expense, ExpenseCategory, ExpenseInput } from "../../lib";
import {
  ActionDialog,
  DatePicker,
  MoneyInput,
  SelectField,
  TextField,
  parseAmountInput,
} from "../../ui";
import { toLocalIsoDate } from "../lib/periods";

export interface ExpenseDialogProps {
  open: boolean;
  /** The expense to edit; none adds a new one. */
  expense: Expense | null;
  categories: ExpenseCategory[];
  saving: boolean;
  onClose: () => void;
  onSave: (input: ExpenseInput) => void;
}

export function ExpenseDialog({
  open,
  expense,
  categories,
  saving,
  onClose,
  onSave,
}: ExpenseDialogProps) {
  const [title, setTitle] = useState("");
  const [amount, setAmount] = useState("");
  const [date, setDate] = useState("");
  const [categoryId, setCategoryId] = useState("");
  const [note, setNote] = useState("");

  useEffect(() => {
    if (!open) return;
    setTitle(expense?.title ?? "");
    setAmount(expense ? String(expense.amount) : "");
    setDate(expense?.occurred_on ?? toLocalIsoDate(new Date()));
    setCategoryId(expense?.category_id ?? "");
    setNote(expense?.note ?? "");
  }, [open, expense]);

  const value = parseAmountInput(amount);
  const valid =
    title.trim() !== "" && value !== null && value > 0 && /^\d{4}-\d{2}-\d{2}$/.test(date);
  const save = () => {
    if (!valid || value === null) return;
    onSave({
      title: title.trim(),
      amount: value,
      occurred_on: date,
      note: note.trim() || null,
      booking_id: expense?.booking_id ?? null,
      category_id: categoryId || null,
    });
  };

  return (
    <ActionDialog
      open={open}
      wide
      maxWidthPx={420}
      title={expense ? "Edit expense" : "Add expense"}
      description="Rent, gear, assistants — anything going out."
      primaryLabel={expense ? "Save" : "Add expense"}
      primaryDisabled={!valid}
      primaryLoading={saving}
      onPrimary={save}
      onClose={onClose}
    >
      <div className="flex flex-col gap-3" data-testid="expense-dialog">
        <TextField
          label="Title"
          value={title}
          maxLength={120}
          placeholder="e.g. Studio rent"
          autoFocus
          data-testid="expense-title"
          onChange={(e) => setTitle(e.target.value)}
        />
        <MoneyInput label="Amount" id="expense-amount" value={amount} onChange={setAmount} />
        <DatePicker label="Date" value={date} onChange={setDate} />
        <SelectField
          label="Category"
          value={categoryId}
          onChange={(e) => setCategoryId(e.target.value)}
        >
          <option value="">No category</option>
          {categories.map((category) => (
            <option key={category.id} value={category.id}>
              {category.name}
            </option>
          ))}
        </SelectField>
        <TextField
          label="Note"
          value={note}
          placeholder="Optional"
          onChange={(e) => setNote(e.target.value)}
        />
      </div>
    </ActionDialog>
  );
}
