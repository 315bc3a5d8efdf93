// Invoices and receipts of a booking: the PDFs, sharing, the payment summary, recorded payments,
// extra-deliverables invoices and approvals. The detail pane loads its sections lazily from
// ./detail_sections; what other areas use is here.
export { InvoiceShareMenu, type InvoiceShareMenuProps } from "./components/invoice_share_menu";
export { invoiceStudioIdentity, type StudioIdentity } from "./lib/studio_identity";
