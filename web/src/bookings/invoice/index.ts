// Invoices and receipts of a booking: the PDFs, sharing, the payment summary, recorded payments,
// extra-deliverables invoices and approvals.
export {
  InvoiceCard,
  CancelledInvoiceSummary,
  type InvoiceCardProps,
} from "./components/invoice_card";
export {
  BookingInvoiceSection,
  type BookingInvoiceSectionProps,
} from "./components/booking_invoice_section";
export { BookingApprovalSection } from "./components/booking_approval_section";
export { BookingExtrasSection } from "./components/booking_extras_section";
export { ExtraInvoiceRow, type ExtraInvoiceRowProps } from "./components/extra_invoice_row";
export { InvoiceShareMenu, type InvoiceShareMenuProps } from "./components/invoice_share_menu";
export { PaymentSummary } from "./components/payment_summary";
export { SummaryRow, type SummaryRowProps } from "./components/summary_row";
export {
  RecordPaymentDialog,
  type RecordPaymentDialogProps,
  type RecordPaymentType,
} from "./components/record_payment_dialog";
export { PAYMENT_METHOD_OPTIONS, type PaymentMethod } from "./components/payment_methods";
export {
  buildInvoicePdf,
  type InvoicePdfInput,
  type PublicBookingPaymentInfo,
} from "./lib/invoice_pdf";
export { buildExtraInvoicePdf } from "./lib/extra_invoice_pdf";
export { prepareBookingInvoicePdf, invoiceStudioIdentity } from "./lib/prepare";
export { savePdfToFolder } from "./lib/save";
export {
  extraInvoiceMessage,
  extraReceiptMessage,
  instagramDmUrl,
  isInstagramHandle,
} from "./lib/share_texts";
