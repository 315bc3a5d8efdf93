// The one-page invoice of an extra-deliverables invoice: what it is for, its price and how to pay.
import { bookingClientName, type Booking } from "../../../lib";
import type { BuiltPdf } from "./invoice_pdf";
import { pdfFileNameFor } from "./file_names";
import { drawPayOnlineButton } from "./pay_button";
import {
  formatPdfMoney,
  isWebLink,
  PDF_CONTENT_WIDTH,
  PDF_MARGIN,
  PDF_RIGHT_EDGE,
} from "./pdf_format";
import { applyStyle, type TextStyle } from "./pdf_flow";
import { extraInvoiceLabel } from "./share_texts";
import { finishPdf, newPdfDocument } from "./pdf_writer";

export interface ExtraInvoicePdfInput {
  invoice: { id: string; label: string | null; price: number; paid: boolean };
  booking: Booking;
  studioName: string;
  paymentLink: string | null;
}

const TEXT_COLOR = [26, 26, 26] as const;
const GREY = [140, 140, 140] as const;
const RULE = [230, 230, 227] as const;

export async function buildExtraInvoicePdf(input: ExtraInvoicePdfInput): Promise<BuiltPdf> {
  const doc = await newPdfDocument();
  const label = extraInvoiceLabel(input.invoice.label);
  let y = 64;
  const line = (text: string, style: TextStyle, gap = style.size + 6) => {
    applyStyle(doc, style);
    doc.text(text, PDF_MARGIN, y);
    y += gap;
  };
  const row = (left: string, right: string, bold = false) => {
    applyStyle(doc, { size: 11, bold, color: TEXT_COLOR });
    doc.text(left, PDF_MARGIN, y);
    doc.text(right, PDF_RIGHT_EDGE, y, { align: "right" });
    y += 18;
  };
  const divider = () => {
    doc.setDrawColor(RULE[0], RULE[1], RULE[2]);
    doc.line(PDF_MARGIN, y, PDF_RIGHT_EDGE, y);
    y += 16;
  };
  const price = formatPdfMoney(input.invoice.price);
  line(input.studioName, { size: 18, bold: true, color: TEXT_COLOR }, 22);
  line("INVOICE", { size: 10, color: GREY });
  line(label, { size: 10, color: GREY }, 20);
  const client = bookingClientName(input.booking);
  if (client) line(`Bill to: ${client}`, { size: 12, bold: true, color: TEXT_COLOR }, 22);
  divider();
  row(label, price);
  divider();
  row("Total", price, true);
  y += 8;
  if (input.invoice.paid) row("Paid", "");
  else row("Amount due", price, true);
  if (!input.invoice.paid) {
    y += 8;
    divider();
    line("PAYMENT", { size: 9, color: GREY }, 16);
    const link = isWebLink(input.paymentLink) ? input.paymentLink : null;
    if (link) {
      y += drawPayOnlineButton(doc, link, PDF_MARGIN, y, PDF_CONTENT_WIDTH) + 14;
      applyStyle(doc, { size: 7.5, color: [158, 158, 158] });
      if (doc.getTextWidth(link) <= PDF_CONTENT_WIDTH) doc.text(link, PDF_MARGIN, y);
    }
  }
  return { base64: finishPdf(doc), fileName: pdfFileNameFor(label) };
}
