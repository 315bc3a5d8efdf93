// The Bookings screen's texts that depend on scope, rights and counts.
import type { Booking } from "../../lib";
import { isSharedRecord } from "../../lib";

export type BookingScope = "own" | "shared" | "cancelled";

export const SCOPE_LABELS: Record<BookingScope, string> = {
  own: "Your bookings",
  shared: "Shared with me",
  cancelled: "Cancelled",
};

export function bookingSearchPlaceholder(inMembership: boolean, scope: BookingScope): string {
  if (inMembership) return "Search studio bookings…";
  if (scope === "shared") return "Search shared bookings…";
  if (scope === "cancelled") return "Search cancelled bookings…";
  return "Search your bookings…";
}

export function activeOwnCount(bookings: Booking[]): number {
  return bookings.filter((b) => b.status !== "cancelled" && b.status !== "declined").length;
}

export function ownCancelledCount(bookings: Booking[]): number {
  return bookings.filter((b) => !isSharedRecord(b)).length;
}

export function screenSubLine(options: {
  inMembership: boolean;
  loading: boolean;
  canCreateOwn: boolean;
  ownCount: number;
  sharedCount: number;
}): string {
  const { inMembership, loading, canCreateOwn, ownCount, sharedCount } = options;
  if (inMembership) return "Studio pipeline";
  if (loading && ownCount === 0 && sharedCount === 0) return "Loading…";
  const parts: string[] = [];
  if (canCreateOwn && ownCount > 0) parts.push(`${ownCount} booking${ownCount === 1 ? "" : "s"}`);
  if (sharedCount > 0) parts.push(`${sharedCount} shared`);
  if (parts.length > 0) return parts.join(" \u00b7 ");
  return canCreateOwn ? "Pipeline \u00b7 schedule" : "Bookings shared with you";
}
