// How the timesheet writes dates, in the system's locale.
import { parseLocalDateKey } from "../../ui";

const format = (key: string, options: Intl.DateTimeFormatOptions) =>
  parseLocalDateKey(key)?.toLocaleDateString(undefined, options) ?? key;

/** "Saturday, March 20". */
export const longDate = (key: string) =>
  format(key, { weekday: "long", month: "long", day: "numeric" });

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
