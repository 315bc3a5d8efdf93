// A cursor over the pages of a document: blocks that would pass the bottom margin move to the
// next page, and a block taller than a whole page is laid out line by line.
import { PDF_BOTTOM, PDF_CONTINUED_TOP, type Rgb } from "./pdf_format";
import type { PdfDocument } from "./pdf_writer";

export interface Flow {
  doc: PdfDocument;
  page: number;
  y: number;
}

export function startFlow(doc: PdfDocument, y: number): Flow {
  return { doc, page: doc.getCurrentPageInfo().pageNumber, y };
}

/** Goes on at the top of the next page, adding it when the document has none yet. */
export function nextPage(flow: Flow): void {
  if (flow.page < flow.doc.getNumberOfPages()) {
    flow.doc.setPage(flow.page + 1);
  } else {
    flow.doc.addPage();
  }
  flow.page += 1;
  flow.y = PDF_CONTINUED_TOP;
}

/** Starts a new page when a block of this height would pass the bottom from here. */
export function keepTogether(flow: Flow, height: number): void {
  if (flow.y + height > PDF_BOTTOM) nextPage(flow);
}

/** Puts the document back on the flow's page before drawing from it. */
export function onFlowPage(flow: Flow): void {
  flow.doc.setPage(flow.page);
}

/** The later of two positions in reading order. */
export function laterOf(a: Flow, b: Flow): Flow {
  if (a.page !== b.page) return a.page > b.page ? a : b;
  return a.y >= b.y ? a : b;
}

export interface TextStyle {
  size: number;
  bold?: boolean;
  color: Rgb;
  charSpace?: number;
}

export function applyStyle(doc: PdfDocument, style: TextStyle): void {
  doc.setFont("Inter", style.bold ? "bold" : "normal");
  doc.setFontSize(style.size);
  doc.setTextColor(style.color[0], style.color[1], style.color[2]);
}

/**
 * Writes lines one under the other, `gap` apart from the cursor on; a line that would fall past
 * the bottom goes to the next page. The cursor ends below the last line.
 */
export function writeLines(
  flow: Flow,
  lines: string[],
  x: number,
  gap: number,
  style: TextStyle,
  align: "left" | "right" = "left",
): void {
  for (const line of lines) {
    if (flow.y > PDF_BOTTOM) {
      nextPage(flow);
    }
    applyStyle(flow.doc, style);
    flow.doc.text(line, x, flow.y, { align, charSpace: style.charSpace ?? 0 });
    flow.y += gap;
  }
}
