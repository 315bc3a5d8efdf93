// The PDF writer's optional helpers (HTML rendering, SVG drawing, HTML sanitising) stand here
// for the real packages: invoices draw with the writer's own calls, so none of them is carried
// with the page.
export default function unusedPdfWriterPlugin(): never {
  throw new Error("This PDF writer feature is not part of Nobra");
}
