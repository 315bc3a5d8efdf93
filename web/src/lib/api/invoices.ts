// Invoices and receipts of a booking, and its extra-deliverable invoices (a separate invoice
// that unlocks extra deliverables; price 0 unlocks them for free).
import { getJson, listField, send, sendJson } from "./json";
import { nonBlank } from "./query";
import type { ServiceRecord } from "./records";

export interface InvoiceShare {
  invoice_number: number | string;
  booking_url: string;
  invoice_shared_at: string;
}

export interface ReceiptPdf {
  file_name: string;
  pdf_base64: string;
}

/** The invoice PDF the page made, sent with an e-mail. */
export interface InvoicePdf {
  pdfBase64?: string;
  pdfFileName?: string;
}

export interface ExtraDeliverableInvoice extends ServiceRecord {
  label?: string | null;
  /** 0 unlocks for free. */
  price: number;
  paid?: boolean;
}

export interface DeliverableFile {
  url: string;
  file_name: string;
}

export function shareBookingInvoice(bookingId: string): Promise<InvoiceShare> {
  return sendJson("POST", `/bookings/${bookingId}/share-invoice`);
}

/** `recipient_count` 0 means the client has no e-mail address. */
export function emailBookingInvoice(
  bookingId: string,
  pdf: InvoicePdf = {},
): Promise<{ recipient_count: number }> {
  return sendJson("POST", `/bookings/${bookingId}/email-invoice`, pdf);
}

export function whatsappBookingInvoice(bookingId: string): Promise<{ invoice_shared_at: string }> {
  return sendJson("POST", `/bookings/${bookingId}/whatsapp-invoice`);
}

export function emailBookingReceipt(bookingId: string): Promise<void> {
  return send("POST", `/bookings/${bookingId}/email-receipt`);
}

export function whatsappBookingReceipt(bookingId: string): Promise<void> {
  return send("POST", `/bookings/${bookingId}/whatsapp-receipt`);
}

export function getBookingReceiptPdf(bookingId: string): Promise<ReceiptPdf> {
  return getJson(`/bookings/${bookingId}/receipt-pdf`);
}

const extraInvoices = (bookingId: string) => `/bookings/${bookingId}/extra-deliverable-invoices`;
const extraInvoice = (bookingId: string, invoiceId: string) =>
  `${extraInvoices(bookingId)}/${invoiceId}`;

export interface ExtraInvoiceInput {
  price: number;
  label?: string | null;
}

export function createExtraDeliverableInvoice(
  bookingId: string,
  input: ExtraInvoiceInput,
): Promise<{ invoice: ExtraDeliverableInvoice }> {
  return sendJson("POST", extraInvoices(bookingId), {
    price: input.price,
    label: nonBlank(input.label),
  });
}

export function updateExtraDeliverableInvoice(
  bookingId: string,
  invoiceId: string,
  input: ExtraInvoiceInput,
): Promise<{ invoice: ExtraDeliverableInvoice }> {
  return sendJson("PATCH", extraInvoice(bookingId, invoiceId), {
    price: input.price,
    label: input.label,
  });
}

export function deleteExtraDeliverableInvoice(bookingId: string, invoiceId: string): Promise<void> {
  return send("DELETE", extraInvoice(bookingId, invoiceId));
}

export function emailExtraDeliverableInvoice(
  bookingId: string,
  invoiceId: string,
  pdf: InvoicePdf = {},
): Promise<void> {
  return send("POST", `${extraInvoice(bookingId, invoiceId)}/email`, pdf);
}

export function whatsappExtraDeliverableInvoice(
  bookingId: string,
  invoiceId: string,
): Promise<void> {
  return send("POST", `${extraInvoice(bookingId, invoiceId)}/whatsapp`);
}

export function emailExtraDeliverableReceipt(bookingId: string, invoiceId: string): Promise<void> {
  return send("POST", `${extraInvoice(bookingId, invoiceId)}/email-receipt`);
}

export function whatsappExtraDeliverableReceipt(
  bookingId: string,
  invoiceId: string,
): Promise<void> {
  return send("POST", `${extraInvoice(bookingId, invoiceId)}/whatsapp-receipt`);
}

export function getExtraDeliverableReceiptPdf(
  bookingId: string,
  invoiceId: string,
): Promise<ReceiptPdf> {
  return getJson(`${extraInvoice(bookingId, invoiceId)}/receipt-pdf`);
}

export async function getExtraDeliverableDownloadUrls(
  bookingId: string,
  invoiceId: string,
): Promise<DeliverableFile[]> {
  const answer = await getJson(`${extraInvoice(bookingId, invoiceId)}/download-urls`);
  return listField<DeliverableFile>(answer, "files");
}

export function recordExtraDeliverablePayment(
  bookingId: string,
  invoiceId: string,
  payment: { method?: string; note?: string | null } = {},
): Promise<{ invoice: ExtraDeliverableInvoice }> {
  return sendJson("POST", `${extraInvoice(bookingId, invoiceId)}/record-payment`, {
    method: payment.method ?? "bank_transfer",
    note: nonBlank(payment.note),
  });
}
