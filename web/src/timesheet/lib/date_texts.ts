// How the timesheet writes dates, in the system's locale. The formats are made once: building
// one per call costs more than the rest of a month cell.
import { parseLocalDateKey } from "../../ui";

const formats = new Map<string, Intl.DateTimeFormat>();

function formatted(date: Date, options: Intl.DateTimeFormatOptions): string {
  const key = JSON.stringify(options);
  let format = formats.get(key);
  if (!format) {
    format = new Intl.DateTimeFormat(undefined, options);
    formats.set(key, format);
  }
  return format.format(date);
}

/** The date in the given parts; the key itself when it is not a date. */
const format = (key: string, options: Intl.DateTimeFormatOptions) => {
  const date = parseLocalDateKey(key);
  return date ? formatted(date, options) : key;
};

export const LONG_DAY: Intl.DateTimeFormatOptions = {
  weekday: "long",
  month: "long",
  day: "numeric",
};

/** "Saturday, March 20". */
export const longDate = (key: string) => format(key, LONG_DAY);

/** "Saturday, March 20" of a date. */
export const longDateOf = (date: Date) => formatted(date, LONG_DAY);

/** Any parts of a date, through the cached formats. */
export const dateText = formatted;

/** "Sat, Mar 20", with the year only when it is not this year's. */
export const shortDate = (key: string, thisYear = new Date().getFullYear()) =>
  format(key, {
    weekday: "short",
    month: "short",
    day: "numeric",
    ...(key.slice(0, 4) === String(thisYear) ? {} : { year: "numeric" }),
  });

/** "Sat, Mar 20, 2027". */
export const shortDateWithYear = (key: string) =>
  format(key, { weekday: "short", month: "short", day: "numeric", year: "numeric" });
