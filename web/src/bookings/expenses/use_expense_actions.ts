// Saving and deleting an expense, with the toasts and the change signal every expense list shares.
import { useState } from "react";
import {
  confirmNative,
  createExpense,
  deleteExpense,
  invalidateMoneyDashboard,
  updateExpense,
  type Expense,
  type ExpenseInput,
} from "../../lib";
import { useToast, errorText } from "../../ui";
import { EXPENSES_CHANGED } from "./expense_form";

export interface ExpenseActions {
  saving: boolean;
  /** The expense whose delete is on its way, if any. */
  deletingId: string | null;
  /** Creates the expense, or updates `editing`; true once the service has it. */
  save: (editing: Expense | null, input: ExpenseInput) => Promise<boolean>;
  /** Asks in the native dialog first; a refusal sends nothing. */
  remove: (expense: Expense) => Promise<void>;
}

/** `onChanged` runs after every stored change, once the money figures and other lists are told. */
export function useExpenseActions(onChanged: () => void): ExpenseActions {
  const { showToast } = useToast();
  const [saving, setSaving] = useState(false);
  const [deletingId, setDeletingId] = useState<string | null>(null);

  const changed = () => {
    invalidateMoneyDashboard();
    window.dispatchEvent(new Event(EXPENSES_CHANGED));
    onChanged();
  };

  const save = async (editing: Expense | null, input: ExpenseInput) => {
    setSaving(true);
    try {
      if (editing) {
        await updateExpense(editing.id, input);
        showToast("Expense updated");
      } else {
        await createExpense(input);
        showToast("Expense added");
      }
      changed();
      return true;
    } catch (error) {
      showToast(errorText(error, "Could not save expense"), "error");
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
    setDeletingId(expense.id);
    try {
      await deleteExpense(expense.id);
      showToast("Expense deleted");
      changed();
    } catch (error) {
      showToast(errorText(error, "Could not delete expense"), "error");
    } finally {
      setDeletingId(null);
    }
  };

  return { saving, deletingId, save, remove };
}
