// Where opening a notification leads: a pure reading of its kind and targets, which the frame
// carries out.
import type { AlbumFocusTarget } from "../../lib";
import {
  notificationBookingId,
  notificationHref,
  notificationMeta,
  notificationType,
  textField,
  type Notification,
} from "./notification_record";

export type OpenPlan =
  | { kind: "album"; albumId: string; focus: AlbumFocusTarget }
  | { kind: "album-moments"; bookingId: string }
  | {
      kind: "gallery";
      galleryId: string;
      bookingId: string | null;
      /** Open the activity, highlighting this file when named. */
      activity: { fileName: string | null } | null;
      notes: boolean;
    }
  | { kind: "money"; bookingId: string | null }
  | { kind: "lead"; leadId: string | null }
  | { kind: "booking"; bookingId: string | null };

const ALBUM_FEEDBACK = new Set(["album.commented", "album.approved", "album.changes_requested"]);

function notesCount(value: unknown): number {
  if (typeof value === "number") return value;
  if (typeof value === "string" && value.trim() !== "") return Number(value);
  return 0;
}

export function notificationOpenPlan(n: Notification): OpenPlan {
  const type = notificationType(n);
  const meta = notificationMeta(n);
  const href = notificationHref(n);
  const albumId = textField(meta.albumId);
  if (ALBUM_FEEDBACK.has(type) && albumId) {
    const focus: AlbumFocusTarget = { albumId, openFeedback: true };
    const spreadKey = textField(meta.spreadKey);
    const commentId = textField(meta.commentId);
    if (spreadKey) focus.spreadKey = spreadKey;
    if (commentId) focus.commentId = commentId;
    return { kind: "album", albumId, focus };
  }
  const directBooking = textField(n.bookingId);
  if (type === "album.moments_submitted" && directBooking) {
    return { kind: "album-moments", bookingId: directBooking };
  }

  const tab =
    textField(href.tab) ?? (type === "selection.submitted" ? "selections" : "collaboration");
  const bookingId = notificationBookingId(n);
  const galleryId = textField(n.eventId) ?? textField(href.eventId);

  if (tab === "selections" && galleryId) {
    const wantsActivity = type === "gallery.downloaded" || type === "gallery.liked";
    const names = Array.isArray(meta.fileNames) ? meta.fileNames : [];
    const firstName = names.find((name): name is string => typeof name === "string") ?? null;
    return {
      kind: "gallery",
      galleryId,
      bookingId,
      activity: wantsActivity ? { fileName: textField(meta.fileName) ?? firstName } : null,
      notes: !wantsActivity && notesCount(meta.notesCount) > 0,
    };
  }
  if (tab === "money" || type === "payment.received") return { kind: "money", bookingId };
  if (tab === "clients" || type.startsWith("lead.")) {
    const leadId =
      textField(href.leadId) ??
      textField(meta.leadId) ??
      (n.entityType === "lead" ? textField(n.entityId) : null);
    return { kind: "lead", leadId };
  }
  return { kind: "booking", bookingId };
}
