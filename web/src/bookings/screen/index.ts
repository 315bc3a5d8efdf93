// The Bookings screen and the pieces other screens show bookings with.
export {
  BookingsScreen,
  type BookingsScreenProps,
  type NewBookingDialogSlot,
} from "./bookings_screen";
export { BookingDetail, type BookingDetailProps } from "./detail/booking_detail";
export { BookingRow, type BookingRowProps } from "./parts/booking_row";
export { BookingCard, type BookingCardProps } from "./parts/booking_card";
export { BookingStatusBadge, type BookingStatusBadgeProps } from "./parts/status_badge";
export { PaymentProgressBadge } from "./parts/payment_progress_badge";
export { BookingChannelGlyph } from "./parts/channel_glyph";
export { onCardKeyDown, onListArrowKeys } from "./parts/list_keys";
export { useCancelBooking, type CancelBookingOptions } from "./parts/use_cancel_booking";
