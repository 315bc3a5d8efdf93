// The frame's navigation memory: where a cross-area jump came from and how the user gets back.
import type { Booking } from "../../lib";
import type { AreaId, OriginArea } from "./areas";

/** A booking the screen of `tab` opens when it mounts or sees it. */
export interface ReopenBooking {
  tab: AreaId;
  bookingId: string;
  booking?: Booking;
}

export interface NavigationState {
  area: AreaId;
  originArea: OriginArea | null;
}

export const INITIAL_NAVIGATION: NavigationState = { area: "home", originArea: null };

export function returnLabel(originArea: OriginArea | null): string {
  if (originArea === "timesheet") return "Back to Timesheet";
  if (originArea === "selections") return "Back to Gallery";
  return "Back to Dashboard";
}

export type NavigationSource = "sidebar" | "palette" | "menu";

export interface NavigationPlan {
  state: NavigationState;
  markAllGalleriesViewed: boolean;
  /** Close the open gallery, so Galleries clicked inside a gallery returns to the list. */
  closeOpenGallery: boolean;
}

/** Settings overlays and the notifications drawer always close; the guard settles the area. */
export function planNavigation(
  current: AreaId,
  target: AreaId,
  source: NavigationSource,
): NavigationPlan {
  return {
    state: { area: target, originArea: null },
    markAllGalleriesViewed: target === "selections",
    closeOpenGallery: source === "sidebar" && current === "selections",
  };
}

/** Where the frame lands after the workspace changed under it; the open gallery closes too. */
export function workspaceLanding(inMembership: boolean): NavigationState {
  return { area: inMembership ? "selections" : "home", originArea: null };
}

export interface OpenBookingPlan {
  state: NavigationState;
  reopen: ReopenBooking;
}

export function openBookingFrom(
  origin: OriginArea,
  bookingId: string,
  booking?: Booking,
): OpenBookingPlan {
  const reopen: ReopenBooking = { tab: "collaboration", bookingId };
  if (booking) reopen.booking = booking;
  return { state: { area: "collaboration", originArea: origin }, reopen };
}

export interface GalleryBackPlan {
  state: NavigationState;
  reopen: ReopenBooking | null;
}

/**
 * Leaving an open gallery: the new-collection wizard's return target wins (and is used up),
 * else the origin of the jump (also used up), else the user stays on the gallery list.
 */
export function galleryBack(
  current: NavigationState,
  wizardReturnTarget: ReopenBooking | null,
): GalleryBackPlan {
  if (wizardReturnTarget) {
    return {
      state: { area: wizardReturnTarget.tab, originArea: current.originArea },
      reopen: wizardReturnTarget,
    };
  }
  if (current.originArea)
    return { state: { area: current.originArea, originArea: null }, reopen: null };
  return { state: current, reopen: null };
}

export function backToDashboard(): NavigationState {
  return { area: "home", originArea: null };
}
