// Which areas of the main window a workspace shows, and where a request for a hidden area lands.
// Every navigation only names an area; the guard below settles where the user ends up.
import { normalizeMemberPermissions, type StudioMembership, type User } from "../../lib";

export type AreaId =
  | "home"
  | "selections"
  | "collaboration"
  | "timesheet"
  | "clients"
  | "money"
  | "expenses"
  | "album"
  | "studio"
  | "ratecard"
  | "scheduling";

/** Where a jump to another area came from, for its return button. */
export type OriginArea = "home" | "selections" | "timesheet";

export interface AreaVisibility {
  inMembership: boolean;
  showHome: boolean;
  showGalleries: boolean;
  showCollaboration: boolean;
  /** People and Money. */
  showStudioCrm: boolean;
  showMoney: boolean;
  showAlbums: boolean;
  showTimesheet: boolean;
  showExpenses: boolean;
}

export type VisibilityFlag = Exclude<keyof AreaVisibility, "inMembership">;

export interface SidebarItem {
  id: AreaId;
  label: string;
  /** Every flag must be on for the entry to show. */
  flags: readonly VisibilityFlag[];
}

export const SIDEBAR_ITEMS: readonly SidebarItem[] = [
  { id: "home", label: "Dashboard", flags: ["showHome"] },
  { id: "selections", label: "Galleries", flags: ["showGalleries"] },
  { id: "collaboration", label: "Bookings", flags: ["showCollaboration"] },
  { id: "timesheet", label: "Timesheet", flags: ["showTimesheet"] },
  { id: "clients", label: "People", flags: ["showStudioCrm"] },
  { id: "money", label: "Money", flags: ["showStudioCrm", "showMoney"] },
  { id: "expenses", label: "Expenses", flags: ["showExpenses"] },
  { id: "album", label: "Photo Album", flags: ["showAlbums"] },
];

export function visibleSidebarItems(visibility: AreaVisibility): SidebarItem[] {
  return SIDEBAR_ITEMS.filter((item) => item.flags.every((flag) => visibility[flag]));
}

export interface VisibilityInput {
  user: Pick<User, "can_create_own_bookings" | "show_shared_tab" | "shared_booking_count">;
  /** The active membership; null in the own studio. */
  membership: StudioMembership | null;
  /** The workspace's right to create bookings on behalf of the active studio. */
  canCreateBookings: boolean;
  /** The shared bookings once their list has loaded; null while it loads. */
  sharedBookingCount: number | null;
}

export function canCreateOwnBookings(user: VisibilityInput["user"]): boolean {
  return user.can_create_own_bookings !== false;
}

function canUseBookings(input: VisibilityInput): boolean {
  const { user } = input;
  if (typeof user.show_shared_tab === "boolean") return user.show_shared_tab;
  const shared = input.sharedBookingCount ?? user.shared_booking_count ?? 0;
  return shared > 0 || canCreateOwnBookings(user);
}

/** An absent `canViewGallery` counts as allowed; only an explicit false takes it away. */
export function membershipShowsGalleries(membership: StudioMembership): boolean {
  const permissions = normalizeMemberPermissions(membership.default_permissions);
  return (
    permissions.canViewGallery !== false ||
    permissions.canViewSelections === true ||
    permissions.canManageEvents === true ||
    permissions.canUploadSelection === true ||
    permissions.canUploadEdited === true
  );
}

export function areaVisibility(input: VisibilityInput): AreaVisibility {
  const { membership } = input;
  const inMembership = membership !== null;
  const showStudioCrm = !inMembership && canCreateOwnBookings(input.user);
  return {
    inMembership,
    showHome: !inMembership,
    showGalleries: membership === null || membershipShowsGalleries(membership),
    showCollaboration: inMembership ? input.canCreateBookings : canUseBookings(input),
    showStudioCrm,
    showMoney: showStudioCrm,
    showAlbums: !inMembership,
    showTimesheet: membership === null || membership.can_use_timesheet === true,
    showExpenses: membership !== null && membership.can_create_expenses === true,
  };
}

/** The area the frame shows for a requested one; the first matching rule decides. */
export function guardArea(
  area: AreaId,
  visibility: AreaVisibility,
  originArea: OriginArea | null,
): AreaId {
  const v = visibility;
  const arrivedFromTimesheet = v.inMembership && originArea === "timesheet";
  switch (area) {
    case "collaboration":
      return v.showCollaboration || arrivedFromTimesheet ? area : "selections";
    case "clients":
    case "money":
      return v.showStudioCrm ? area : "selections";
    case "album":
      return v.showAlbums ? area : "selections";
    case "timesheet":
    case "expenses": {
      const shown = area === "timesheet" ? v.showTimesheet : v.showExpenses;
      if (shown) return area;
      return v.showHome ? "home" : "selections";
    }
    case "selections":
      if (v.showGalleries) return area;
      if (v.showTimesheet) return "timesheet";
      return v.showHome ? "home" : "selections";
    case "home":
      if (v.showHome) return area;
      if (v.showGalleries) return "selections";
      return v.showTimesheet ? "timesheet" : "selections";
    case "studio":
    case "ratecard":
    case "scheduling":
      return v.showHome ? area : "selections";
  }
}

/**
 * What fills the area. Galleries is the last resort of the guard even for a membership that may
 * not see galleries: it then shows an empty state instead of a list it could never load.
 */
export type AreaContent = { kind: "screen"; area: AreaId } | { kind: "no-gallery-access" };

export function areaContent(area: AreaId, visibility: AreaVisibility): AreaContent {
  if (area === "selections" && !visibility.showGalleries) return { kind: "no-gallery-access" };
  return { kind: "screen", area };
}

/** Whose gallery list to load; null sends no gallery request at all. */
export type GalleryListScope = { kind: "own" } | { kind: "membership"; membershipId: string };

export function galleryListScope(
  membership: StudioMembership | null,
  visibility: AreaVisibility,
  switching: boolean,
): GalleryListScope | null {
  if (switching || !visibility.showGalleries) return null;
  return membership ? { kind: "membership", membershipId: membership.id } : { kind: "own" };
}
