// Stepper arithmetic: whole steps from any value, typed text filtered and clamped.

export const clamp = (value: number, min: number, max: number) =>
  Math.min(max, Math.max(min, value));

export function stepDown(value: number, min: number, max: number): number {
  return clamp(Math.ceil(value) - 1, min, max);
}

export function stepUp(value: number, min: number, max: number): number {
  return clamp(Math.floor(value) + 1, min, max);
}

/** Keeps digits (and points when fractional numbers are allowed). */
export function filterStepperText(text: string, allowFractional: boolean): string {
  return text.replace(allowFractional ? /[^\d.]/g : /\D/g, "");
}

/** The number typed, clamped; null when the filtered text is not a number. */
export function readStepperText(
  text: string,
  allowFractional: boolean,
  min: number,
  max: number,
): number | null {
  const filtered = filterStepperText(text, allowFractional);
  if (filtered === "" || filtered === ".") return null;
  const value = Number(filtered);
  return Number.isFinite(value) ? clamp(value, min, max) : null;
}
