// Reading loose values from the service's money answers.

/** A finite number, or a text that converts to one; anything else is 0. */
export function toFiniteNumber(value: unknown): number {
  if (typeof value === "number") return Number.isFinite(value) ? value : 0;
  if (typeof value === "string" && value.trim() !== "") {
    const parsed = Number(value.trim());
    return Number.isFinite(parsed) ? parsed : 0;
  }
  return 0;
}

export function textOrNull(value: unknown): string | null {
  return typeof value === "string" ? value : null;
}

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The first of the keys whose value is present (not undefined, not null). */
export function pick(record: Record<string, unknown>, ...keys: string[]): unknown {
  for (const key of keys) {
    const value = record[key];
    if (value !== undefined && value !== null) return value;
  }
  return undefined;
}

export const sumOf = (values: number[]) => values.reduce((total, value) => total + value, 0);

/** The mean of the values to the nearest whole number; 0 without values. */
export function roundedMean(values: number[]): number {
  return values.length === 0 ? 0 : Math.round(sumOf(values) / values.length);
}
