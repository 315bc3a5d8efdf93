// Bookings and invoices: the money, plan, status and time model the booking screens share.
export {
  balanceTextClass,
  bookingAmountPaid,
  type BookingRecord,
  bookingStatusLabel,
  bookingTotal,
  bookingWhenSummary,
  formatDuration,
  formatShortDate,
  isBeforeEventEnd,
  isRealDate,
  overdueTextClass,
  OWNER_MEMBER_ID,
} from "./lib";
export {
  type BookingListState,
  useAddOns,
  useBookings,
  useCalendars,
  useClients,
  usePricingRules,
  useServices,
  useSharedBookings,
} from "./hooks";
export { NewBookingDialog } from "./create";
export { memberDisplayName, TeamMemberPicker } from "./form/components/team_member_picker";
export { BookingsScreen } from "./screen";
export { ExpenseDialog, useExpenseActions } from "./expenses";
export { type NewCollectionResult, NewCollectionWizard } from "./collections";
export { InvoiceShareMenu } from "./invoice";
export { NewCollectionDialog } from "./collections/new_collection_dialog";
export { BookingAlbumDialog } from "./albums/booking_album_dialog";
export { useDebouncedCallback } from "./hooks/use_debounced_callback";
