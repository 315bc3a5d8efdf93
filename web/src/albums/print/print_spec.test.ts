import { describe, expect, it } from "vitest";
import { exportSummary, printSpecText, type ExportedPage } from "./print_spec";

const page = (fileName: string, label: string, widthIn: number, isCover = false): ExportedPage => ({
  index: 0,
  label,
  sheetLabel: label,
  fileName,
  widthIn,
  heightIn: 12,
  pixelWidth: Math.round(widthIn * 300),
  pixelHeight: 3600,
  dpi: 300,
  isCover,
});

const pages = [
  page("01-cover-wrap.jpg", "Cover wrap", 24.5, true),
  page("02-page-2-front.jpg", "Page 2", 12),
];

const input = {
  title: "Ada & Ben",
  clientName: "Ada Byron",
  sizeLabel: "12×12″",
  albumWidthIn: 12,
  albumHeightIn: 12,
  spineIn: 0.5,
  layout: "print-sides" as const,
  format: "jpeg" as const,
  pdfFileName: "Ada & Ben-print-ready.pdf",
  pages,
  exportedAt: new Date(Date.UTC(2026, 11, 18, 9, 30, 5, 250)),
  blankFrames: 0,
};

describe("the print-spec sheet", () => {
  it("lists the album, every page and the notes for a JPEG export of sides", () => {
    expect(printSpecText(input)).toBe(
      [
        "NObra Album — Print Shop Specification",
        "======================================",
        "",
        "Title: Ada & Ben",
        "Client: Ada Byron",
        "Album trim (each inner page): 12×12″ (width 12″ × height 12″)",
        "Cover wrap (export size): back board + 0.5″ spine + front board = 24.5×12″ — each board is trim size, no extra margin",
        "Layout: Single page sides (one file per physical sheet front/back)",
        "Export format: JPEG",
        "Resolution: 300 DPI",
        "Page count: 2",
        "Exported: 2026-12-18T09:30:05.250Z",
        "",
        "Pages",
        "-----",
        "01-cover-wrap.jpg: 7350×3600 px = 24.5×12″ @ 300 DPI",
        "02-page-2-front.jpg: 3600×3600 px = 12×12″ @ 300 DPI",
        "",
        "Notes for print shop",
        "--------------------",
        "- Inner pages are trim size; one JPEG/PDF page per physical sheet side.",
        "- Color space: sRGB JPEG. Confirm CMYK/ICC requirements with your lab.",
        "- Sheet order follows filenames (01-cover, 02-page-N-front, 03-page-N-back, …).",
      ].join("\n"),
    );
  });

  it.each([
    [
      "a PDF of spreads names its file",
      { layout: "spreads" as const, format: "pdf" as const },
      [
        "Layout: Facing spreads (two pages side by side, matching flipbook / editor view)",
        "Export format: PDF",
        "PDF bundle: Ada & Ben-print-ready.pdf (one spread per page, inch-sized pages)",
        "- Each spread JPEG/PDF is two facing pages wide (2× trim width × trim height), except cover.",
        "- Spread order follows filenames (01-cover-spread, 02-pages-1-2-spread, …).",
      ],
    ],
    [
      "a PDF of sides",
      { format: "pdf" as const },
      ["PDF bundle: Ada & Ben-print-ready.pdf (one page per sheet side, inch-sized pages)"],
    ],
    [
      "blank frames are noted for the lab",
      { blankFrames: 2 },
      ["- 2 frames left blank (photo missing): check these pages before printing."],
    ],
    [
      "sums in inches stay plain decimals",
      { albumWidthIn: 8.1, spineIn: 0.2 },
      [
        "Cover wrap (export size): back board + 0.2″ spine + front board = 16.4×12″ — each board is trim size, no extra margin",
      ],
    ],
  ])("%s", (_, change, lines) => {
    const text = printSpecText({ ...input, ...change }).split("\n");
    for (const line of lines) expect(text).toContain(line);
  });
});

describe("the export summary", () => {
  it.each([
    [
      pages,
      "print-sides",
      "jpeg",
      0,
      "2 sheet sides @ 300 DPI (JPEG, e.g. Cover wrap: 7350×3600 px). See print-spec.txt.",
    ],
    [
      pages,
      "spreads",
      "pdf",
      1,
      "2 facing spreads @ 300 DPI (PDF, e.g. Cover wrap: 7350×3600 px). See print-spec.txt. 1 frame left blank (photo missing).",
    ],
    [[], "print-sides", "jpeg", 0, "Exported 0 pages"],
  ] as const)("%#", (list, layout, format, blank, summary) => {
    expect(exportSummary(list, layout, format, blank)).toBe(summary);
  });
});
