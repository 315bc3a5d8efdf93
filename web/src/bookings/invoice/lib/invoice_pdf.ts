// The booking invoice as a PDF: studio and meta blocks, the priced lines, how to pay beside the
// totals, then the note and the studio policy. Measurements are in points on A4.
import { bookingClientName, type Booking } from "../../../lib";
import { toLocalDateKey } from "../../../ui";
import {
  bookingCustomNote,
  bookingMoneySummary,
  bookingPaymentSchedule,
  formatEventDateRange,
  formatShortDate,
  isMultiDayEvent,
  isRealDate,
  type Installment,
  type LineItem,
  type PriceBreakdown,
} from "../../lib";
import { pdfFileNameFor } from "./file_names";
import { fetchLogoForPdf } from "./logo";
import { drawPayOnlineButton, PAY_BUTTON_HEIGHT } from "./pay_button";
import {
  amountDueRow,
  formatPdfMoney,
  formatPdfQuantity,
  isWebLink,
  PDF_BOTTOM,
  PDF_BRAND,
  PDF_CONTENT_WIDTH,
  PDF_CONTINUED_TOP,
  PDF_FAINT,
  PDF_INK,
  PDF_MARGIN,
  PDF_MUTED,
  PDF_QTY_COLUMN_X,
  PDF_RATE_COLUMN_X,
  PDF_RIGHT_EDGE,
  PDF_RULE,
  PDF_TOTALS_X,
  withCurrencyCode,
} from "./pdf_format";
import {
  applyStyle,
  keepTogether,
  laterOf,
  onFlowPage,
  startFlow,
  writeLines,
  type Flow,
  type TextStyle,
} from "./pdf_flow";
import { finishPdf, newPdfDocument, type PdfDocument } from "./pdf_writer";

export interface PaymentAccount {
  bankName?: string | null;
  bankAccountNumber?: string | null;
  bankAccountName?: string | null;
}

export interface MobileMoneyAccount {
  label?: string | null;
  type?: string | null;
  number?: string | null;
  account?: string | null;
}

/** The payment part of the public booking. */
export interface PublicBookingPaymentInfo {
  manualPayment?: { bank?: PaymentAccount | null; mobileMoney?: MobileMoneyAccount | null } | null;
  bankDetails?: PaymentAccount | null;
  paymentInstructions?: string | null;
  operationPolicy?: string | null;
}

export interface InvoicePdfInput {
  booking: Booking;
  studioName: string;
  studioLocation: string | null;
  studioEmail: string | null;
  studioLogoUrl: string | null;
  invoiceLabel: string | null;
  paymentLink: string | null;
  paymentInfo: PublicBookingPaymentInfo | null;
}

export interface BuiltPdf {
  base64: string;
  fileName: string;
}

const TEXT: TextStyle = { size: 10, color: PDF_INK };
const LABEL: TextStyle = { size: 7.5, bold: true, color: PDF_INK, charSpace: 0.7 };
const HOW_TO_PAY_RIGHT = 274;
const HOW_TO_PAY_WIDTH = 226;
const DESCRIPTION_WIDTH = PDF_RATE_COLUMN_X - PDF_MARGIN - 90;
/** The most a block may need and still fit on one page. */
const PAGE_ROOM = PDF_BOTTOM - PDF_CONTINUED_TOP;

function write(
  doc: PdfDocument,
  text: string,
  x: number,
  y: number,
  style: TextStyle,
  align: "left" | "right" = "left",
) {
  applyStyle(doc, style);
  doc.text(text, x, y, { align, charSpace: style.charSpace ?? 0 });
}

function rule(doc: PdfDocument, y: number, from = PDF_MARGIN, to = PDF_RIGHT_EDGE) {
  doc.setDrawColor(PDF_RULE[0], PDF_RULE[1], PDF_RULE[2]);
  doc.setLineWidth(0.7);
  doc.line(from, y, to, y);
}

