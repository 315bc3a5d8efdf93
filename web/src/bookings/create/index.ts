// Making a booking: the two-step new-booking flow, the create dialog and the client picker.
export { NewBookingDialog, type NewBookingDialogProps } from "./components/new_booking_dialog";
export { NewBookingButton, type NewBookingButtonProps } from "./components/new_booking_button";
export {
  CreateBookingDialog,
  type CreateBookingDialogProps,
} from "./components/create_booking_dialog";
export {
  ClientAvatar,
  ClientPicker,
  NewClientInlineDialog,
  type ClientPickerProps,
  type NewClientInlineDialogProps,
} from "./components/client_picker";
