// The booking detail's invoice sections, loaded with the pane's first booking rather than with
// the page: the detail imports this module lazily.
export { InvoiceCard } from "./components/invoice_card";
export { BookingApprovalSection } from "./components/booking_approval_section";
export { BookingExtrasSection } from "./components/booking_extras_section";
export { ExtraInvoiceRow } from "./components/extra_invoice_row";