function split(doc: PdfDocument, text: string, width: number, style: TextStyle): string[] {
  applyStyle(doc, style);
  return doc.splitTextToSize(text, width) as string[];
}

/** A block kept on one page when it fits one, else written line by line across pages. */
function keepBlock(flow: Flow, height: number) {
  if (height <= PAGE_ROOM) keepTogether(flow, height);
}

interface InvoiceFigures {
  summary: PriceBreakdown;
  unsettled: Installment[];
  amountDue: number;
  dueLabel: string;
  invoiceDate: string;
  dueDate: string | null;
}

function invoiceFigures(booking: Booking): InvoiceFigures {
  const summary = bookingMoneySummary(booking);
  const unsettled = bookingPaymentSchedule(booking).filter((row) => !row.settled);
  const next = unsettled[0] ?? null;
  const created = typeof booking.createdAt === "string" ? booking.createdAt : null;
  return {
    summary,
    unsettled,
    amountDue: next ? next.outstanding : summary.balanceDue,
    dueLabel: `${(next?.label ?? "BALANCE").toUpperCase()} DUE`,
    // Without a stored date the invoice is dated today where the studio is, not in UTC.
    invoiceDate: formatShortDate(
      created && isRealDate(created) ? created : toLocalDateKey(new Date()),
    ),
    dueDate: next?.dueDate ? formatShortDate(next.dueDate) : null,
  };
}

async function drawHeader(flow: Flow, input: InvoicePdfInput, figures: InvoiceFigures) {
  const { doc } = flow;
  const logo = await fetchLogoForPdf(input.studioLogoUrl);
  let textX = PDF_MARGIN;
  if (logo) {
    try {
      doc.addImage(logo.dataUrl, logo.format, 48, 48, 62, 62);
      doc.setDrawColor(PDF_RULE[0], PDF_RULE[1], PDF_RULE[2]);
      doc.setLineWidth(0.5);
      doc.roundedRect(48, 48, 62, 62, 3, 3, "S");
      textX = 128;
    } catch {
      // A picture the writer cannot read: the invoice goes on without it.
    }
  }
  write(doc, input.studioName, textX, 84, { size: 15, bold: true, color: PDF_INK });
  let studioEnd = 84;
  for (const line of [input.studioLocation?.trim(), input.studioEmail?.trim()]) {
    if (!line) continue;
    studioEnd = studioEnd === 84 ? 104 : studioEnd + 16;
    write(doc, line, textX, studioEnd, { size: 9.5, color: PDF_MUTED });
  }

  const entries: [string, string][] = [
    ["INVOICE", input.invoiceLabel ?? "—"],
    ["DATE", figures.invoiceDate],
  ];
  if (figures.dueDate) entries.push(["DUE", figures.dueDate]);
  if (figures.amountDue > 0) {
    entries.push([withCurrencyCode(figures.dueLabel), formatPdfMoney(figures.amountDue)]);
  }
  let metaEnd = 56;
  entries.forEach(([label, value], index) => {
    const y = 56 + index * 38;
    write(doc, label, PDF_RIGHT_EDGE, y, LABEL, "right");
    write(doc, value, PDF_RIGHT_EDGE, y + 16, { size: 10.5, color: PDF_MUTED }, "right");
    metaEnd = y + 16;
  });
  flow.y = Math.max(studioEnd, metaEnd) + 10;
}

function drawBilledTo(flow: Flow, booking: Booking) {
  const client = bookingClientName(booking);
  if (client) {
    write(flow.doc, "BILLED TO", PDF_MARGIN, flow.y, LABEL);
    write(flow.doc, client, PDF_MARGIN, flow.y + 17, { size: 11, bold: true, color: PDF_INK });
    flow.y += 17 + 24;
  }
  const start = booking.eventDate as string | undefined;
  const end = booking.eventEndDate as string | undefined;
  if (isMultiDayEvent(start, end)) {
    const range = formatEventDateRange(start, end);
    if (range) write(flow.doc, range, PDF_MARGIN, flow.y, { size: 10, color: PDF_MUTED });
    flow.y += 22;
  }
  flow.doc.setDrawColor(PDF_BRAND[0], PDF_BRAND[1], PDF_BRAND[2]);
  flow.doc.setLineWidth(1.2);
  flow.doc.line(PDF_MARGIN, flow.y, PDF_RIGHT_EDGE, flow.y);
  flow.y += 22;
}

