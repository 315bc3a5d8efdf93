// The studio's calendars and who may use them.
import { field, getJson, listField, send, sendJson } from "./json";
import type { ServiceRecord } from "./records";
import { path } from "./query";

export interface CalendarColor {
  solid: string;
  soft: string;
  ink: string;
}

export interface Calendar extends ServiceRecord {
  id: string;
  name: string;
  description?: string | null;
  type?: string;
  visibility?: string;
  color?: CalendarColor | null;
  is_default?: boolean;
  archived?: boolean;
  booking_count?: number;
  can_create_events?: boolean;
}

export interface CalendarMembers {
  members: { team_member_id: string; role: string }[];
  assignable_team_member_ids: string[];
}

export async function listCalendars(): Promise<Calendar[]> {
  return listField<Calendar>(await getJson("/calendars"), "calendars");
}

/** `color` is a palette entry, sent only when one is picked. */
export async function createCalendar(
  name: string,
  color?: CalendarColor | null,
): Promise<Calendar> {
  return field<Calendar>(
    await sendJson("POST", "/calendars", { name, color: color ?? undefined }),
    "calendar",
  );
}

export async function updateCalendar(
  calendarId: string,
  changes: Partial<Calendar>,
): Promise<Calendar> {
  return field<Calendar>(
    await sendJson("PATCH", path`/calendars/${calendarId}`, changes),
    "calendar",
  );
}

export async function deleteCalendar(calendarId: string): Promise<unknown> {
  return sendJson("DELETE", path`/calendars/${calendarId}`);
}

export async function listCalendarMembers(calendarId: string): Promise<CalendarMembers> {
  return getJson(path`/calendars/${calendarId}/members`);
}

export async function addCalendarMember(
  calendarId: string,
  teamMemberId: string,
  role = "editor",
): Promise<{ team_member_id: string; role: string }> {
  return field(
    await sendJson("POST", path`/calendars/${calendarId}/members`, { teamMemberId, role }),
    "member",
  );
}

export async function removeCalendarMember(
  calendarId: string,
  teamMemberId: string,
): Promise<void> {
  return send("DELETE", path`/calendars/${calendarId}/members/${teamMemberId}`);
}
