// The page's interchange forms of dates: YYYY-MM-DD of a local calendar date.
import { localDate, toLocalDateKey } from "./calendar_dates";

export const formatDateKey = toLocalDateKey;

/** Strict: exactly YYYY-MM-DD (surrounding white space allowed); a day past the month's end rolls over. */
export function parseDateKey(text: string): Date | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text.trim());
  if (!match) return null;
  return localDate(Number(match[1]), Number(match[2]), Number(match[3]));
}