function drawTableHead(flow: Flow) {
  const { doc } = flow;
  keepTogether(flow, 36);
  write(doc, "DESCRIPTION", PDF_MARGIN, flow.y, LABEL);
  write(doc, "RATE", PDF_RATE_COLUMN_X, flow.y, LABEL, "right");
  write(doc, "QTY", PDF_QTY_COLUMN_X, flow.y, LABEL, "right");
  write(doc, "AMOUNT", PDF_RIGHT_EDGE, flow.y, LABEL, "right");
  rule(doc, flow.y + 12);
  flow.y += 12 + 24;
}

function drawLine(flow: Flow, line: LineItem) {
  const { doc } = flow;
  const names = split(doc, line.name, DESCRIPTION_WIDTH, TEXT);
  keepBlock(flow, names.length * 14 + 20);
  const top = flow.y;
  const rate = line.unitAmount && line.unitAmount > 0 ? line.unitAmount : line.price;
  const quantity = line.quantity && line.quantity > 0 ? line.quantity : 1;
  write(doc, formatPdfMoney(rate), PDF_RATE_COLUMN_X, top, TEXT, "right");
  write(doc, formatPdfQuantity(quantity), PDF_QTY_COLUMN_X, top, TEXT, "right");
  write(doc, formatPdfMoney(line.price), PDF_RIGHT_EDGE, top, TEXT, "right");
  writeLines(flow, names, PDF_MARGIN, 14, TEXT);
  flow.y += 10;
}

function payingAccounts(info: PublicBookingPaymentInfo | null) {
  const bank = info?.manualPayment?.bank ?? info?.bankDetails ?? null;
  const fields: [string, string | null | undefined][] = [
    ["Bank", bank?.bankName],
    ["Account number", bank?.bankAccountNumber],
    ["Account name", bank?.bankAccountName],
  ];
  const bankRows = fields.filter((row): row is [string, string] => Boolean(row[1]?.trim()));
  const mobile = info?.manualPayment?.mobileMoney ?? null;
  const instructions = info?.paymentInstructions?.trim() ?? "";
  return { bankRows, mobile: mobile?.number?.trim() ? mobile : null, instructions };
}

/**
 * The "how to pay" column from the flow's position; with `draw` false it only measures. Returns
 * the column's height on its first page (its end when it had to go on to another).
 */
