// The plain-text print-spec sheet the lab receives beside the print files, and the summary the
// photographer sees once an export ends.
import { EXPORT_DPI, type ExportFormat, type ExportLayout } from "./sides";

/** One written image, as listed in the result and in the print-spec sheet. */
export interface ExportedPage {
  index: number;
  label: string;
  sheetLabel: string;
  fileName: string;
  widthIn: number;
  heightIn: number;
  pixelWidth: number;
  pixelHeight: number;
  dpi: number;
  isCover: boolean;
}

export interface PrintSpecInput {
  title: string;
  clientName: string;
  /** The album size as the app shows it ("12×12″"). */
  sizeLabel: string;
  albumWidthIn: number;
  albumHeightIn: number;
  spineIn: number;
  layout: ExportLayout;
  format: ExportFormat;
  pdfFileName: string;
  pages: readonly ExportedPage[];
  /** When rendering started. */
  exportedAt: Date;
  /** Frames whose photo could not be found, left white. */
  blankFrames: number;
}

/** A number as a plain decimal: no exponent, no binary noise such as 0.30000000000000004. */
export const plainNumber = (value: number) => String(Number(value.toFixed(6)));

const blankFramesText = (count: number) =>
  `${count} frame${count === 1 ? "" : "s"} left blank (photo missing)`;

export function printSpecText(input: PrintSpecInput): string {
  const { albumWidthIn: w, albumHeightIn: h, spineIn } = input;
  const spreads = input.layout === "spreads";
  const lines = [
    "NObra Album — Print Shop Specification",
    "=".repeat(38),
    "",
    `Title: ${input.title}`,
    `Client: ${input.clientName}`,
    `Album trim (each inner page): ${input.sizeLabel} (width ${plainNumber(w)}″ × height ${plainNumber(h)}″)`,
    `Cover wrap (export size): back board + ${plainNumber(spineIn)}″ spine + front board = ${plainNumber(2 * w + spineIn)}×${plainNumber(h)}″ — each board is trim size, no extra margin`,
    spreads
      ? "Layout: Facing spreads (two pages side by side, matching flipbook / editor view)"
      : "Layout: Single page sides (one file per physical sheet front/back)",
    input.format === "pdf" ? "Export format: PDF" : "Export format: JPEG",
  ];
  if (input.format === "pdf") {
    lines.push(
      `PDF bundle: ${input.pdfFileName} (${spreads ? "one spread per page" : "one page per sheet side"}, inch-sized pages)`,
    );
  }
  lines.push(
    `Resolution: ${EXPORT_DPI} DPI`,
    `Page count: ${input.pages.length}`,
    `Exported: ${input.exportedAt.toISOString()}`,
    "",
    "Pages",
    "-----",
    ...input.pages.map(
      (page) =>
        `${page.fileName}: ${page.pixelWidth}×${page.pixelHeight} px = ${plainNumber(page.widthIn)}×${plainNumber(page.heightIn)}″ @ ${page.dpi} DPI`,
    ),
    "",
    "Notes for print shop",
    "--------------------",
    spreads
      ? "- Each spread JPEG/PDF is two facing pages wide (2× trim width × trim height), except cover."
      : "- Inner pages are trim size; one JPEG/PDF page per physical sheet side.",
    "- Color space: sRGB JPEG. Confirm CMYK/ICC requirements with your lab.",
    spreads
      ? "- Spread order follows filenames (01-cover-spread, 02-pages-1-2-spread, …)."
      : "- Sheet order follows filenames (01-cover, 02-page-N-front, 03-page-N-back, …).",
  );
  if (input.blankFrames > 0) {
    lines.push(`- ${blankFramesText(input.blankFrames)}: check these pages before printing.`);
  }
  return lines.join("\n");
}

export function exportSummary(
  pages: readonly ExportedPage[],
  layout: ExportLayout,
  format: ExportFormat,
  blankFrames: number,
): string {
  const first = pages[0];
  if (!first) return "Exported 0 pages";
  const kind = layout === "spreads" ? "facing spreads" : "sheet sides";
  const summary = `${pages.length} ${kind} @ ${EXPORT_DPI} DPI (${format.toUpperCase()}, e.g. ${first.label}: ${first.pixelWidth}×${first.pixelHeight} px). See print-spec.txt.`;
  return blankFrames > 0 ? `${summary} ${blankFramesText(blankFrames)}.` : summary;
}
