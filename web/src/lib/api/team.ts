// The studio's team and the invitations the user has received.
import { getJson, send, sendJson } from "./json";
import type { ServiceRecord } from "./records";
import { path } from "./query";

export interface TeamMember extends ServiceRecord {
  id: string;
  invite_email: string;
  display_name?: string | null;
  avatar_url?: string | null;
  default_role?: string;
  default_permissions?: Record<string, boolean>;
  all_bookings_access?: boolean;
  status?: string;
  member_user_id?: string | null;
  invited_at?: string | null;
  accepted_at?: string | null;
}

export interface PendingInvite extends ServiceRecord {
  id: string;
  owner_name: string;
  invite_email: string;
}

export function listTeamMembers(): Promise<TeamMember[]> {
  return getJson("/team-members");
}

export interface TeamAccess {
  default_permissions: Record<string, boolean>;
  all_bookings_access: boolean;
}

/** Invites a photographer to the studio. */
export function createTeamMember(email: string, access: TeamAccess): Promise<TeamMember> {
  return sendJson("POST", "/team-members", {
    email,
    default_permissions: access.default_permissions,
    all_bookings_access: access.all_bookings_access,
  });
}

export async function updateTeamMember(
  teamMemberId: string,
  access: TeamAccess,
): Promise<TeamMember> {
  return sendJson("PATCH", path`/team-members/${teamMemberId}`, {
    default_permissions: access.default_permissions,
    all_bookings_access: access.all_bookings_access,
  });
}

export async function deleteTeamMember(teamMemberId: string): Promise<void> {
  return send("DELETE", path`/team-members/${teamMemberId}`);
}

export async function resendTeamMemberInvite(teamMemberId: string): Promise<unknown> {
  return sendJson("POST", path`/team-members/${teamMemberId}/resend`);
}

export function listPendingInvites(): Promise<PendingInvite[]> {
  return getJson("/team-members/invites/pending");
}

export async function acceptInvite(inviteId: string): Promise<unknown> {
  return sendJson("POST", path`/team-members/invites/${inviteId}/accept`);
}

/** Accepts by the token of an invitation deep link. */
export function acceptInviteToken(token: string): Promise<unknown> {
  return sendJson("POST", "/team-members/invites/accept", { token });
}

export async function declineInvite(inviteId: string): Promise<void> {
  return send("POST", path`/team-members/invites/${inviteId}/decline`);
}

/** "active" reads as accepted, "revoked" as declined; anything else leaves it open. */
export async function getInviteState(inviteId: string): Promise<{ status: string }> {
  return getJson(path`/team-members/invites/${inviteId}/state`);
}
