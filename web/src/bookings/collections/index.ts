// Starting a gallery from a client and one of their bookings, and the pickers it uses.
export {
  NewCollectionWizard,
  type NewCollectionResult,
  type NewCollectionWizardProps,
} from "./new_collection_wizard";
export { BookingPicker, type BookingPickerProps } from "./booking_picker";
export { CollectionPicker, type CollectionPickerProps } from "./collection_picker";
