// The invoice documents' page geometry, colours and the small text and byte helpers they share.
import { currencySymbol, getCurrentCurrency, MONEY_MINUS } from "../../../ui";

export const PDF_PAGE_WIDTH = 595;
export const PDF_PAGE_HEIGHT = 842;
export const PDF_MARGIN = 48;
export const PDF_RIGHT_EDGE = PDF_PAGE_WIDTH - PDF_MARGIN;
export const PDF_CONTENT_WIDTH = PDF_PAGE_WIDTH - 2 * PDF_MARGIN;
export const PDF_RATE_COLUMN_X = 423;
export const PDF_QTY_COLUMN_X = 455;
export const PDF_TOTALS_X = 300;
/** The lowest baseline a page may carry; a block that would pass it starts a new page. */
export const PDF_BOTTOM = PDF_PAGE_HEIGHT - PDF_MARGIN;
/** Where the cursor starts on a continuation page. */
export const PDF_CONTINUED_TOP = PDF_MARGIN + 20;

export type Rgb = readonly [number, number, number];
export const PDF_INK: Rgb = [23, 23, 23];
export const PDF_MUTED: Rgb = [110, 110, 110];
export const PDF_FAINT: Rgb = [158, 158, 158];
export const PDF_RULE: Rgb = [223, 223, 223];
export const PDF_BRAND: Rgb = [12, 95, 71];
export const PDF_FONT_FAMILY = "Inter";

const currencyCode = () => getCurrentCurrency().toUpperCase();

const twoDecimals = new Intl.NumberFormat("en-US", {
  minimumFractionDigits: 2,
  maximumFractionDigits: 2,
});

/**
 * The currency's symbol directly followed by the amount with 2 decimals: "€150,000.00"; a
 * negative amount has the minus before the symbol, as on screen: "−€2,570.00".
 */
export function formatPdfMoney(amount: number): string {
  const size = twoDecimals.format(Math.abs(amount));
  const sign = amount < 0 && size !== twoDecimals.format(0) ? MONEY_MINUS : "";
  return `${sign}${currencySymbol(currencyCode())}${size}`;
}

export function withCurrencyCode(label: string): string {
  return `${label} (${currencyCode()})`;
}

export function formatPdfQuantity(quantity: number): string {
  return Number.isInteger(quantity) ? String(quantity) : String(Math.round(quantity * 100) / 100);
}

export function amountDueRow(amount: number, label: string): { label: string; amount: number } {
  return amount > 0 ? { label, amount } : { label: "AMOUNT DUE", amount: 0 };
}

const PNG_SIGNATURE = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const JPEG_SIGNATURE = [0xff, 0xd8, 0xff];

const startsWith = (bytes: Uint8Array, signature: number[]) =>
  bytes.length >= signature.length && signature.every((byte, i) => bytes[i] === byte);

/** The picture format by its signature; anything that is neither PNG nor JPEG is not drawn. */
export function imageBytesFormat(bytes: Uint8Array): "PNG" | "JPEG" | null {
  if (startsWith(bytes, PNG_SIGNATURE)) return "PNG";
  if (startsWith(bytes, JPEG_SIGNATURE)) return "JPEG";
  return null;
}

const SLICE = 32768;

/** Base64 of the bytes, built in slices so a large picture stays within argument limits. */
export function bytesToBase64(bytes: Uint8Array): string {
  let binary = "";
  for (let start = 0; start < bytes.length; start += SLICE) {
    binary += String.fromCharCode(...bytes.subarray(start, start + SLICE));
  }
  return btoa(binary);
}

/** Only web addresses become links in a document or are opened. */
export function isWebLink(value: string | null | undefined): value is string {
  if (!value) return false;
  try {
    const { protocol } = new URL(value);
    return protocol === "http:" || protocol === "https:";
  } catch {
    return false;
  }
}
