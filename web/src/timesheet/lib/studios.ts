// The studios the timesheet can show: the own one and each that shares its calendar.
import {
  membershipStudioName,
  normalizeMemberPermissions,
  resolveMediaUrl,
  type ServiceRecord,
  type StudioMembership,
  type TeamMember,
} from "../../lib";
import { OWNER_MEMBER_ID } from "../../bookings";
import type { TimesheetCalendar } from "./calendars";
import type { TimesheetEntry } from "./entries";

export interface TimesheetMember {
  id: string;
  name: string;
  avatarUrl: string | null;
  isPending: boolean;
}

export interface TimesheetStudio {
  id: string;
  name: string;
  ownerName: string;
  ownerAvatarUrl: string | null;
  isOwn: boolean;
  membershipId?: string;
  calendars: TimesheetCalendar[];
  members: TimesheetMember[];
  bookings: TimesheetEntry[];
}

export const OWN_STUDIO_ID = "studio-own";
export const STUDIO_STORAGE_KEY = "nobra_timesheet_studio_id";

const trimmed = (value: unknown): string | null =>
  typeof value === "string" && value.trim() !== "" ? value.trim() : null;

export const PLACEHOLDER_STUDIO: TimesheetStudio = {
  id: "timesheet-none",
  name: "Timesheet",
  ownerName: "",
  ownerAvatarUrl: null,
  isOwn: false,
  calendars: [],
  members: [],
  bookings: [],
};

export function ownTimesheetStudio(input: {
  studioName?: string | null;
  ownerName?: string | null;
  ownerAvatarUrl?: string | null;
}): TimesheetStudio {
  return {
    id: OWN_STUDIO_ID,
    name: trimmed(input.studioName) ?? "Your studio",
    ownerName: trimmed(input.ownerName) ?? "Studio owner",
    ownerAvatarUrl: input.ownerAvatarUrl ?? null,
    isOwn: true,
    calendars: [],
    members: [],
    bookings: [],
  };
}

export function membershipTimesheetStudio(membership: StudioMembership): TimesheetStudio {
  return {
    id: `studio-${String(membership.owner_user_id ?? membership.id)}`,
    name: membershipStudioName(membership, "Shared studio"),
    ownerName: trimmed(membership.owner_name) ?? "Studio owner",
    ownerAvatarUrl: resolveMediaUrl(membership.logo_url) ?? null,
    isOwn: false,
    membershipId: membership.id,
    calendars: [],
    members: [],
    bookings: [],
  };
}

/** Memberships whose studio lets the user into its calendar, in the service's order. */
export const timesheetMemberships = (memberships: readonly StudioMembership[]) =>
  memberships.filter((m) => m.can_manage_calendar === true || m.can_use_timesheet === true);

/** The saved studio when it is still offered, else the own studio, else the first. */
export function pickTimesheetStudioId(
  studios: readonly TimesheetStudio[],
  savedId: string | null,
): string | null {
  if (savedId !== null && studios.some((s) => s.id === savedId)) return savedId;
  return (studios.find((s) => s.isOwn) ?? studios[0])?.id ?? null;
}

/** The owner first (when named and not already listed), then the members as given. */
function withOwnerFirst(
  members: TimesheetMember[],
  ownerName: string,
  ownerAvatarUrl: string | null,
): TimesheetMember[] {
  if (ownerName.trim() === "" || members.some((m) => m.id === OWNER_MEMBER_ID)) return members;
  const owner = {
    id: OWNER_MEMBER_ID,
    name: ownerName,
    avatarUrl: ownerAvatarUrl,
    isPending: false,
  };
  return [owner, ...members];
}

/** The own team: active and invited members. */
export function ownTimesheetMembers(team: readonly TeamMember[], studio: TimesheetStudio) {
  const members = team
    .filter((m) => m.status === "active" || m.status === "pending")
    .map((m) => ({
      id: m.id,
      name: trimmed(m.display_name) ?? m.invite_email,
      avatarUrl: resolveMediaUrl(m.avatar_url) ?? null,
      isPending: m.status === "pending",
    }));
  return withOwnerFirst(members, studio.ownerName, studio.ownerAvatarUrl);
}

export function membershipTimesheetMembers(
  records: readonly ServiceRecord[],
  studio: TimesheetStudio,
): TimesheetMember[] {
  const members = records.map((m) => ({
    id: String(m.id),
    name: trimmed(m.display_name) ?? "Team member",
    avatarUrl: resolveMediaUrl(m.avatar_url as string | null | undefined) ?? null,
    isPending: false,
  }));
  return withOwnerFirst(members, studio.ownerName, studio.ownerAvatarUrl);
}

/** Only active members whose access includes the studio calendar may be given a calendar. */
export function calendarAccessReason(member: TeamMember): string | null {
  return normalizeMemberPermissions(member.default_permissions).canManageCalendar === true
    ? null
    : "no calendar access";
}
