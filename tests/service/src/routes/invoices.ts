// Invoices and receipts of a booking and of its extra-deliverable invoices. The PDFs the page
// makes are accepted as they come; receipts the service makes are small real PDFs.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import {
  PAYMENT_METHODS,
  clientOf,
  nextInvoiceNumber,
  ownBooking,
  visibleBooking,
} from "./booking_views.ts";
import {
  bodyOf,
  fail,
  findIn,
  newId,
  nonNegative,
  nowIso,
  number,
  serviceUrl,
  signedStorageUrl,
  text,
} from "./store.ts";

/** A one-page PDF with a line of text, base64. */
export function receiptPdfBase64(line: string): string {
  const safe = line.replace(/[()\\]/g, "").replace(/[^\x20-\x7e]/g, "?");
  const stream = `BT /F1 14 Tf 72 760 Td (${safe}) Tj ET`;
  const objects = [
    "<< /Type /Catalog /Pages 2 0 R >>",
    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
    `<< /Length ${stream.length} >>\nstream\n${stream}\nendstream`,
    "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  ];
  let pdf = "%PDF-1.4\n";
  const offsets: number[] = [];
  objects.forEach((body, i) => {
    offsets.push(pdf.length);
    pdf += `${i + 1} 0 obj\n${body}\nendobj\n`;
  });
  const xref = pdf.length;
  pdf += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n`;
  for (const offset of offsets) pdf += `${String(offset).padStart(10, "0")} 00000 n \n`;
  pdf += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(pdf, "latin1").toString("base64");
}

function shareInvoice(ctx: RouteContext, booking: ServiceRecord): void {
  booking.invoiceNumber ??= nextInvoiceNumber(ctx.state, booking.owner_id);
  booking.invoiceSharedAt ??= nowIso(ctx.state);
}

function checkPdf(body: Record<string, unknown>): void {
  if (body.pdfBase64 !== undefined && typeof body.pdfBase64 !== "string") {
    fail(400, "pdfBase64 must be text");
  }
}

/** The booking's extra invoices; a booking seeded without any starts an empty list. */
const extraInvoices = (booking: ServiceRecord) =>
  (booking.extraDeliverableInvoices ??= []) as ServiceRecord[];

function extraInvoice(ctx: RouteContext, owner = true): [ServiceRecord, ServiceRecord] {
  const booking = owner
    ? ownBooking(ctx, ctx.params.bookingId)
    : visibleBooking(ctx, ctx.params.bookingId);
  return [booking, findIn(extraInvoices(booking), ctx.params.invoiceId, "Invoice")];
}

function label(value: unknown): string {
  return text(value) ?? "Extra deliverables";
}

const sent = (): [number, unknown] => [200, { ok: true, sent_at: new Date().toISOString() }];

const requirePayment = (booking: ServiceRecord) => {
  if (number(booking.amountPaid) <= 0) fail(409, "No payment has been recorded yet");
};

const extra = "/bookings/:bookingId/extra-deliverable-invoices/:invoiceId";

function postBookingShareInvoice(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  shareInvoice(ctx, booking);
  return [
    200,
    {
      invoice_number: booking.invoiceNumber,
      booking_url: `${serviceUrl(ctx)}/site/b/${encodeURIComponent(String(booking.bookingCode))}`,
      invoice_shared_at: booking.invoiceSharedAt,
    },
  ];
}

/** What the service would have e-mailed, kept for tests (the request log masks the PDF). */
function keepSentMail(ctx: RouteContext, fields: ServiceRecord): void {
  ctx.state
    .collection("sentEmails")
    .push({ _id: newId("mail"), sent_at: nowIso(ctx.state), ...fields });
}

function postBookingEmailInvoice(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  const body = bodyOf(ctx);
  checkPdf(body);
  const email = text(clientOf(ctx.state, booking)?.email);
  if (email) {
    shareInvoice(ctx, booking);
    keepSentMail(ctx, {
      booking_id: booking._id,
      to: email,
      pdf_file_name: text(body.pdfFileName),
      pdf_base64: typeof body.pdfBase64 === "string" ? body.pdfBase64 : null,
    });
  }
  return [200, { recipient_count: email ? 1 : 0 }];
}

function postBookingWhatsappInvoice(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  if (!text(clientOf(ctx.state, booking)?.phone)) fail(400, "The client has no phone number");
  shareInvoice(ctx, booking);
  return [200, { invoice_shared_at: booking.invoiceSharedAt }];
}

/** A receipt of a booking with a payment, sent by e-mail or WhatsApp alike. */
function postBookingReceipt(ctx: RouteContext): RouteAnswer {
  requirePayment(ownBooking(ctx, ctx.params.bookingId));
  return sent();
}

function getBookingReceiptPdf(ctx: RouteContext): RouteAnswer {
  const booking = visibleBooking(ctx, ctx.params.bookingId);
  requirePayment(booking);
  return [
    200,
    {
      file_name: `Receipt-${String(booking.bookingCode)}.pdf`,
      pdf_base64: receiptPdfBase64(
        `Receipt ${String(booking.bookingCode)}: ${number(booking.amountPaid)} received`,
      ),
    },
  ];
}

function postBookingExtraDeliverableInvoices(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  const body = bodyOf(ctx);
  const id = newId("edi");
  const invoice = {
    _id: id,
    id,
    label: label(body.label),
    price: nonNegative(body.price, "The price"),
    paid: false,
  };
  if (invoice.price === 0) invoice.paid = true;
  extraInvoices(booking).push(invoice);
  return [201, { invoice }];
}

function patchBookingExtraDeliverableInvoice(ctx: RouteContext): RouteAnswer {
  const [, invoice] = extraInvoice(ctx);
  const body = bodyOf(ctx);
  if (invoice.paid === true && number(invoice.price) > 0) fail(409, "A paid invoice cannot change");
  if ("price" in body) invoice.price = nonNegative(body.price, "The price");
  if ("label" in body) invoice.label = label(body.label);
  return [200, { invoice }];
}

function deleteBookingExtraDeliverableInvoice(ctx: RouteContext): RouteAnswer {
  const [booking, invoice] = extraInvoice(ctx);
  const list = extraInvoices(booking);
  list.splice(list.indexOf(invoice), 1);
  return [204, undefined];
}

function postBookingExtraDeliverableInvoiceEmail(ctx: RouteContext): RouteAnswer {
  extraInvoice(ctx);
  checkPdf(bodyOf(ctx));
  return sent();
}

function postBookingExtraDeliverableInvoiceWhatsapp(ctx: RouteContext): RouteAnswer {
  extraInvoice(ctx);
  return sent();
}

/** A receipt of a paid extra invoice, sent by e-mail or WhatsApp alike. */
function postExtraInvoiceReceipt(ctx: RouteContext): RouteAnswer {
  const [, invoice] = extraInvoice(ctx);
  if (invoice.paid !== true) fail(409, "This invoice is not paid yet");
  return sent();
}

function getBookingExtraDeliverableInvoiceReceiptPdf(ctx: RouteContext): RouteAnswer {
  const [booking, invoice] = extraInvoice(ctx, false);
  if (invoice.paid !== true) fail(409, "This invoice is not paid yet");
  return [
    200,
    {
      file_name: `Receipt-${String(booking.bookingCode)}-${String(invoice._id)}.pdf`,
      pdf_base64: receiptPdfBase64(`${String(invoice.label)}: ${number(invoice.price)} received`),
    },
  ];
}

function getBookingExtraDeliverableInvoiceDownloadUrls(ctx: RouteContext): RouteAnswer {
  const [booking, invoice] = extraInvoice(ctx, false);
  const files = ctx.state
    .collection("events")
    .filter((e) => e.booking_id === booking._id)
    .flatMap((e) => (e.extra_files as ServiceRecord[] | undefined) ?? [])
    .filter((f) => f.extra_invoice_id === invoice._id)
    .map((f) => ({
      url: signedStorageUrl(ctx, String(f.storage_key), "get"),
      file_name: f.file_name,
    }));
  return [200, { files }];
}

function postBookingExtraDeliverableInvoiceRecordPayment(ctx: RouteContext): RouteAnswer {
  const [, invoice] = extraInvoice(ctx);
  const body = bodyOf(ctx);
  const method = body.method ?? "bank_transfer";
  if (!PAYMENT_METHODS.has(String(method))) {
    fail(400, "method must be bank_transfer, cash or other");
  }
  Object.assign(invoice, {
    paid: true,
    method,
    note: text(body.note),
    paid_at: nowIso(ctx.state),
  });
  return [200, { invoice }];
}

export const invoiceRoutes: RouteFamily = (router) => {
  router.post("/bookings/:bookingId/share-invoice", postBookingShareInvoice);
  router.post("/bookings/:bookingId/email-invoice", postBookingEmailInvoice);
  router.post("/bookings/:bookingId/whatsapp-invoice", postBookingWhatsappInvoice);
  router.post("/bookings/:bookingId/email-receipt", postBookingReceipt);
  router.post("/bookings/:bookingId/whatsapp-receipt", postBookingReceipt);
  router.get("/bookings/:bookingId/receipt-pdf", getBookingReceiptPdf);
  router.post(
    "/bookings/:bookingId/extra-deliverable-invoices",
    postBookingExtraDeliverableInvoices,
  );
  router.patch(
    "/bookings/:bookingId/extra-deliverable-invoices/:invoiceId",
    patchBookingExtraDeliverableInvoice,
  );
  router.delete(
    "/bookings/:bookingId/extra-deliverable-invoices/:invoiceId",
    deleteBookingExtraDeliverableInvoice,
  );
  router.post(`${extra}/email`, postBookingExtraDeliverableInvoiceEmail);
  router.post(`${extra}/whatsapp`, postBookingExtraDeliverableInvoiceWhatsapp);
  router.post(`${extra}/email-receipt`, postExtraInvoiceReceipt);
  router.post(`${extra}/whatsapp-receipt`, postExtraInvoiceReceipt);
  router.get(`${extra}/receipt-pdf`, getBookingExtraDeliverableInvoiceReceiptPdf);
  router.get(`${extra}/download-urls`, getBookingExtraDeliverableInvoiceDownloadUrls);
  router.post(`${extra}/record-payment`, postBookingExtraDeliverableInvoiceRecordPayment);
};
