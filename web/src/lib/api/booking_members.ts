// Collaborators on one booking.
import { getJson, send, sendJson } from "./json";
import type { ServiceRecord } from "./records";
import { path } from "./query";

export interface BookingMember extends ServiceRecord {
  id: string;
  team_member_id: string;
  display_name?: string | null;
  invite_email?: string | null;
  role?: string;
  permissions?: Record<string, boolean>;
  /** Empty means every collection. */
  allowed_event_ids?: string[];
}

export async function listBookingMembers(bookingId: string): Promise<BookingMember[]> {
  return getJson(path`/bookings/${bookingId}/members`);
}

export interface BookingMemberInput {
  team_member_id: string;
  permissions: Record<string, boolean>;
  /** Absent or empty: every collection. */
  allowed_event_ids?: string[];
}

export async function addBookingMember(
  bookingId: string,
  input: BookingMemberInput,
): Promise<BookingMember> {
  const allowed = input.allowed_event_ids;
  return sendJson("POST", path`/bookings/${bookingId}/members`, {
    team_member_id: input.team_member_id,
    permissions: input.permissions,
    allowed_event_ids: allowed && allowed.length > 0 ? allowed : undefined,
  });
}

/** An empty `allowed_event_ids` gives access to every collection. */
export async function updateBookingMember(
  bookingId: string,
  memberId: string,
  changes: { permissions: Record<string, boolean>; allowed_event_ids: string[] },
): Promise<BookingMember> {
  return sendJson("PATCH", path`/bookings/${bookingId}/members/${memberId}`, {
    permissions: changes.permissions,
    allowed_event_ids: changes.allowed_event_ids,
  });
}

export async function removeBookingMember(bookingId: string, memberId: string): Promise<void> {
  return send("DELETE", path`/bookings/${bookingId}/members/${memberId}`);
}

export async function leaveBooking(bookingId: string): Promise<void> {
  return send("POST", path`/bookings/${bookingId}/members/leave`);
}
