// Payment and payout settings, the card-payment provider's pages, and tax settings.
import { getJson, sendJson } from "./json";
import type { ServiceRecord } from "./records";

/** Read by its normaliser in either spelling. */
export type PaymentSettingsRecord = ServiceRecord;

export interface StripeLink {
  url: string;
  stripeConnect?: unknown;
}

export interface TaxSettings {
  vat_rate?: number;
  tax_label?: string;
  overtime_rounding?: unknown;
  operation_policy?: string | null;
  operation_policy_enabled?: boolean;
}

export function getPaymentSettings(): Promise<PaymentSettingsRecord> {
  return getJson("/money/payment-settings");
}

/**
 * One changed field or the whole payout form. A payout change may fail with the code
 * "PAYOUT_OTP_REQUIRED": a one-time code was sent to the address hinted by `emailHint`.
 */
export function updatePaymentSettings(
  changes: Record<string, unknown>,
): Promise<PaymentSettingsRecord> {
  return sendJson("PATCH", "/money/payment-settings", changes);
}

export function requestPayoutOtp(): Promise<{ emailHint: string }> {
  return sendJson("POST", "/money/payment-settings/payout-otp");
}

/** The provider's onboarding page, opened in the browser. */
export function connectStripe(): Promise<StripeLink> {
  return sendJson("POST", "/money/stripe/connect");
}

export function manageStripe(): Promise<StripeLink> {
  return sendJson("POST", "/money/stripe/manage");
}

export function disconnectStripe(): Promise<PaymentSettingsRecord> {
  return sendJson("POST", "/money/stripe/disconnect");
}

export function getTaxSettings(): Promise<TaxSettings> {
  return getJson("/money/tax-settings");
}

/** One group of fields; a blank tax label is sent as "VAT". */
export function updateTaxSettings(changes: TaxSettings): Promise<TaxSettings> {
  const body: TaxSettings = { ...changes };
  if ("tax_label" in changes && !changes.tax_label?.trim()) body.tax_label = "VAT";
  return sendJson("PATCH", "/money/tax-settings", body);
}
