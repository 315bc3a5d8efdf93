// Changing a booking and booking it again.
export { EditBookingDialog, type EditBookingDialogProps } from "./edit_booking_dialog";
export {
  BookingEditActions,
  duplicateBooking,
  useBookAgain,
  type BookingEditActionsProps,
} from "./booking_edit_actions";
