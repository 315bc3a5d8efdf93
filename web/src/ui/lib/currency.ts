// The studio's currency: the selectable currencies, the payout regions and how they tie
// together, and the app-wide current currency that code without the React context formats in.

export type PayoutRegion = "NG" | "KE" | "GH" | "ZA" | "ROW";

export const PAYOUT_REGION_OPTIONS: readonly { value: PayoutRegion; label: string }[] = [
  { value: "NG", label: "Nigeria" },
  { value: "ROW", label: "Rest of world" },
];

export const CURRENCIES: readonly { code: string; name: string }[] = [
  { code: "NGN", name: "Nigerian Naira" },
  { code: "USD", name: "US Dollar" },
  { code: "GBP", name: "British Pound" },
  { code: "EUR", name: "Euro" },
  { code: "GHS", name: "Ghanaian Cedi" },
  { code: "KES", name: "Kenyan Shilling" },
  { code: "ZAR", name: "South African Rand" },
  { code: "CAD", name: "Canadian Dollar" },
  { code: "AUD", name: "Australian Dollar" },
];

/** The currencies of the "ROW" region, where clients pay by card. */
export const CARD_REGION_CURRENCIES: ReadonlySet<string> = new Set([
  "USD",
  "GBP",
  "EUR",
  "CAD",
  "AUD",
]);

export const CURRENCY_SYMBOLS: Readonly<Record<string, string>> = {
  NGN: "₦",
  KES: "KSh",
  GHS: "GH₵",
  ZAR: "R",
  USD: "$",
  GBP: "£",
  EUR: "€",
  CAD: "CA$",
  AUD: "A$",
};

/** Number locale of each currency's amounts; others use "en". */
export const CURRENCY_LOCALES: Readonly<Record<string, string>> = {
  NGN: "en-NG",
  KES: "en-KE",
  GHS: "en-GH",
  ZAR: "en-ZA",
  USD: "en-US",
  GBP: "en-GB",
  EUR: "en-GB",
  CAD: "en-CA",
  AUD: "en-AU",
};

/** The settings screen's select value for a code the user types. */
export const CUSTOM_CURRENCY_VALUE = "__custom__";

export const DEFAULT_CURRENCY = "NGN";

const normalizeCode = (code: string | null | undefined) => (code ?? "").trim().toUpperCase();

let currentCurrency = DEFAULT_CURRENCY;

export function getCurrentCurrency(): string {
  return currentCurrency;
}

/** Stores the code trimmed and upper-cased; an empty or missing code changes nothing. */
export function setCurrentCurrency(code: string | null | undefined): void {
  const next = normalizeCode(code);
  if (next !== "") currentCurrency = next;
}

export function currencySymbol(code: string): string {
  const normalized = normalizeCode(code);
  const known = CURRENCY_SYMBOLS[normalized];
  if (known !== undefined) return known;
  try {
    const parts = new Intl.NumberFormat("en", {
      style: "currency",
      currency: normalized,
    }).formatToParts(0);
    return parts.find((part) => part.type === "currency")?.value ?? normalized;
  } catch {
    // Not a code the platform knows the shape of (four letters, digits): show it as it is.
    return normalized;
  }
}

export function currencyLocale(code: string): string {
  return CURRENCY_LOCALES[normalizeCode(code)] ?? "en";
}

const REGION_CURRENCY: Readonly<Record<PayoutRegion, string>> = {
  KE: "KES",
  NG: "NGN",
  GH: "GHS",
  ZA: "ZAR",
  ROW: "USD",
};

export function isPayoutRegion(value: unknown): value is PayoutRegion {
  return typeof value === "string" && Object.hasOwn(REGION_CURRENCY, value);
}

/** The currency a region pays in, or null for an unknown region. */
export function regionCurrency(region: string): string | null {
  return isPayoutRegion(region) ? REGION_CURRENCY[region] : null;
}

/** Every region but "ROW" has its currency fixed by the region. */
export function isFixedCurrencyRegion(region: string): boolean {
  return region !== "ROW";
}

export function isCustomCurrency(code: string): boolean {
  const normalized = normalizeCode(code);
  return !CURRENCIES.some((currency) => currency.code === normalized);
}

export function isMobileMoneyRegion(region: string): boolean {
  return region === "KE" || region === "GH";
}
