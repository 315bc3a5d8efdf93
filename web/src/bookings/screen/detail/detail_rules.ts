// Who is looking at a booking and what its detail pane may show them.
import type { Booking } from "../../../lib";
import { isSharedRecord } from "../../../lib";
import { isCancelledStatus } from "../../lib";

type Permissions = Record<string, unknown>;

function permissionsOf(booking: Booking): Permissions {
  const access = booking.access as { permissions?: unknown } | undefined;
  const permissions = access?.permissions;
  return typeof permissions === "object" && permissions !== null
    ? (permissions as Permissions)
    : {};
}

export function isBookingOwner(booking: Booking): boolean {
  const flag = booking.access?.is_owner;
  return flag === true || (!isSharedRecord(booking) && flag !== false);
}

const COLLABORATOR_RIGHTS = [
  "can_view_gallery",
  "can_view_selections",
  "can_manage_events",
  "can_upload",
];

export function hasCollaboratorAccess(booking: Booking): boolean {
  if (isBookingOwner(booking) || isCancelledStatus(booking.status)) return false;
  const permissions = permissionsOf(booking);
  return COLLABORATOR_RIGHTS.some((right) => permissions[right] === true);
}

export function canOpenSharedGallery(booking: Booking): boolean {
  return permissionsOf(booking).can_view_gallery !== false;
}

/** The collections a collaborator was given; empty means all of them. */
export function allowedEventIds(booking: Booking): string[] {
  const ids = (booking.access as { allowed_event_ids?: unknown } | undefined)?.allowed_event_ids;
  return Array.isArray(ids) ? ids.filter((id): id is string => typeof id === "string") : [];
}
