import { buildQuery, searchParam } from "./query";
import { getJson, sendJson } from "./json";
import type { Booking } from "./records";

export function acceptInviteToken(token: string): Promise<unknown> {
  return sendJson("POST", "/team-members/invites/accept", { token });
}

export interface MembershipBookingsQuery {
  limit?: number;
  skip?: number;
  group?: string;
  status?: string;
  search?: string;
}

export function listMembershipBookings(
  membershipId: string,
  query: MembershipBookingsQuery = {},
): Promise<Booking[]> {
  const params = buildQuery({
    limit: query.limit ?? 100,
    skip: query.skip,
    group: query.group,
    status: query.status,
    q: searchParam(query.search),
  });
  return getJson<Booking[]>(`/team-members/memberships/${membershipId}/bookings${params}`);
}