function howToPay(
  flow: Flow,
  input: InvoicePdfInput,
  figures: InvoiceFigures,
  draw: boolean,
): number {
  const { doc } = flow;
  const link = isWebLink(input.paymentLink) ? input.paymentLink : null;
  const { bankRows, mobile, instructions } = payingAccounts(input.paymentInfo);
  if (figures.amountDue <= 0 || (!link && bankRows.length === 0 && !mobile && !instructions)) {
    return 0;
  }
  const top = flow.y;
  const put = (text: string, x: number, style: TextStyle, align: "left" | "right" = "left") => {
    if (draw) write(doc, text, x, flow.y, style, align);
  };
  const detail = (name: string, value: string) => {
    put(name, PDF_MARGIN, { size: 9, color: PDF_MUTED });
    put(value, HOW_TO_PAY_RIGHT, { size: 9, color: PDF_INK }, "right");
    flow.y += 14;
  };
  put("HOW TO PAY", PDF_MARGIN, LABEL);
  flow.y += 20;
  if (link) {
    if (draw) drawPayOnlineButton(doc, link, PDF_MARGIN, flow.y, HOW_TO_PAY_WIDTH);
    flow.y += PAY_BUTTON_HEIGHT + 12;
    applyStyle(doc, { size: 7.5, color: PDF_FAINT });
    if (doc.getTextWidth(link) <= HOW_TO_PAY_WIDTH) {
      put(link, PDF_MARGIN, { size: 7.5, color: PDF_FAINT });
      flow.y += 20;
    }
  }
  const heading = (text: string) => {
    put(text, PDF_MARGIN, { size: 9.5, bold: true, color: PDF_INK });
    flow.y += 15;
  };
  if (bankRows.length > 0) {
    heading("Bank transfer");
    for (const [name, value] of bankRows) detail(name, value);
    flow.y += 8;
  }
  if (mobile) {
    heading(mobile.label?.trim() || "Mobile money");
    detail(mobile.type === "paybill" ? "Paybill" : "Number", mobile.number ?? "");
    const account = mobile.account?.trim();
    if (account) detail("Account", account);
    flow.y += 8;
  }
  if (instructions) {
    const style = { size: 9, color: PDF_MUTED };
    const lines = split(doc, instructions, HOW_TO_PAY_WIDTH, style);
    if (draw) writeLines(flow, lines, PDF_MARGIN, 12, style);
    else flow.y += lines.length * 12;
  }
  return flow.y - top;
}

function drawTotals(flow: Flow, booking: Booking, figures: InvoiceFigures) {
  const { doc } = flow;
  const { summary } = figures;
  const row = (label: string, value: string, valueStyle: TextStyle = TEXT) => {
    write(doc, label, PDF_TOTALS_X, flow.y, LABEL);
    write(doc, value, PDF_RIGHT_EDGE, flow.y, valueStyle, "right");
    flow.y += 20;
  };
  row("SUBTOTAL", formatPdfMoney(summary.total + summary.discountAmount - summary.vatAmount));
  if (summary.discountAmount > 0) {
    const percent = Number(booking.discountPercent);
    row(
      percent > 0 ? `DISCOUNT (${percent}%)` : "DISCOUNT",
      `\u2212${formatPdfMoney(summary.discountAmount)}`,
    );
  }
  row(
    `${(summary.taxLabel ?? "TAX").toUpperCase()} (${summary.vatRate ?? 0}%)`,
    formatPdfMoney(summary.vatAmount),
  );
  flow.y += 4;
  rule(doc, flow.y, PDF_TOTALS_X);
  flow.y += 22;
  row("TOTAL", formatPdfMoney(summary.total), { size: 11, bold: true, color: PDF_INK });
  if (summary.amountPaid > 0) {
    row("AMOUNT PAID", formatPdfMoney(summary.amountPaid), { size: 10, color: PDF_MUTED });
  }
  flow.y += 4;
  rule(doc, flow.y, PDF_TOTALS_X);
  flow.y += 24;
  const due = amountDueRow(figures.amountDue, figures.dueLabel);
  write(doc, withCurrencyCode(due.label), PDF_RIGHT_EDGE, flow.y, LABEL, "right");
  write(doc, formatPdfMoney(due.amount), PDF_RIGHT_EDGE, flow.y + 26, BRAND_FIGURE, "right");
  flow.y += 26 + 18;
  if (figures.unsettled.length > 1) drawUpcoming(flow, figures.unsettled);
}

/** From the first totals row to the amount due, the most the block needs before a break. */
function totalsHeight({ summary }: InvoiceFigures): number {
  const optional = (summary.discountAmount > 0 ? 20 : 0) + (summary.amountPaid > 0 ? 20 : 0);
  return Math.max(150, 140 + optional);
}

const BRAND_FIGURE: TextStyle = { size: 16, bold: true, color: PDF_BRAND };

