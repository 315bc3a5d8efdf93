// Texts of the team screens: addresses, names, access lines and who can still be assigned.
import {
  normalizeMemberPermissions,
  permissionSummary,
  type BookingMember,
  type StudioMembership,
  type TeamMember,
  type TeamPermissions,
} from "../../lib";

/** Something without blanks or "@", one "@", then a dotted domain; the whole text must match. */
export const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export function isValidEmail(address: string): boolean {
  return EMAIL_PATTERN.test(address.trim());
}

export interface BookingGallery {
  _id: string;
  title?: string | null;
}

/** A collaborator's permissions in the camelCase form the editors use. */
export function normalizeBookingMember(member: BookingMember): BookingMember {
  return {
    ...member,
    permissions: normalizeMemberPermissions(member.permissions) as Record<string, boolean>,
  };
}

/** One line: what the collaborator may do on this booking, and in which galleries. */
export function collaboratorAccessSummary(
  member: Pick<BookingMember, "role" | "permissions" | "allowed_event_ids">,
  galleries: readonly BookingGallery[],
): string {
  const parts = permissionSummary(member.role ?? "collaborator", member.permissions ?? {});
  const allowed = member.allowed_event_ids ?? [];
  if (allowed.length > 0) {
    if (galleries.length > 0) {
      const titles = allowed.map((id) => galleries.find((g) => g._id === id)?.title || "Gallery");
      parts.push(`Galleries: ${titles.join(", ")}`);
    } else {
      parts.push(`${allowed.length} ${allowed.length === 1 ? "Collection" : "Collections"}`);
    }
  }
  return parts.join(" · ");
}

/** Active team members without studio-wide access who are not on the booking yet. */
export function assignableMembers(
  team: readonly TeamMember[],
  collaborators: readonly BookingMember[],
): TeamMember[] {
  const assigned = new Set(collaborators.map((c) => c.team_member_id));
  return team.filter(
    (m) => m.status === "active" && m.all_bookings_access !== true && !assigned.has(m.id),
  );
}

export function memberName(member: Pick<TeamMember, "display_name" | "invite_email">): string {
  return member.display_name?.trim() || member.invite_email || "";
}

export function studioDisplayName(membership: StudioMembership): string {
  const studio = typeof membership.studio_name === "string" ? membership.studio_name.trim() : "";
  const owner = typeof membership.owner_name === "string" ? membership.owner_name.trim() : "";
  return studio || owner || "Studio";
}

/** The owner's name under the studio's, only when both are known. */
export function studioOwnerLine(membership: StudioMembership): string | null {
  const studio = typeof membership.studio_name === "string" ? membership.studio_name.trim() : "";
  const owner = typeof membership.owner_name === "string" ? membership.owner_name.trim() : "";
  return studio && owner ? owner : null;
}

export function inviteAccessHint(permissions: TeamPermissions, allBookings: boolean): string {
  if (permissions.canManageCalendar) {
    return allBookings
      ? "Gallery access applies to every booking. Calendar access is studio wide, and you choose which calendars they see."
      : "Gallery access is adjustable per booking. Calendar access is studio wide, and you choose which calendars they see.";
  }
  return allBookings ? "Applies to every booking." : "Adjustable per booking later.";
}

export function defaultAccessLine(member: TeamMember): string {
  const labels = permissionSummary(
    member.default_role ?? "collaborator",
    member.default_permissions ?? {},
  );
  return labels.length > 0 ? labels.join(" · ") : "No default access";
}
