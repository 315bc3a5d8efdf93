// The studio an invoice is issued by: the booking's own studio when another studio shared it,
// else the signed-in user's.
import type { Booking, User } from "../../../lib";

export interface StudioIdentity {
  studioName: string;
  studioLocation: string | null;
  studioEmail: string | null;
  studioLogoUrl: string | null;
}

/** The text trimmed, or null when it is not a non-blank text. */
export const trimmed = (value: unknown) =>
  typeof value === "string" && value.trim() !== "" ? value.trim() : null;

/** Another studio's booking prints that studio; the user's own bookings print the user's. */
export function invoiceStudioIdentity(booking: Booking, user: User): StudioIdentity {
  const studio = (booking.studio ?? null) as Record<string, unknown> | null;
  const otherStudio =
    typeof booking.userId === "string" &&
    typeof user._id === "string" &&
    booking.userId !== user._id &&
    trimmed(studio?.name) !== null;
  if (otherStudio) {
    return {
      studioName: trimmed(studio?.name) as string,
      studioLocation: trimmed(studio?.location),
      studioEmail: trimmed(studio?.email),
      studioLogoUrl: trimmed(studio?.logo_url),
    };
  }
  return {
    studioName: trimmed(user.studioName) ?? trimmed(user.name) ?? "Your photographer",
    studioLocation: trimmed(user.location),
    studioEmail: trimmed(user.email),
    studioLogoUrl: trimmed(user.logoUrl),
  };
}