function drawUpcoming(flow: Flow, rows: Installment[]) {
  const { doc } = flow;
  rule(doc, flow.y, PDF_TOTALS_X);
  flow.y += 24;
  keepBlock(flow, rows.length * 32 + 40);
  write(doc, "UPCOMING PAYMENTS", PDF_TOTALS_X, flow.y, LABEL);
  flow.y += 24;
  for (const row of rows) {
    keepTogether(flow, row.dueDate ? 28 : 14);
    write(doc, row.label, 310, flow.y, TEXT);
    write(doc, formatPdfMoney(row.amount), PDF_RIGHT_EDGE, flow.y, TEXT, "right");
    flow.y += 14;
    if (row.dueDate) {
      write(doc, `Due ${formatShortDate(row.dueDate)}`, 310, flow.y, {
        size: 8.5,
        color: PDF_FAINT,
      });
      flow.y += 14;
    }
  }
  flow.y += 4;
}

/** A text block under a label: kept on one page when it fits, else line by line. */
function drawTextBlock(
  flow: Flow,
  text: string,
  options: { label: string; gap: number; extra: number; style: TextStyle; ruleFirst?: boolean },
) {
  const lines = split(flow.doc, text, PDF_CONTENT_WIDTH, options.style);
  keepBlock(flow, lines.length * options.gap + options.extra);
  flow.y += 18;
  if (options.ruleFirst) {
    rule(flow.doc, flow.y);
    flow.y += 20;
  }
  write(flow.doc, options.label, PDF_MARGIN, flow.y, LABEL);
  flow.y += options.ruleFirst ? 16 : 18;
  writeLines(flow, lines, PDF_MARGIN, options.gap, options.style);
}

/** The columns beside each other: how to pay on the left, the totals on the right. */
function drawColumns(flow: Flow, input: InvoicePdfInput, figures: InvoiceFigures) {
  const measure = { ...flow };
  const payHeight = howToPay(measure, input, figures, false);
  // The totals stay on one page; the payment column is measured too, so neither column runs
  // past the bottom (a payment column taller than a page goes on line by line).
  keepBlock(flow, Math.max(totalsHeight(figures), payHeight));
  keepTogether(flow, totalsHeight(figures));
  const left = { ...flow };
  howToPay(left, input, figures, true);
  const right = { ...flow };
  onFlowPage(right);
  drawTotals(right, input.booking, figures);
  const end = laterOf(left, right);
  Object.assign(flow, end);
  onFlowPage(flow);
}

/** Draws the booking invoice; the booking's `amountPaid` is printed as given. */
export async function buildInvoicePdf(input: InvoicePdfInput): Promise<BuiltPdf> {
  const started = performance.now();
  const doc = await newPdfDocument();
  const flow = startFlow(doc, 0);
  const figures = invoiceFigures(input.booking);
  await drawHeader(flow, input, figures);
  drawBilledTo(flow, input.booking);
  drawTableHead(flow);
  const { summary } = figures;
  for (const line of [...summary.packages, ...summary.addOns, ...summary.extraLineItems]) {
    drawLine(flow, line);
  }
  rule(doc, flow.y);
  flow.y += 24;
  drawColumns(flow, input, figures);
  const note = bookingCustomNote(input.booking);
  if (note) {
    drawTextBlock(flow, note, {
      label: "NOTE",
      gap: 13,
      extra: 40,
      style: { size: 9.5, color: PDF_MUTED },
    });
  }
  const policy = input.paymentInfo?.operationPolicy?.trim();
  if (policy) {
    drawTextBlock(flow, policy, {
      label: "STUDIO POLICY",
      gap: 12,
      extra: 44,
      style: { size: 8.5, color: PDF_FAINT },
      ruleFirst: true,
    });
  }
  const base64 = finishPdf(doc);
  // For the benchmark: how long the document took, the writer's first load included.
  performance.measure(INVOICE_PDF_MEASURE, { start: started });
  return { base64, fileName: pdfFileNameFor(input.invoiceLabel) };
}

export const INVOICE_PDF_MEASURE = "nobra:invoice-pdf";
