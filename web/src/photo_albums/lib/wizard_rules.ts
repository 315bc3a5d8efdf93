// The wizard's rules: the photo count field and its hint, custom sides, the suggested count,
// and how bookings are searched, grouped, labelled and whether an album may be made from them.
import { bookingClientName, bookingCode, bookingTitle, ownerName, type Booking } from "../../lib";
import { MAX_ALBUM_PHOTOS, pagesNeededForPhotos, photoCapacityForPages } from "../../albums";
import { MAX_CUSTOM_SIDE_IN, MIN_CUSTOM_SIDE_IN } from "./setup";

export const ALBUM_WIZARD_STEPS = [
  { step: 1, title: "Booking" },
  { step: 2, title: "Collections" },
  { step: 3, title: "Size & pages" },
  { step: 4, title: "Select photos" },
] as const;

export interface PhotoCountInput {
  /** The whole number typed, or null for a blank field. */
  value: number | null;
  invalid: boolean;
}

export function parsePhotoCount(text: string): PhotoCountInput {
  if (text.trim() === "") return { value: null, invalid: false };
  const value = Math.round(Number(text));
  const invalid = !Number.isFinite(value) || value < 1 || value > MAX_ALBUM_PHOTOS;
  return { value: invalid ? null : value, invalid };
}

/** The pages a count needs when the page limit cannot hold it, else null. */
export function pagesShortFor(count: number | null, maxPages: number): number | null {
  if (count === null || count <= photoCapacityForPages(maxPages)) return null;
  return pagesNeededForPhotos(count);
}

const photos = (n: number) => `${n} edited photo${n === 1 ? "" : "s"}`;

export interface PhotoCountHintArgs {
  input: PhotoCountInput;
  maxPages: number;
  /** Edited photos in the chosen collections; null when not known. */
  collectionTotal: number | null;
  clientPicks: number | null;
}

export function photoCountHint({
  input,
  maxPages,
  collectionTotal,
  clientPicks,
}: PhotoCountHintArgs): string {
  if (input.invalid) return `Enter a number from 1 to ${MAX_ALBUM_PHOTOS}.`;
  const n = input.value;
  if (n !== null) {
    const pages = pagesShortFor(n, maxPages);
    if (pages !== null) return `${n} photos need at least ${pages} pages.`;
    if (collectionTotal !== null && n > collectionTotal) {
      return `These collections have ${photos(collectionTotal)}. Upload more to fill ${n}.`;
    }
    if (clientPicks !== null && n === clientPicks) {
      return `Your client picked ${n} photos. All of them go in.`;
    }
    return `You or your client pick up to ${n} photos, and all of them are placed.`;
  }
  if (collectionTotal === 0) {
    return "No edited photos in these collections yet. Upload edits before generating.";
  }
  if (collectionTotal !== null) {
    return `Leave blank and the AI picks the best of the ${collectionTotal} edited photos for the pages.`;
  }
  return "Leave blank and the AI picks the best photos for the pages.";
}

/** What a keystroke in a custom side leaves: capped at the largest side, unreadable is smallest. */
export function typedCustomSide(text: string): number {
  const value = Number(text);
  if (text.trim() === "" || !Number.isFinite(value)) return MIN_CUSTOM_SIDE_IN;
  return Math.min(MAX_CUSTOM_SIDE_IN, value);
}

/** A side once the field is left: within the allowed range, in half inches. */
export function clampCustomSide(value: number): number {
  const half = Math.round(value * 2) / 2;
  return Math.min(MAX_CUSTOM_SIDE_IN, Math.max(MIN_CUSTOM_SIDE_IN, half));
}

/** The edited photos of the chosen collections; null when any count is missing. */
export function collectionPhotoTotal(counts: readonly (number | undefined)[]): number | null {
  if (counts.length === 0 || counts.some((c) => typeof c !== "number")) return null;
  return (counts as number[]).reduce((sum, c) => sum + c, 0);
}

export function suggestedPhotoCount(args: {
  seedCount: number | null;
  clientPicks: number | null;
  collectionTotal: number | null;
  maxPages: number;
}): number | null {
  if (args.seedCount) return args.seedCount;
  if (args.clientPicks) return args.clientPicks;
  if (!args.collectionTotal) return null;
  const ceiling = Math.min(MAX_ALBUM_PHOTOS, photoCapacityForPages(args.maxPages));
  return Math.max(1, Math.min(ceiling, Math.round(args.collectionTotal / 2)));
}

export type BookingGroup = "own" | "shared" | "standalone";

export const BOOKING_GROUP_LABELS: Record<BookingGroup, string> = {
  own: "Your bookings",
  shared: "Shared with you",
  standalone: "No booking",
};

/** A booking as the wizard lists it: own, shared with the user, or a standalone collection. */
export type WizardBooking = Booking & { isStandalone?: boolean };

export const bookingIdOf = (booking: Booking) => String(booking._id ?? booking.id ?? "");

export function bookingGroupOf(booking: WizardBooking): BookingGroup {
  if (booking.isStandalone) return "standalone";
  if (booking.isShared || booking.is_shared) return "shared";
  return "own";
}

export function bookingMatchesSearch(booking: WizardBooking, query: string): boolean {
  const q = query.trim().toLowerCase();
  if (q === "") return true;
  return [
    bookingClientName(booking),
    typeof booking.title === "string" ? booking.title : null,
    booking.booking_code,
    booking.bookingCode,
    ownerName(booking),
  ].some((part) => typeof part === "string" && part.toLowerCase().includes(q));
}

const UPLOAD_PERMISSIONS = ["can_upload", "can_upload_edited", "can_upload_selection"];

export function canBuildAlbumFromBooking(booking: WizardBooking): boolean {
  if (bookingGroupOf(booking) !== "shared") return true;
  const access = booking.access as Record<string, unknown> | undefined;
  if (!access) return true;
  if (access.is_owner === true) return true;
  const permissions = (access.permissions ?? access) as Record<string, unknown>;
  return UPLOAD_PERMISSIONS.some((p) => permissions[p] === true || access[p] === true);
}

export function bookingLabel(booking: WizardBooking): string {
  const parts = [bookingClientName(booking), bookingTitle(booking)].filter(Boolean);
  return [...new Set(parts)].join(" — ");
}

export function bookingDetailLine(booking: WizardBooking): string {
  const group = bookingGroupOf(booking);
  const owner = group === "shared" ? ownerName(booking) : null;
  const parts = [
    group === "standalone" ? "Collection · no booking" : null,
    owner ? `From ${owner}` : null,
    group === "standalone" ? null : bookingCode(booking),
    group === "shared" && !canBuildAlbumFromBooking(booking) ? "View only" : null,
  ];
  return parts.filter(Boolean).join(" · ");
}

/** Own bookings, then shared ones not already listed, then standalone collections not listed. */
export function wizardBookings(
  own: readonly Booking[],
  shared: readonly Booking[],
  standalone: readonly Booking[],
): WizardBooking[] {
  const seen = new Set(own.map(bookingIdOf));
  const out: WizardBooking[] = [...own];
  for (const b of shared) {
    if (seen.has(bookingIdOf(b))) continue;
    seen.add(bookingIdOf(b));
    out.push({ ...b, isShared: true });
  }
  for (const b of standalone) {
    if (seen.has(bookingIdOf(b))) continue;
    seen.add(bookingIdOf(b));
    out.push({ ...b, isStandalone: true });
  }
  return out;
}
