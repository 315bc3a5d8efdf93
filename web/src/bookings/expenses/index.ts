// Expenses and their categories: the dialogs and pickers the booking, money and member screens share.
export { ExpenseDialog, type ExpenseDialogProps } from "./expense_dialog";
export { CategoryPicker, type CategoryPickerProps } from "./category_picker";
export {
  ExpenseCategoriesDialog,
  type ExpenseCategoriesDialogProps,
} from "./expense_categories_dialog";
export { BookingSearchPicker, type BookingSearchPickerProps } from "./booking_search_picker";
export { CategoryDot } from "./category_dot";
export { CATEGORY_COLORS, EXPENSES_CHANGED, categoryColor } from "./expense_form";
export {
  BookingExpensesSection,
  type BookingExpensesSectionProps,
} from "./booking_expenses_section";
export { useExpenseActions, type ExpenseActions } from "./use_expense_actions";
