// Readers and rounding for booking money. Booking records are loosely typed: any value that
// is not a finite number counts as absent, and every figure leaves here without NaN or -0.

/** A finite number, or null for anything else (null, text, NaN, Infinity). */
export function finiteOrNull(value: unknown): number | null {
  return typeof value === "number" && Number.isFinite(value) ? value : null;
}

/** A finite number, or the fallback (0 by default). */
export function numberOr(value: unknown, fallback = 0): number {
  return finiteOrNull(value) ?? fallback;
}

/** A finite number above 0, or null. */
export function positiveOrNull(value: unknown): number | null {
  const number = finiteOrNull(value);
  return number !== null && number > 0 ? number : null;
}

/** A trimmed non-empty text, or null. */
export function textOrNull(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const trimmed = value.trim();
  return trimmed === "" ? null : trimmed;
}

export function isObject(value: unknown): value is Record<string, unknown> {
  return value !== null && typeof value === "object" && !Array.isArray(value);
}

/**
 * Rounds half up at the given number of decimals, reading the number as the decimal it was
 * meant to be: binary leftovers are trimmed to 12 significant digits first, so 1.005 rounds to
 * 1.01 and 1500 × 2.3 / 100 (34.49999…) to 35. Never gives -0.
 */
export function roundHalfUp(value: number, decimals = 0): number {
  if (!Number.isFinite(value)) return 0;
  if (Number.isInteger(value) && decimals >= 0) return value + 0;
  // Away from a half the binary leftovers cannot change the result: round directly. Only values
  // that sit at (or a hair off) a half take the exact decimal route below, which is slower.
  const scale = 10 ** decimals;
  const scaled = value * scale;
  const magnitude = Math.abs(scaled);
  if (
    decimals >= 0 &&
    magnitude < 1e9 &&
    Math.abs(magnitude - Math.floor(magnitude) - 0.5) > 1e-6
  ) {
    return (Math.sign(scaled) * Math.round(magnitude)) / scale + 0;
  }
  const decimal = Number(value.toPrecision(12));
  const [digits, exponent = "0"] = decimal.toExponential().split("e");
  const shifted = Number(`${digits}e${Number(exponent) + decimals}`);
  const rounded = Math.sign(shifted) * Math.round(Math.abs(shifted));
  const [rDigits, rExponent = "0"] = rounded.toExponential().split("e");
  return Number(`${rDigits}e${Number(rExponent) - decimals}`) + 0;
}

/** Whole units of the studio's currency, halves up (away from zero for negative remainders). */
export function roundMoney(value: number): number {
  return roundHalfUp(value, 0);
}

/** Hundredths: cents, share percentages and hour counts. */
export function roundCents(value: number): number {
  return roundHalfUp(value, 2);
}

/** The larger of the value and 0, without -0. */
export function atLeastZero(value: number): number {
  return value > 0 ? value : 0;
}

export function sum(values: readonly number[]): number {
  return values.reduce((total, value) => total + value, 0);
}
