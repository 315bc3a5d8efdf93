// The access a studio owner grants a team member, in the two spellings the service sends, and
// the checks and summaries every team screen and the frame share.
import type { ServiceRecord, StudioMembership, User } from "../api";
import { resolveMediaUrl } from "../media_links";

export interface TeamPermissions {
  canUploadSelection?: boolean;
  canUploadEdited?: boolean;
  canViewSelections?: boolean;
  canViewGallery?: boolean;
  canManageEvents?: boolean;
  canCreateBookings?: boolean;
  canCreateExpenses?: boolean;
  canManageCalendar?: boolean;
}

export type PermissionFlag = keyof TeamPermissions;

export type TeamRole = "collaborator" | "viewer";

/** A permission record as it arrives: camelCase, snake_case, or a mix of both. */
export type RawPermissions = Readonly<Record<string, unknown>>;

/** The access record the service puts on a booking shared with the user. */
export interface BookingAccess extends ServiceRecord {
  is_owner?: boolean;
  permissions?: Readonly<Record<string, unknown>> | null;
  /** Empty means every gallery. */
  allowed_event_ids?: string[];
}

export type BookingAccessAction =
  | "upload_selection"
  | "upload_edited"
  | "view_gallery"
  | "view_selections"
  | "manage_events"
  | "manage_members"
  | "publish"
  | "leave";

/** Every checkbox list and summary follows this order. */
export const PERMISSION_LABELS: ReadonlyArray<readonly [PermissionFlag, string]> = [
  ["canUploadSelection", "Upload files for review"],
  ["canUploadEdited", "Upload files for delivery"],
  ["canViewSelections", "Review selections"],
  ["canViewGallery", "View galleries"],
  ["canManageEvents", "Manage galleries"],
  ["canCreateBookings", "Create bookings"],
  ["canCreateExpenses", "Create expenses"],
  ["canManageCalendar", "Access the studio calendar"],
];

export const DEFAULT_INVITE_PERMISSIONS: Readonly<Required<TeamPermissions>> = {
  canUploadSelection: true,
  canUploadEdited: true,
  canViewSelections: true,
  canViewGallery: true,
  canManageEvents: false,
  canCreateBookings: false,
  canCreateExpenses: false,
  canManageCalendar: false,
};

export const BOOKING_ACCESS_PERMISSION_FIELDS: Readonly<
  Record<Exclude<BookingAccessAction, "leave">, string>
> = {
  upload_selection: "can_upload_selection",
  upload_edited: "can_upload_edited",
  view_gallery: "can_view_gallery",
  view_selections: "can_view_selections",
  manage_events: "can_manage_events",
  manage_members: "can_manage_members",
  publish: "can_publish",
};

function snakeCase(flag: PermissionFlag): string {
  return flag.replace(/[A-Z]/g, (letter) => `_${letter.toLowerCase()}`);
}

/**
 * camelCase wins when present and not null, else the snake_case field. An absent flag stays
 * absent: the frame reads a missing `canViewGallery` as allowed, unlike an explicit false.
 */
export function normalizeMemberPermissions(
  raw: RawPermissions | null | undefined,
): TeamPermissions {
  const result: TeamPermissions = {};
  if (!raw) return result;
  for (const [flag] of PERMISSION_LABELS) {
    const camel = raw[flag];
    const value = camel !== undefined && camel !== null ? camel : raw[snakeCase(flag)];
    if (typeof value === "boolean") result[flag] = value;
  }
  return result;
}

export function permissionLabel(flag: string): string {
  return PERMISSION_LABELS.find(([name]) => name === flag)?.[1] ?? flag;
}

export function permissionSummary(
  role: string | null | undefined,
  permissions: RawPermissions | null | undefined,
): string[] {
  const normalized = normalizeMemberPermissions(permissions);
  if (role === "viewer") {
    const labels = [permissionLabel("canViewGallery"), permissionLabel("canViewSelections")];
    if (normalized.canManageCalendar === true) labels.push(permissionLabel("canManageCalendar"));
    return labels;
  }
  return PERMISSION_LABELS.filter(([flag]) => normalized[flag] === true).map(([, label]) => label);
}

/**
 * Only for bookings shared with the user: being the owner does not by itself allow an action,
 * callers treat their own bookings as fully allowed.
 */
export function bookingAccessAllows(
  access: BookingAccess | null | undefined,
  action: BookingAccessAction | string,
): boolean {
  if (!access) return false;
  if (action === "leave") return access.is_owner !== true;
  const fields: Readonly<Record<string, string>> = BOOKING_ACCESS_PERMISSION_FIELDS;
  const field = Object.hasOwn(fields, action) ? fields[action] : undefined;
  if (!field || !access.permissions) return false;
  return access.permissions[field] === true;
}

function trimmed(value: unknown): string | null {
  if (typeof value !== "string") return null;
  const text = value.trim();
  return text === "" ? null : text;
}

export function membershipStudioName(
  membership: Pick<StudioMembership, "studio_name" | "owner_name">,
  fallback = "the studio",
): string {
  return trimmed(membership.studio_name) ?? trimmed(membership.owner_name) ?? fallback;
}

export const OWN_WORKSPACE_ID = "own";

export interface WorkspaceOption {
  id: string;
  name: string;
  ownerName: string | null;
  logoUrl: string | null;
  isOwn: boolean;
  membership?: StudioMembership;
}

export function workspaceOptions(
  user: Pick<User, "studioName" | "name" | "logoUrl" | "avatarUrl">,
  memberships: readonly StudioMembership[],
): WorkspaceOption[] {
  const own: WorkspaceOption = {
    id: OWN_WORKSPACE_ID,
    name: trimmed(user.studioName) ?? trimmed(user.name) ?? "My studio",
    ownerName: trimmed(user.name),
    logoUrl: resolveMediaUrl(user.logoUrl) ?? resolveMediaUrl(user.avatarUrl),
    isOwn: true,
  };
  return [
    own,
    ...memberships.map((membership) => ({
      id: membership.id,
      name: membershipStudioName(membership),
      ownerName: trimmed(membership.owner_name),
      logoUrl: resolveMediaUrl(membership.logo_url),
      isOwn: false,
      membership,
    })),
  ];
}
