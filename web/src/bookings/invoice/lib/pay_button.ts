// The green "Pay online now" button, a link area over it.
import { PDF_BRAND } from "./pdf_format";
import { applyStyle } from "./pdf_flow";
import type { PdfDocument } from "./pdf_writer";

export const PAY_BUTTON_HEIGHT = 26;

/** Draws the button with its top left at (x, y) and returns its height. */
export function drawPayOnlineButton(
  doc: PdfDocument,
  url: string,
  x: number,
  y: number,
  maxWidth: number,
): number {
  const label = "Pay online now";
  applyStyle(doc, { size: 10, bold: true, color: [255, 255, 255] });
  const width = Math.min(maxWidth, doc.getTextWidth(label) + 34);
  doc.setFillColor(PDF_BRAND[0], PDF_BRAND[1], PDF_BRAND[2]);
  doc.roundedRect(x, y, width, PAY_BUTTON_HEIGHT, 5, 5, "F");
  doc.text(label, x + width / 2, y + 16.5, { align: "center" });
  doc.link(x, y, width, PAY_BUTTON_HEIGHT, { url });
  return PAY_BUTTON_HEIGHT;
}
