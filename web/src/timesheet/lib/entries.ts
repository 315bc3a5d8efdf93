// Month answers turned into timesheet entries, and the rules for which entries show where.
import type { BookingCalendarEntry } from "../../lib";
import { OWNER_MEMBER_ID } from "../../bookings";

export interface TimesheetEntry {
  bookingId: string;
  bookingType?: string;
  calendarId: string;
  title: string;
  clientName?: string;
  status?: string;
  totalAmount?: number;
  amountPaid?: number;
  paymentStatus?: string;
  invoiceNumber?: number | null;
  /** Local date key, YYYY-MM-DD. */
  dayKey: string;
  startTime?: string;
  endTime?: string;
  allDay: boolean;
  memberIds: string[];
  createdByName?: string;
  canOpen: boolean;
  createdByUserId?: string;
  location?: string;
}

/** A month answer: the own studio's bookings calendar or a membership's timesheet. */
export interface MonthAnswer {
  days?: Record<string, unknown> | null;
}

const DATE_KEY = /^\d{4}-\d{2}-\d{2}$/;

const textOr = (value: unknown): string | undefined =>
  typeof value === "string" && value !== "" ? value : undefined;

/**
 * The day of an event date as written: a text's first ten characters when they are a date key
 * (never read through Date, which would take a bare date as UTC midnight), a Date in local time.
 */
export function eventDayKey(value: unknown): string | null {
  if (typeof value === "string") {
    const head = value.slice(0, 10);
    return DATE_KEY.test(head) ? head : null;
  }
  if (value instanceof Date && !Number.isNaN(value.getTime())) {
    const pad = (n: number) => String(n).padStart(2, "0");
    return `${value.getFullYear()}-${pad(value.getMonth() + 1)}-${pad(value.getDate())}`;
  }
  return null;
}

function toEntry(raw: BookingCalendarEntry, dayKey: string, defaultCalendarId: string | null) {
  const allDay = raw.isAllDay === true;
  const assignees = Array.isArray(raw.assigneeTeamMemberIds) ? raw.assigneeTeamMemberIds : [];
  const entry: TimesheetEntry = {
    bookingId: String(raw.id ?? raw._id ?? ""),
    bookingType: textOr(raw.bookingType),
    calendarId: textOr(raw.calendarId) ?? defaultCalendarId ?? "",
    title: textOr(raw.eventTitle) ?? "Booking",
    clientName: textOr(raw.clientName),
    status: textOr(raw.status),
    totalAmount: typeof raw.totalAmount === "number" ? raw.totalAmount : undefined,
    amountPaid: typeof raw.amountPaid === "number" ? raw.amountPaid : undefined,
    paymentStatus: textOr(raw.paymentStatus),
    invoiceNumber: raw.invoiceNumber ?? null,
    dayKey,
    startTime: allDay ? undefined : textOr(raw.eventTime),
    endTime: allDay ? undefined : textOr(raw.eventEndTime),
    allDay,
    memberIds: raw.ownerAssigned === true ? [OWNER_MEMBER_ID, ...assignees] : [...assignees],
    createdByName: textOr(raw.createdByName),
    canOpen: raw.canOpen !== false,
    createdByUserId: textOr(raw.createdByUserId),
    location: textOr(raw.eventLocation),
  };
  return entry;
}

/** Every dated entry of the answer in its order; undated ones are not shown. */
export function toTimesheetEntries(
  answer: MonthAnswer | null | undefined,
  defaultCalendarId: string | null,
): TimesheetEntry[] {
  const entries: TimesheetEntry[] = [];
  for (const [key, list] of Object.entries(answer?.days ?? {})) {
    const dayKey = eventDayKey(key);
    if (dayKey === null || !Array.isArray(list)) continue;
    for (const raw of list as BookingCalendarEntry[]) {
      if (raw && typeof raw === "object") entries.push(toEntry(raw, dayKey, defaultCalendarId));
    }
  }
  return entries;
}

/** What the search looks through, lower-cased: title, client, location and calendar name. */
export function entrySearchText(entry: TimesheetEntry, calendarName: string | undefined): string {
  return [entry.title, entry.clientName, entry.location, calendarName]
    .filter((part): part is string => typeof part === "string" && part !== "")
    .join(" ")
    .toLowerCase();
}

export interface EntryFilter {
  /** Ids of the studio's calendars offered as switches. */
  calendarIds: ReadonlySet<string>;
  enabledCalendarIds: ReadonlySet<string>;
  /** Empty: everyone. */
  memberIds: ReadonlySet<string>;
  search: string;
  calendarName: (calendarId: string) => string | undefined;
}

/**
 * An entry on a calendar the studio no longer offers (archived, or unknown to the list) has no
 * switch to turn it back on, so it counts as enabled rather than vanishing.
 */
export function entryCalendarShown(entry: TimesheetEntry, filter: EntryFilter): boolean {
  return (
    !filter.calendarIds.has(entry.calendarId) || filter.enabledCalendarIds.has(entry.calendarId)
  );
}

/** The entries that pass the calendar switches, the member filter and the search. */
export function visibleEntries(entries: TimesheetEntry[], filter: EntryFilter): TimesheetEntry[] {
  const needle = filter.search.trim().toLowerCase();
  return entries.filter(
    (entry) =>
      entryCalendarShown(entry, filter) &&
      (filter.memberIds.size === 0 || entry.memberIds.some((id) => filter.memberIds.has(id))) &&
      (needle === "" ||
        entrySearchText(entry, filter.calendarName(entry.calendarId)).includes(needle)),
  );
}

/** All-day entries first, then by start time as text ("09:30" before "14:00"). */
export function compareEntries(a: TimesheetEntry, b: TimesheetEntry): number {
  if (a.allDay !== b.allDay) return a.allDay ? -1 : 1;
  const left = a.startTime ?? "";
  const right = b.startTime ?? "";
  return left < right ? -1 : left > right ? 1 : 0;
}

/** The entries by day key, each day in showing order. */
export function entriesByDay(entries: TimesheetEntry[]): Map<string, TimesheetEntry[]> {
  const days = new Map<string, TimesheetEntry[]>();
  for (const entry of entries) {
    const list = days.get(entry.dayKey);
    if (list) list.push(entry);
    else days.set(entry.dayKey, [entry]);
  }
  for (const list of days.values()) list.sort(compareEntries);
  return days;
}

/** For each member, the entries on shown calendars that list them (search and filter aside). */
export function memberEventCounts(
  entries: TimesheetEntry[],
  filter: Pick<EntryFilter, "calendarIds" | "enabledCalendarIds">,
): Map<string, number> {
  const counts = new Map<string, number>();
  for (const entry of entries) {
    if (!entryCalendarShown(entry, filter as EntryFilter)) continue;
    for (const id of new Set(entry.memberIds)) counts.set(id, (counts.get(id) ?? 0) + 1);
  }
  return counts;
}

/** A day cell shows this many chips, then "+n more". */
export const DAY_CELL_CHIPS = 4;

export function splitForCell(entries: TimesheetEntry[]): { shown: TimesheetEntry[]; more: number } {
  return {
    shown: entries.slice(0, DAY_CELL_CHIPS),
    more: Math.max(0, entries.length - DAY_CELL_CHIPS),
  };
}
