// The "Tax" section's form: read from the stored settings and checked before it is sent.
import type { TaxSettings } from "../../lib";

export type OvertimeRounding = "up" | "exact";

export interface TaxForm {
  taxLabel: string;
  vatRate: string;
  overtimeRounding: OvertimeRounding;
  /** A stored rounding this page does not know, shown rather than silently rewritten. */
  unknownRounding: string | null;
}

export function taxSettingsForm(settings: TaxSettings): TaxForm {
  const rounding = settings.overtime_rounding;
  const known = rounding === "up" || rounding === "exact";
  const rate = Number(settings.vat_rate ?? 0);
  return {
    taxLabel: settings.tax_label ?? "",
    vatRate: Number.isFinite(rate) && rate !== 0 ? String(rate) : "",
    overtimeRounding: rounding === "exact" ? "exact" : "up",
    unknownRounding: known || rounding == null || rounding === "" ? null : String(rounding),
  };
}

/** Only digits and points stay in the rate field. */
export const sanitizeRateText = (text: string) => text.replace(/[^0-9.]/g, "");

export type TaxSave =
  | { error: string }
  | { body: { tax_label: string; vat_rate: number; overtime_rounding?: OvertimeRounding } };

export function taxSave(form: TaxForm): TaxSave {
  const rateText = form.vatRate.trim();
  const rate = rateText === "" ? 0 : Number.parseFloat(rateText);
  if (!Number.isFinite(rate) || rate < 0 || rate > 100) {
    return { error: "Enter a valid tax rate (0–100)" };
  }
  const body = { tax_label: form.taxLabel.trim() || "VAT", vat_rate: rate };
  // A rounding the page could not show is left as stored until the user picks one.
  return form.unknownRounding === null
    ? { body: { ...body, overtime_rounding: form.overtimeRounding } }
    : { body };
}
