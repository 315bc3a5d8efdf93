// Making a booking: the two-step new-booking flow and the form controls the booking forms share.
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
export { CALENDAR_TYPE_LABELS, CalendarPicker } from "./components/calendar_picker";
export { memberDisplayName, TeamMemberPicker } from "./components/team_member_picker";
export { OptionPicker, type PickerOption } from "./components/option_picker";
export { AddOnQuantityRows, QuantityRows, ServiceQuantityRows } from "./components/quantity_rows";
export { FormSectionHeader } from "./components/form_section_header";
export { VatRateField } from "./components/vat_rate_field";
export { BookingDetailsFields, EventDateFields, EventTimeFields } from "./components/event_fields";
export { ReminderPicker } from "./components/reminder_picker";
export { InstallmentsEditor } from "./components/installments_editor";
export { ConflictWarning, PricingRuleLines } from "./components/pricing_rule_lines";
export { useBookingConflicts } from "./hooks/use_booking_conflicts";
export * from "./lib/quantities";
export { parseVatRate } from "./lib/tax_rate";
export { ownerPseudoMember } from "./lib/team";
export {
  CREATE_BOOKING_DRAFT_VERSION,
  createBookingDraftKey,
  type BookingIntent,
  type CreateBookingDraft,
} from "./lib/draft";
