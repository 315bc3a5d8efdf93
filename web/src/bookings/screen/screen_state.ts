// What the Bookings screen shows for the user's rights and lists: which scope is on, whether the
// scope tabs, the schedule and "New booking" are offered, the tabs' counts, and the shared
// search's note.
import type { BookingScope } from "./screen_texts";

export interface ScreenRights {
  /** The workspace is a studio the user works in for someone else. */
  inMembership: boolean;
  /** What that studio lets the member do; ignored in the own workspace. */
  studioCanCreateBookings: boolean;
  /** The account may keep bookings of its own (not only ones shared with it). */
  canCreateOwn: boolean;
}

export interface ScreenOffer {
  scope: BookingScope;
  showTabs: boolean;
  showSchedule: boolean;
  mayCreate: boolean;
}

/** A member sees the studio's pipeline only; an account without own bookings the shared ones. */
export function screenOffer(rights: ScreenRights, chosenScope: BookingScope): ScreenOffer {
  const { inMembership, canCreateOwn } = rights;
  const ownWorkspace = canCreateOwn && !inMembership;
  return {
    scope: inMembership ? "own" : canCreateOwn ? chosenScope : "shared",
    showTabs: ownWorkspace,
    showSchedule: ownWorkspace,
    mayCreate: inMembership ? rights.studioCanCreateBookings : canCreateOwn,
  };
}

/** The tabs' counts; none while a list loads with nothing to show yet. */
export function scopeCounts(lists: {
  ownCount: number;
  ownLoading: boolean;
  ownListed: number;
  sharedCount: number;
  sharedLoading: boolean;
  cancelledCount: number | null;
}): Record<BookingScope, number | null> {
  return {
    own: lists.ownLoading && lists.ownListed === 0 ? null : lists.ownCount,
    shared: lists.sharedLoading && lists.sharedCount === 0 ? null : lists.sharedCount,
    cancelled: lists.cancelledCount,
  };
}

/** Beside the search of shared bookings: how many it found, once something is typed. */
export function sharedSearchNote(search: string, hits: number): string | null {
  if (!search.trim()) return null;
  return hits === 0 ? "No matches" : `${hits} found`;
}
