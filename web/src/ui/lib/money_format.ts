// Money as the page writes it: amounts with their currency's symbol, short figures for tight
// spaces, and the text of money fields while the user types.
import { currencyLocale, currencySymbol, getCurrentCurrency } from "./currency";

const amountFormats = new Map<string, Intl.NumberFormat>();

function amountFormat(locale: string, fractionDigits: 0 | 2): Intl.NumberFormat {
  const key = `${locale}/${fractionDigits}`;
  let format = amountFormats.get(key);
  if (!format) {
    format = new Intl.NumberFormat(locale, {
      minimumFractionDigits: fractionDigits,
      maximumFractionDigits: fractionDigits,
    });
    amountFormats.set(key, format);
  }
  return format;
}

/** The minus sign money texts put before the symbol. */
export const MONEY_MINUS = "\u2212";

/**
 * Symbol then the amount in the code's locale: whole amounts without decimals, others with both
 * cents ("$1,234.50", "$1,200"); a negative amount has the minus before the symbol ("−$25").
 */
export function formatMoney(amount: number, code: string = getCurrentCurrency()): string {
  const normalized = code.trim().toUpperCase();
  const cents = Math.round(Math.abs(amount) * 100);
  const sign = amount < 0 && cents > 0 ? MONEY_MINUS : "";
  const digits = cents % 100 === 0 ? 0 : 2;
  const number = amountFormat(currencyLocale(normalized), digits).format(cents / 100);
  return sign + currencySymbol(normalized) + number;
}

/** `formatMoney` in the studio's current currency. */
export function formatAmount(amount: number): string {
  return formatMoney(amount);
}

const wholeNumbers = new Intl.NumberFormat("en", { maximumFractionDigits: 0 });

/**
 * A short figure without symbol: "1.5m", "12k", "999". Halves round toward positive, and the
 * unit follows the value before rounding, so 999,999 reads "1000k".
 */
export function formatCompactAmount(amount: number): string {
  const size = Math.abs(amount);
  if (size >= 1_000_000) return `${Math.round(amount / 100_000) / 10}m`;
  if (size >= 1_000) return `${Math.round(amount / 1_000)}k`;
  // `|| 0` turns the -0 of a small negative amount into 0.
  return wholeNumbers.format(Math.round(amount) || 0);
}

/** Digits and at most one point with at most two decimals; everything else is dropped. */
export function sanitizeAmountInput(text: string): string {
  const [whole, ...rest] = text.replace(/[^0-9.]/g, "").split(".");
  if (rest.length === 0) return whole;
  return `${whole}.${rest.join("").slice(0, 2)}`;
}

/** The sanitised text with "," between groups of three digits of the whole part. */
export function formatAmountInput(text: string): string {
  const clean = sanitizeAmountInput(text);
  if (clean === "") return "";
  const point = clean.indexOf(".");
  const whole = point < 0 ? clean : clean.slice(0, point);
  const grouped = whole.replace(/\B(?=(\d{3})+$)/g, ",");
  return point < 0 ? grouped : `${grouped}${clean.slice(point)}`;
}

/** The amount the text holds, or null when it holds none. */
export function parseAmountInput(text: string): number | null {
  const clean = sanitizeAmountInput(text);
  if (clean === "") return null;
  const value = Number(clean);
  return Number.isFinite(value) ? value : null;
}
