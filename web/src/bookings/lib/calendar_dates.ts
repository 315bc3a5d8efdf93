// Calendar dates of bookings. A bare date (YYYY-MM-DD) is a day on the studio's calendar and is
// read as that local day in every time zone; only instants (with a time) are converted.

const MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"];
const BARE_DATE = /^(\d{4})-(\d{2})-(\d{2})$/;

export interface DateParts {
  year: number;
  month: number;
  day: number;
}

function validParts(year: number, month: number, day: number): DateParts | null {
  if (month < 1 || month > 12 || day < 1) return null;
  const daysInMonth = new Date(Date.UTC(year, month, 0)).getUTCDate();
  return day <= daysInMonth ? { year, month, day } : null;
}

/**
 * The calendar day a text names: a bare date as written, an instant as its local day; null
 * for blank or unreadable text.
 */
export function calendarDay(text: string | null | undefined): DateParts | null {
  const trimmed = typeof text === "string" ? text.trim() : "";
  if (trimmed === "") return null;
  const bare = BARE_DATE.exec(trimmed);
  if (bare) return validParts(Number(bare[1]), Number(bare[2]), Number(bare[3]));
  const time = Date.parse(trimmed);
  if (Number.isNaN(time)) return null;
  const instant = new Date(time);
  return { year: instant.getFullYear(), month: instant.getMonth() + 1, day: instant.getDate() };
}

/** Local midnight of a calendar day. */
export function localMidnight({ year, month, day }: DateParts): Date {
  const date = new Date(2000, 0, 1);
  date.setFullYear(year, month - 1, day);
  date.setHours(0, 0, 0, 0);
  return date;
}

/** Today's local calendar day. */
export function today(now: Date = new Date()): DateParts {
  return { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() };
}

/** Negative, zero or positive as a is before, on or after b. */
export function compareDays(a: DateParts, b: DateParts): number {
  return a.year - b.year || a.month - b.month || a.day - b.day;
}

/** Dates before 1972 are placeholders of old records and count as no date. */
export function isRealDate(text: string | null | undefined): boolean {
  const day = calendarDay(text);
  return day !== null && day.year >= 1972;
}

export function realDateOrNull(text: string | null | undefined): string | null {
  return isRealDate(text) ? (text as string).trim() : null;
}

/** "Mar 3, 2025"; text that names no date comes back trimmed. */
export function formatShortDate(text: string | null | undefined): string {
  const day = calendarDay(text);
  if (!day) return typeof text === "string" ? text.trim() : "";
  return `${MONTHS[day.month - 1]} ${day.day}, ${day.year}`;
}

/** The leading YYYY-MM-DD of a trimmed text, or null. */
export function dateOnly(text: string | null | undefined): string | null {
  if (typeof text !== "string") return null;
  const head = text.trim().slice(0, 10);
  return /^\d{4}-\d{2}-\d{2}$/.test(head) ? head : null;
}

function splitDateOnly(text: string | null | undefined): DateParts | null {
  const head = dateOnly(text);
  if (!head) return null;
  const [year, month, day] = head.split("-").map(Number);
  if (month < 1 || month > 12 || day < 1 || day > 31) return null;
  return { year, month, day };
}

const single = (d: DateParts) => `${MONTHS[d.month - 1]} ${d.day}, ${d.year}`;

/** "Mar 3, 2025", "Mar 3–5, 2025", "Mar 30 – Apr 2, 2025" or "Dec 30, 2024 – Jan 2, 2025". */
export function formatEventDateRange(
  start: string | null | undefined,
  end: string | null | undefined,
): string | null {
  const from = splitDateOnly(start);
  if (!from) return null;
  const endText = dateOnly(end);
  const to = endText && endText > (dateOnly(start) as string) ? splitDateOnly(end) : null;
  if (!to) return single(from);
  if (from.year === to.year && from.month === to.month) {
    return `${MONTHS[from.month - 1]} ${from.day}\u2013${to.day}, ${from.year}`;
  }
  if (from.year === to.year) {
    return `${MONTHS[from.month - 1]} ${from.day} \u2013 ${MONTHS[to.month - 1]} ${to.day}, ${to.year}`;
  }
  return `${single(from)} \u2013 ${single(to)}`;
}

export function isMultiDayEvent(
  start: string | null | undefined,
  end: string | null | undefined,
): boolean {
  const from = dateOnly(start);
  const to = dateOnly(end);
  return from !== null && to !== null && to > from;
}
