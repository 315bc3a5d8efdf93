// What a number field's text saves. Each field saves a whole number inside its bounds; the
// slot length falls back to 60 and the deposit refuses text that is not a number.
import type { Availability } from "../../lib";

export type NumberField =
  | "durationMinutes"
  | "minNoticeHours"
  | "maxAdvanceDays"
  | "bufferMinutes"
  | "selfServeDepositPercent";

export const NUMBER_SAVE_DELAY_MS = 500;

const wholeAtLeast = (value: number, minimum: number) => Math.max(minimum, Math.round(value));

/** The value a field's text saves; null saves nothing. */
export function numberFieldValue(field: NumberField, text: string): number | null {
  const value = Number(text.trim());
  switch (field) {
    case "durationMinutes":
      return Number.isNaN(value) || value === 0 ? 60 : wholeAtLeast(value, 5);
    case "selfServeDepositPercent":
      return Number.isNaN(value) ? null : Math.min(99, wholeAtLeast(value, 1));
    case "maxAdvanceDays":
      return Number.isNaN(value) ? 1 : wholeAtLeast(value, 1);
    case "minNoticeHours":
    case "bufferMinutes":
      return Number.isNaN(value) ? 0 : wholeAtLeast(value, 0);
  }
}

/** What a field shows for the record, with the defaults of absent values. */
export function numberFieldText(field: NumberField, availability: Availability): string {
  const shown: Record<NumberField, number | null | undefined> = {
    durationMinutes: availability.durationMinutes || 60,
    minNoticeHours: availability.minNoticeHours ?? 24,
    maxAdvanceDays: availability.maxAdvanceDays ?? 60,
    bufferMinutes: availability.bufferMinutes ?? 0,
    selfServeDepositPercent: availability.selfServeDepositPercent,
  };
  const value = shown[field];
  return value === null || value === undefined ? "" : String(value);
}
