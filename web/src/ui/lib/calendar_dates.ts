// Calendar helpers in the user's local time zone: date keys (YYYY-MM-DD), month keys
// (YYYY-MM), month grids and 12-hour clock texts.

export interface MonthGridCell {
  key: string;
  date: Date | null;
  day: number | null;
}

const pad2 = (n: number) => String(n).padStart(2, "0");

/** Local midnight of year/month/day; months and days past their range roll over. */
export function localDate(year: number, month: number, day: number): Date {
  // setFullYear keeps years below 100 as written (the Date constructor maps them to 19xx).
  const date = new Date(2000, 0, 1);
  date.setFullYear(year, month - 1, day);
  date.setHours(0, 0, 0, 0);
  return date;
}

export function toLocalDateKey(date: Date): string {
  return `${toMonthKey(date)}-${pad2(date.getDate())}`;
}

export function toMonthKey(date: Date): string {
  return `${String(date.getFullYear()).padStart(4, "0")}-${pad2(date.getMonth() + 1)}`;
}

function readNumber(text: string): number | null {
  if (text.trim() === "") return null;
  const value = Number(text);
  return Number.isFinite(value) ? value : null;
}

/** Lenient: any three numeric parts; month and day roll over as the calendar does. */
export function parseLocalDateKey(text: string): Date | null {
  const parts = text.split("-");
  if (parts.length !== 3) return null;
  const [year, month, day] = parts.map(readNumber);
  if (year === null || month === null || day === null) return null;
  return localDate(year, month, day);
}

export function startOfDay(date: Date): Date {
  return localDate(date.getFullYear(), date.getMonth() + 1, date.getDate());
}

/** The first day of the month n months after the date's month. */
export function shiftMonth(date: Date, n: number): Date {
  return localDate(date.getFullYear(), date.getMonth() + 1 + n, 1);
}

/**
 * The cells of the date's month in weeks of seven, padded at both ends. Weeks start on
 * Sunday unless weekStartsOn is 1 (Monday).
 */
export function monthGridCells(date: Date, weekStartsOn: 0 | 1 = 0): MonthGridCell[] {
  const year = date.getFullYear();
  const month = date.getMonth() + 1;
  const first = localDate(year, month, 1);
  const daysInMonth = localDate(year, month + 1, 0).getDate();
  const leading = (first.getDay() - weekStartsOn + 7) % 7;

  const cells: MonthGridCell[] = [];
  for (let i = 0; i < leading; i++) cells.push({ key: `pad-start-${i}`, date: null, day: null });
  for (let day = 1; day <= daysInMonth; day++) {
    const cellDate = localDate(year, month, day);
    cells.push({ key: toLocalDateKey(cellDate), date: cellDate, day });
  }
  while (cells.length % 7 !== 0) {
    cells.push({ key: `pad-end-${cells.length}`, date: null, day: null });
  }
  return cells;
}

/** "14:05" → "2:05 PM"; blank gives null; text that is not a time comes back unchanged. */
export function formatTime12h(text: string | null | undefined): string | null {
  if (text == null || text.trim() === "") return null;
  const parts = text.split(":");
  if (parts.length < 2) return text;
  const hour = readNumber(parts[0]);
  const minute = readNumber(parts[1]);
  if (hour === null || minute === null) return text;
  const hour12 = hour % 12 === 0 ? 12 : hour % 12;
  const suffix = hour < 12 ? "AM" : "PM";
  return `${hour12}:${minute < 10 ? `0${minute}` : minute} ${suffix}`;
}
