// Names a document may be saved under: a plain base name inside the chosen folder, whatever the
// label or the service's name holds.
const RESERVED = new Set(["/", "\\", ":", "*", "?", '"', "<", ">", "|"]);

const isUnsafe = (char: string) => {
  const code = char.charCodeAt(0);
  return code < 0x20 || code === 0x7f || RESERVED.has(char);
};

export const FALLBACK_PDF_NAME = "invoice.pdf";

/**
 * The label as a file name: path separators, characters other systems refuse and control
 * characters become "-"; an empty name, "." and ".." fall back to "invoice.pdf".
 */
export function safePdfFileName(name: string | null | undefined): string {
  const cleaned = Array.from(name ?? "", (char) => (isUnsafe(char) ? "-" : char))
    .join("")
    .trim();
  if (cleaned === "" || cleaned === "." || cleaned === "..") return FALLBACK_PDF_NAME;
  const stem = cleaned.replace(/\.pdf$/i, "");
  if (stem === "" || stem === "." || stem === "..") return FALLBACK_PDF_NAME;
  return cleaned;
}

/** "<label>.pdf" for a label, made safe; "invoice.pdf" without one. */
export function pdfFileNameFor(label: string | null | undefined): string {
  const trimmed = (label ?? "").trim();
  return trimmed === "" ? FALLBACK_PDF_NAME : safePdfFileName(`${trimmed}.pdf`);
}
