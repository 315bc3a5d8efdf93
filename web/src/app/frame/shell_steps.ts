// What the frame does in answer to the things that reach it from outside the area shown: a
// shortcut, a live notice, a gallery the wizard made, the upload queue settling. Each answer is
// a plain value the frame's hooks carry out, so the decisions are read and tested here.
import { bookingClientAvatarUrl, bookingCode, type Booking } from "../../lib";
import type { LocalCollection } from "../../galleries";
import type { NewCollectionResult } from "../../bookings";
import type { AreaId, AreaVisibility, GalleryListScope } from "../lib";
import type { FrameShortcut } from "../palette/frame_shortcuts";
import type { FrameAction } from "./frame_state";

/** What a claimed shortcut asks of the frame; "none" when its condition does not hold. */
export type ShortcutStep =
  | { kind: "toggle-palette" }
  /** The palette closes and the album editor window is brought up. */
  | { kind: "focus-album" }
  | { kind: "go"; target: AreaId }
  | { kind: "frame"; action: FrameAction }
  /** The files panel opens for the gallery shown. */
  | { kind: "pick-files" }
  /** Without a gallery the photos need one first: the wizard makes or picks it. */
  | { kind: "new-gallery-wizard" }
  | { kind: "close-gallery" }
  | { kind: "none" };

export interface ShortcutFacts {
  visibility: Pick<AreaVisibility, "showCollaboration" | "showAlbums">;
  galleryShown: boolean;
  inOwnStudio: boolean;
}

export function shortcutStep(shortcut: FrameShortcut, facts: ShortcutFacts): ShortcutStep {
  switch (shortcut) {
    case "toggle-palette":
      return { kind: "toggle-palette" };
    case "focus-album":
      return { kind: "focus-album" };
    case "go-selections":
      return { kind: "go", target: "selections" };
    case "go-collaboration":
      return facts.visibility.showCollaboration
        ? { kind: "go", target: "collaboration" }
        : { kind: "none" };
    case "go-album":
      return facts.visibility.showAlbums
        ? { kind: "frame", action: { type: "open-album-area" } }
        : { kind: "none" };
    case "add-files":
      if (facts.galleryShown) return { kind: "pick-files" };
      return facts.inOwnStudio ? { kind: "new-gallery-wizard" } : { kind: "none" };
    case "close-gallery":
      return { kind: "close-gallery" };
  }
}

/** Going to Galleries from the sidebar, the palette or the menu counts its new galleries seen. */
export function marksAllGalleriesViewed(target: AreaId): boolean {
  return target === "selections";
}

/** The membership whose gallery list is loaded: undefined for the own studio, null for none. */
export function galleryListSource(scope: GalleryListScope | null): string | null | undefined {
  if (scope === null) return null;
  return scope.kind === "own" ? undefined : scope.membershipId;
}

/** What a client did to a gallery, told live, that changes what the gallery list shows. */
const GALLERY_NOTIFICATION_KINDS: readonly string[] = [
  "selection.submitted",
  "gallery.liked",
  "gallery.downloaded",
];

/** Whether a live notice's detail concerns the galleries, so their list reloads. */
export function liveNoticeTouchesGalleries(detail: unknown): boolean {
  const kind =
    typeof detail === "object" && detail !== null ? (detail as { type?: unknown }).type : null;
  return typeof kind === "string" && GALLERY_NOTIFICATION_KINDS.includes(kind);
}

/** The upload queue just finished: it was not complete on the last look and is now. */
export function uploadsJustSettled(wasComplete: boolean, isComplete: boolean): boolean {
  return isComplete && !wasComplete;
}

export function leaveQuestion(booking: Booking): string {
  const name = booking.title || booking.eventTitle || "";
  return `Leave "${name}"? You will lose access until re-invited.`;
}

export interface CreatedCollectionStep {
  /** Shown in the gallery list at once, before the service lists it. */
  entry: LocalCollection;
  action: FrameAction;
}

/**
 * A gallery the wizard just made opens at once. Its booking is the one picked, else the one the
 * lists know by id; without either the entry is dated now and carries no code or avatar.
 */
export function createdCollectionStep(
  made: NewCollectionResult,
  picked: Booking | null,
  knownBookings: readonly Booking[],
  now: Date,
): CreatedCollectionStep {
  const booking =
    picked ?? knownBookings.find((candidate) => candidate._id === made.bookingId) ?? null;
  return {
    entry: {
      eventId: made.eventId,
      eventTitle: made.eventTitle,
      bookingId: made.bookingId,
      bookingName: made.bookingName || "Booking",
      clientName: made.clientName,
      bookingDate: (booking?.eventDate as string | undefined) ?? now.toISOString(),
      bookingCode: booking ? bookingCode(booking) : null,
      clientAvatarUrl: booking ? bookingClientAvatarUrl(booking) : null,
    },
    action: {
      type: "collection-created",
      gallery: { galleryId: made.eventId, bookingId: made.bookingId, shared: false },
      pending: {
        eventId: made.eventId,
        eventTitle: made.eventTitle,
        bookingName: made.bookingName,
        clientName: made.clientName,
      },
    },
  };
}
