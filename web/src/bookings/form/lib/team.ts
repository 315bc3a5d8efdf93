// Who may work a studio event: the pseudo members for the user and another studio's owner, and
// the reason a member cannot be chosen.
import { normalizeMemberPermissions, type TeamMember } from "../../../lib";
import { OWNER_MEMBER_ID, SELF_MEMBER_ID } from "../../lib";

function pseudoMember(
  id: string,
  userId: string | null,
  name: string,
  avatarUrl: string | null,
  canManageCalendar: boolean,
): TeamMember {
  return {
    id,
    invite_email: "",
    display_name: name,
    avatar_url: avatarUrl,
    default_role: "collaborator",
    default_permissions: canManageCalendar ? { canManageCalendar: true } : {},
    all_bookings_access: false,
    status: "active",
    member_user_id: userId,
    invited_at: "",
    accepted_at: null,
  };
}

export function ownerPseudoMember(userId: string, name: string, avatarUrl?: string | null) {
  return pseudoMember(OWNER_MEMBER_ID, userId, name, avatarUrl ?? null, true);
}

export function selfPseudoMember(userId: string | null, name: string, avatarUrl?: string | null) {
  return pseudoMember(SELF_MEMBER_ID, userId, name, avatarUrl ?? null, false);
}

const isPseudo = (id: string) => id === SELF_MEMBER_ID || id === OWNER_MEMBER_ID;

const canManageCalendar = (member: TeamMember) =>
  normalizeMemberPermissions(member.default_permissions).canManageCalendar === true;

/** Why the member cannot work this event, or null. Pseudo members always can. */
export function memberReason(member: TeamMember, assignableIds: string[] | null): string | null {
  if (isPseudo(member.id)) return null;
  if (!canManageCalendar(member)) return "no calendar access";
  if (assignableIds !== null && !assignableIds.includes(member.id))
    return "no access to this calendar";
  return null;
}

export interface TeamInput {
  members: TeamMember[];
  assignableIds: string[] | null;
  self: { userId: string | null; name: string | null; avatarUrl: string | null };
  owner: { user_id: string; name: string; avatar_url?: string | null } | null;
}

/** The members offered: the owner of another studio first, the user, then the active members. */
export function teamOptions({ members, assignableIds, self, owner }: TeamInput): TeamMember[] {
  const active = members.filter((member) => member.status === "active");
  const assignable = (member: TeamMember) => memberReason(member, assignableIds) === null;
  const selfIsMember = active.some(
    (member) => member.member_user_id === self.userId && assignable(member),
  );
  const list: TeamMember[] = [];
  if (
    owner?.name?.trim() &&
    owner.user_id !== self.userId &&
    !active.some((member) => member.member_user_id === owner.user_id)
  ) {
    list.push(ownerPseudoMember(owner.user_id, owner.name, owner.avatar_url));
  }
  if (self.name && !selfIsMember)
    list.push(selfPseudoMember(self.userId, self.name, self.avatarUrl));
  return [...list, ...active];
}

/** The user's own entry: the assignable member that is the user, else the self pseudo member. */
export function ownEntryId(options: TeamMember[], input: TeamInput): string | null {
  const member = options.find(
    (entry) =>
      !isPseudo(entry.id) &&
      entry.member_user_id === input.self.userId &&
      memberReason(entry, input.assignableIds) === null,
  );
  if (member) return member.id;
  return input.self.name ? SELF_MEMBER_ID : null;
}

/** Chosen ids that are no longer assignable active members are dropped (pseudo ids stay). */
export function keepAssignable(
  ids: string[],
  options: TeamMember[],
  assignableIds: string[] | null,
) {
  const ok = new Set(
    options
      .filter((member) => memberReason(member, assignableIds) === null)
      .map((member) => member.id),
  );
  const kept = ids.filter((id) => isPseudo(id) || ok.has(id));
  return kept.length === ids.length ? ids : kept;
}
