// The create form's unsaved content, kept in session storage per intent and client so that
// closing and reopening the form resumes it; and the two choices remembered across bookings.
import type { PaymentScheduleItem } from "../../lib";

export type BookingIntent = "photography" | "studio_event";

export const CREATE_BOOKING_DRAFT_VERSION = 5;
export const LAST_DEPOSIT_PERCENT_KEY = "nobra_booking_last_deposit_percent";
export const LAST_EVENT_LOCATION_KEY = "nobra_last_event_location";

export interface CreateBookingDraft {
  schemaVersion: number;
  step: number;
  serviceIds: string[];
  addOnIds: string[];
  title: string;
  eventDate: string;
  eventEndDate: string;
  eventTime: string;
  eventEndTime: string;
  headcount: number | null;
  eventLocation: string;
  locationFee: string;
  customNote: string;
  reminderOffsets: number[];
  depositPercent: number;
  discountPercent: number;
  fixedDiscountAmount: string;
  fixedDepositAmount: string;
  customSchedule: boolean;
  scheduleRows: PaymentScheduleItem[];
  teamMemberIds?: string[];
  calendarId?: string;
}

export function createBookingDraftKey(intent: BookingIntent, clientId: string | null | undefined) {
  return `create_booking_draft_${intent}_${clientId || "none"}`;
}

const isTextList = (value: unknown): value is string[] =>
  Array.isArray(value) && value.every((entry) => typeof entry === "string");

/**
 * The stored draft, or null when there is none, it does not parse, was written by another
 * version of the form, or storage cannot be read. Fields of the wrong type take their defaults.
 */
export function readCreateBookingDraft(storage: Storage, key: string): CreateBookingDraft | null {
  let raw: unknown;
  try {
    const text = storage.getItem(key);
    if (text === null) return null;
    raw = JSON.parse(text);
  } catch {
    return null;
  }
  if (raw === null || typeof raw !== "object" || Array.isArray(raw)) return null;
  const draft = raw as Record<string, unknown>;
  if (draft.schemaVersion !== CREATE_BOOKING_DRAFT_VERSION) return null;
  const text = (field: string) =>
    typeof draft[field] === "string" ? (draft[field] as string) : "";
  const number = (field: string, fallback: number) =>
    typeof draft[field] === "number" && Number.isFinite(draft[field])
      ? (draft[field] as number)
      : fallback;
  const step = Math.min(4, Math.max(1, Math.trunc(number("step", 1))));
  return {
    schemaVersion: CREATE_BOOKING_DRAFT_VERSION,
    step,
    serviceIds: isTextList(draft.serviceIds) ? draft.serviceIds : [],
    addOnIds: isTextList(draft.addOnIds) ? draft.addOnIds : [],
    title: text("title"),
    eventDate: text("eventDate"),
    eventEndDate: text("eventEndDate"),
    eventTime: text("eventTime"),
    eventEndTime: text("eventEndTime"),
    headcount:
      typeof draft.headcount === "number" && Number.isFinite(draft.headcount)
        ? draft.headcount
        : null,
    eventLocation: text("eventLocation"),
    locationFee: text("locationFee"),
    customNote: text("customNote"),
    reminderOffsets: Array.isArray(draft.reminderOffsets)
      ? draft.reminderOffsets.filter((m): m is number => Number.isInteger(m))
      : [],
    depositPercent: number("depositPercent", 100),
    discountPercent: number("discountPercent", 0),
    fixedDiscountAmount: text("fixedDiscountAmount"),
    fixedDepositAmount: text("fixedDepositAmount"),
    customSchedule: draft.customSchedule === true,
    scheduleRows: Array.isArray(draft.scheduleRows)
      ? (draft.scheduleRows.filter(
          (row) => row !== null && typeof row === "object",
        ) as PaymentScheduleItem[])
      : [],
    teamMemberIds: isTextList(draft.teamMemberIds) ? draft.teamMemberIds : undefined,
    calendarId: typeof draft.calendarId === "string" ? draft.calendarId : undefined,
  };
}

/** A full or refused storage only loses the draft. */
export function writeCreateBookingDraft(
  storage: Storage,
  key: string,
  draft: Omit<CreateBookingDraft, "schemaVersion">,
): void {
  try {
    storage.setItem(key, JSON.stringify({ ...draft, schemaVersion: CREATE_BOOKING_DRAFT_VERSION }));
  } catch {
    // Nothing to do: the form keeps its content while open.
  }
}

export function removeCreateBookingDraft(storage: Storage, key: string): void {
  try {
    storage.removeItem(key);
  } catch {
    // A draft left behind is resumed next time, which is harmless.
  }
}

/** The last booking's deposit percent, 0..100; 100 when missing or unreadable. */
export function readLastDepositPercent(storage: Storage): number {
  try {
    const text = storage.getItem(LAST_DEPOSIT_PERCENT_KEY);
    const value = text === null || text.trim() === "" ? NaN : Number(text);
    return Number.isFinite(value) ? Math.min(100, Math.max(0, Math.round(value))) : 100;
  } catch {
    return 100;
  }
}

export function writeLastDepositPercent(storage: Storage, percent: number): void {
  try {
    const value = Math.min(100, Math.max(0, Math.round(Number.isFinite(percent) ? percent : 100)));
    storage.setItem(LAST_DEPOSIT_PERCENT_KEY, String(value));
  } catch {
    // Remembering is a convenience only.
  }
}

export function readLastEventLocation(storage: Storage): string {
  try {
    return (storage.getItem(LAST_EVENT_LOCATION_KEY) ?? "").trim();
  } catch {
    return "";
  }
}

export function writeLastEventLocation(storage: Storage, location: string): void {
  if (location.trim() === "") return;
  try {
    storage.setItem(LAST_EVENT_LOCATION_KEY, location.trim());
  } catch {
    // Remembering is a convenience only.
  }
}

/** The browser's storage of that kind, or null where the page may not use it. */
export function browserStorage(kind: "session" | "local"): Storage | null {
  try {
    return kind === "session" ? window.sessionStorage : window.localStorage;
  } catch {
    return null;
  }
}
