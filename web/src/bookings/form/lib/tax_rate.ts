// The tax rate as typed in a booking form.
import { roundCents } from "../../lib";

/** Blank is 0; a number from 0 to 100 is kept to 2 decimals; anything else is null. */
export function parseVatRate(text: string): number | null {
  const trimmed = text.trim();
  if (trimmed === "") return 0;
  if (!/^\d*\.?\d*$/.test(trimmed)) return null;
  const rate = Number(trimmed);
  if (!Number.isFinite(rate) || rate < 0 || rate > 100) return null;
  return roundCents(rate);
}

/** Typing keeps digits and points only, at most 6 characters. */
export function cleanVatRateInput(text: string): string {
  return text.replace(/[^0-9.]/g, "").slice(0, 6);
}

const labelOrVat = (label: string) => label.trim() || "VAT";

/** Whether the typed tax differs from the studio's default (a blank label reads as "VAT"). */
export function differsFromStudioTax(
  rate: number,
  label: string,
  studioRate: number,
  studioLabel: string,
): boolean {
  return Math.abs(rate - studioRate) > 0.000001 || labelOrVat(label) !== labelOrVat(studioLabel);
}
