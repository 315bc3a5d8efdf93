// Lengths in the inspector: kept in inches, shown in the unit the user picked, typed by hand.
export type SpacingUnit = "in" | "cm";

export const SPACING_UNIT_KEY = "nobra.albumSpacingUnit";
export const CM_PER_INCH = 2.54;
/** Longest text a length field takes. */
export const LENGTH_FIELD_MAX_CHARS = 5;

/** The stored unit; anything but "cm" (nothing stored, an old or foreign value) is inches. */
export const parseSpacingUnit = (stored: unknown): SpacingUnit => (stored === "cm" ? "cm" : "in");

export const round2 = (value: number) => Math.round(value * 100) / 100;

/** Inches as shown in the unit, to two decimals. */
export const inchesInUnit = (inches: number, unit: SpacingUnit) =>
  round2(unit === "cm" ? inches * CM_PER_INCH : inches);

/** What a length field keeps of a keystroke: digits and points, at most five characters. */
export const lengthFieldText = (typed: string) =>
  typed.replace(/[^\d.]/g, "").slice(0, LENGTH_FIELD_MAX_CHARS);

/**
 * The inches a length field commits, capped at `maxInches`; null when the text is no
 * non-negative number ("", ".", "1.2.3"), so the field shows its value again.
 */
export function fieldInches(text: string, unit: SpacingUnit, maxInches: number): number | null {
  if (!/^\d*\.?\d*$/.test(text) || !/\d/.test(text)) return null;
  const value = Number(text);
  if (!Number.isFinite(value) || value < 0) return null;
  const inches = unit === "cm" ? value / CM_PER_INCH : value;
  return Math.min(inches, maxInches);
}

export const lengthFieldLabel = (label: string, unit: SpacingUnit) =>
  `${label} in ${unit === "cm" ? "centimetres" : "inches"}`;
