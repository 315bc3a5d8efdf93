// The screens of a member working in another studio: their expenses and the booking picker.
export {
  MemberExpensesView,
  type MemberExpenseDialogProps,
  type MemberExpensesViewProps,
} from "./member_expenses_view";
export {
  StudioBookingPickerDialog,
  type StudioBookingPickerDialogProps,
} from "./studio_booking_picker_dialog";
