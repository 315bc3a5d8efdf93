// The PDF writer and the Inter typeface, loaded together on the first document and kept.
import type { jsPDF } from "jspdf";
import { type FontSubsetter, reuseFontSubsets } from "./pdf_font_subsets";
import { PDF_FONT_FAMILY } from "./pdf_format";
import { parseFontsOnce, type TrueTypeParser } from "./pdf_parsed_fonts";

export type PdfDocument = jsPDF;

interface Writer {
  create: () => PdfDocument;
  regular: string;
  bold: string;
}

let loading: Promise<Writer> | null = null;

const base64Of = (dataUrl: string) => dataUrl.slice(dataUrl.indexOf(",") + 1);

async function loadWriter(): Promise<Writer> {
  const [{ jsPDF }, regular, bold] = await Promise.all([
    import("jspdf"),
    import("./fonts/inter_regular"),
    import("./fonts/inter_bold"),
  ]);
  parseFontsOnce((jsPDF.API as unknown as { TTFFont: TrueTypeParser }).TTFFont);
  return {
    // Only the fonts a page uses are written, so no unembedded standard font is listed.
    create: () => new jsPDF({ unit: "pt", format: "a4", compress: true, putOnlyUsedFonts: true }),
    regular: base64Of(regular.default),
    bold: base64Of(bold.default),
  };
}

function pdfWriter(): Promise<Writer> {
  loading ??= loadWriter().catch((failure: unknown) => {
    loading = null;
    throw failure;
  });
  return loading;
}

/** Adds Inter regular and bold under one family, so the bold style works, and selects regular. */
export function registerPdfFonts(doc: PdfDocument, writer: Pick<Writer, "regular" | "bold">) {
  doc.addFileToVFS("Inter-Regular.ttf", writer.regular);
  doc.addFont("Inter-Regular.ttf", PDF_FONT_FAMILY, "normal");
  doc.addFileToVFS("Inter-Bold.ttf", writer.bold);
  doc.addFont("Inter-Bold.ttf", PDF_FONT_FAMILY, "bold");
  doc.setFont(PDF_FONT_FAMILY, "normal");
  const internal = doc.internal as unknown as {
    getFont: (family: string, style: string) => { metadata: { subset: FontSubsetter } };
  };
  for (const style of ["normal", "bold"]) {
    reuseFontSubsets(internal.getFont(PDF_FONT_FAMILY, style).metadata.subset, style);
  }
}

/** A new A4 document in points with the invoice fonts registered. */
export async function newPdfDocument(): Promise<PdfDocument> {
  const writer = await pdfWriter();
  const doc = writer.create();
  registerPdfFonts(doc, writer);
  return doc;
}

// The writer keeps only the glyphs a document uses; the names say so, as readers expect of a
// subset, with a tag per style.
const SUBSET_NAMES: Record<string, string> = {
  normal: "NBRINR+Inter-Regular",
  bold: "NBRINB+Inter-Bold",
};

/** The finished file as base64 (no data-URI prefix). Drawing must be over. */
export function finishPdf(doc: PdfDocument): string {
  const internal = doc.internal as unknown as {
    getFont: (family: string, style: string) => { fontName: string };
  };
  for (const [style, name] of Object.entries(SUBSET_NAMES)) {
    internal.getFont(PDF_FONT_FAMILY, style).fontName = name;
  }
  const uri = doc.output("datauristring");
  return uri.slice(uri.indexOf(",") + 1);
}
