// The studio logo for a document: its bytes through the shell (or the page's own request), kept
// only when they are a PNG or a JPEG. Any failure means no logo, never a failed document.
import { fetchRemoteBytes, resolveMediaUrl } from "../../../lib";
import { bytesToBase64, imageBytesFormat } from "./pdf_format";

export interface PdfLogo {
  dataUrl: string;
  format: "PNG" | "JPEG";
}

export const LOGO_TIMEOUT_MS = 10_000;

function giveUpAfter(ms: number): Promise<null> {
  return new Promise((resolve) => setTimeout(() => resolve(null), ms));
}

export async function fetchLogoForPdf(
  value: string | null | undefined,
  timeoutMs = LOGO_TIMEOUT_MS,
): Promise<PdfLogo | null> {
  const url = resolveMediaUrl(value);
  if (!url) return null;
  try {
    const bytes = await Promise.race([fetchRemoteBytes(url), giveUpAfter(timeoutMs)]);
    if (!bytes || bytes.length === 0) return null;
    const format = imageBytesFormat(bytes);
    if (!format) return null;
    const media = format === "PNG" ? "image/png" : "image/jpeg";
    return { dataUrl: `data:${media};base64,${bytesToBase64(bytes)}`, format };
  } catch {
    return null;
  }
}
