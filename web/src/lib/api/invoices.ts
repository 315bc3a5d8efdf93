// Invoices and receipts of a booking, and its extra-deliverable invoices (a separate invoice
// that unlocks extra deliverables; price 0 unlocks them for free).
import { getJson, listField, send, sendJson } from "./json";
import { nonBlank, path } from "./query";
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

export async function shareBookingInvoice(bookingId: string): Promise<InvoiceShare> {
  return sendJson("POST", path`/bookings/${bookingId}/share-invoice`);
}

/** `recipient_count` 0 means the client has no e-mail address. */
export async function emailBookingInvoice(
  bookingId: string,
  pdf: InvoicePdf = {},
): Promise<{ recipient_count: number }> {
  return sendJson("POST", path`/bookings/${bookingId}/email-invoice`, pdf);
}

export async function whatsappBookingInvoice(
  bookingId: string,
): Promise<{ invoice_shared_at: string }> {
  return sendJson("POST", path`/bookings/${bookingId}/whatsapp-invoice`);
}

export async function emailBookingReceipt(bookingId: string): Promise<void> {
  return send("POST", path`/bookings/${bookingId}/email-receipt`);
}

export async function whatsappBookingReceipt(bookingId: string): Promise<void> {
  return send("POST", path`/bookings/${bookingId}/whatsapp-receipt`);
}

export async function getBookingReceiptPdf(bookingId: string): Promise<ReceiptPdf> {
  return getJson(path`/bookings/${bookingId}/receipt-pdf`);
}

const extraInvoices = (bookingId: string) =>
  path`/bookings/${bookingId}/extra-deliverable-invoices`;
const extraInvoice = (bookingId: string, invoiceId: string) =>
  extraInvoices(bookingId) + path`/${invoiceId}`;

export interface ExtraInvoiceInput {
  price: number;
  label?: string | null;
}

export async function createExtraDeliverableInvoice(
  bookingId: string,
  input: ExtraInvoiceInput,
): Promise<{ invoice: ExtraDeliverableInvoice }> {
  return sendJson("POST", extraInvoices(bookingId), {
    price: input.price,
    label: nonBlank(input.label),
  });
}

export async function updateExtraDeliverableInvoice(
  bookingId: string,
  invoiceId: string,
  input: ExtraInvoiceInput,
): Promise<{ invoice: ExtraDeliverableInvoice }> {
  return sendJson("PATCH", extraInvoice(bookingId, invoiceId), {
    price: input.price,
    label: input.label,
  });
}

export async function deleteExtraDeliverableInvoice(
  bookingId: string,
  invoiceId: string,
): Promise<void> {
  return send("DELETE", extraInvoice(bookingId, invoiceId));
}

export async function emailExtraDeliverableInvoice(
  bookingId: string,
  invoiceId: string,
  pdf: InvoicePdf = {},
): Promise<void> {
  return send("POST", `${extraInvoice(bookingId, invoiceId)}/email`, pdf);
}

export async function whatsappExtraDeliverableInvoice(
  bookingId: string,
  invoiceId: string,
): Promise<void> {
  return send("POST", `${extraInvoice(bookingId, invoiceId)}/whatsapp`);
}

export async function emailExtraDeliverableReceipt(
  bookingId: string,
  invoiceId: string,
): Promise<void> {
  return send("POST", `${extraInvoice(bookingId, invoiceId)}/email-receipt`);
}

export async function whatsappExtraDeliverableReceipt(
  bookingId: string,
  invoiceId: string,
): Promise<void> {
  return send("POST", `${extraInvoice(bookingId, invoiceId)}/whatsapp-receipt`);
}

export async function getExtraDeliverableReceiptPdf(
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

export async function recordExtraDeliverablePayment(
  bookingId: string,
  invoiceId: string,
  payment: { method?: string; note?: string | null } = {},
): Promise<{ invoice: ExtraDeliverableInvoice }> {
  return sendJson("POST", `${extraInvoice(bookingId, invoiceId)}/record-payment`, {
    method: payment.method ?? "bank_transfer",
    note: nonBlank(payment.note),
  });
}
