// The upload flow's choices that need no screen and no service: where a delivery goes and under
// which names, what the confirmation starts, which type dialog a batch gets, and what "Done" does.
import type { BookingEvent, CollectedFile, Selection } from "../../lib";
import { isVideoFile } from "../lib/file_kinds";
import {
  clientSelectedFileNames,
  isSelectionOpenOrEdited,
  isSelectionSubmitted,
  needsSelectionUploadCheck,
} from "../lib/selection_facts";
import type { UploadType } from "../lib/upload_types";
import type { PendingConfirm, TypeChoice } from "./flow_state";
import type { GalleryNames, PendingGalleryNames, UploadGallery } from "./gallery_facts";
import type { DeliveryTarget, UploadOverrides } from "./upload_plan";
import type { GalleryRights } from "./upload_rights";
import type { UploadSelection } from "./upload_selection";

/** The first value with text in it, trimmed; "" when none has. */
export const firstText = (...values: (string | null | undefined)[]) =>
  values.find((v) => typeof v === "string" && v.trim() !== "")?.trim() ?? "";

/** Names to use for a gallery the service may not return yet. */
export interface GalleryContext {
  bookingId?: string | null;
  clientName?: string;
  bookingName?: string;
  eventName?: string;
}

/** A gallery's names: a gallery just created knows its own, else the open detail's. */
export function galleryContextFor(
  galleryId: string,
  pending: PendingGalleryNames | null,
  openGallery: UploadGallery | null,
  meta: GalleryNames | null,
): GalleryContext {
  const created = pending?.eventId === galleryId ? pending : null;
  return {
    bookingId: openGallery?.bookingId ?? null,
    eventName: created?.eventTitle || meta?.eventName || "Untitled",
    bookingName: created?.bookingName || meta?.bookingName,
    clientName: created?.clientName || meta?.clientName,
  };
}

/** Finals into the delivery's gallery, under its names. */
export function deliveryOverrides(target: DeliveryTarget): UploadOverrides {
  return {
    bookingId: target.bookingId,
    eventId: target.selectionId,
    uploadType: "edited",
    clientName: target.clientName,
    bookingName: target.bookingName,
    eventName: target.eventName,
  };
}

/** A gallery is named that neither is open nor belongs to the stored booking. */
export function isUnknownGallery(
  galleryId: string,
  openGalleryId: string | undefined,
  collections: readonly BookingEvent[] | null,
): boolean {
  return (
    galleryId !== openGalleryId &&
    collections !== null &&
    !collections.some((c) => c._id === galleryId)
  );
}

export interface ReviewNames {
  context?: GalleryContext;
  meta: GalleryNames | null;
  stored: UploadSelection;
  /** The gallery's title in the stored booking's list. */
  listedTitle?: string;
}

/** The delivery a review checks files for: names from the caller, the detail, the gallery, the store. */
export function reviewTarget(
  galleryId: string,
  bookingId: string,
  gallery: Selection,
  { context, meta, stored, listedTitle }: ReviewNames,
): DeliveryTarget {
  return {
    selectionId: galleryId,
    bookingId,
    clientName: firstText(
      context?.clientName,
      meta?.clientName,
      gallery.client_name,
      stored.selectedClient?.name,
      stored.manualClientName,
    ),
    bookingName: firstText(
      context?.bookingName,
      meta?.bookingName,
      gallery.booking_name,
      stored.selectedBooking?.title,
      stored.selectedBooking?.eventTitle,
    ),
    eventName:
      firstText(context?.eventName, listedTitle, gallery.event_title, meta?.eventName) ||
      "Untitled",
    selectedFileNames: new Set(clientSelectedFileNames(gallery)),
    skipReview: false,
  };
}

/** The detail's deliver button: the gallery as loaded names the delivery. */
export function openedDeliveryTarget(
  galleryId: string,
  bookingId: string,
  gallery: Selection,
): DeliveryTarget {
  return {
    selectionId: galleryId,
    bookingId,
    clientName: gallery.client_name || "",
    bookingName: gallery.booking_name || "",
    eventName: gallery.event_title || "Untitled",
    selectedFileNames: new Set(clientSelectedFileNames(gallery)),
    skipReview: !needsSelectionUploadCheck(gallery),
  };
}

export interface ConfirmFacts {
  selection: UploadSelection;
  openGallery: UploadGallery | null;
  storedCollections: readonly BookingEvent[] | null;
}

/**
 * What a confirmed batch does: the gallery a delivery of photos is reviewed for first, or null
 * when it starts at once.
 */
export function reviewBeforeStart(
  pending: PendingConfirm,
  { selection, openGallery, storedCollections }: ConfirmFacts,
): string | null {
  const type = pending.type ?? selection.uploadType;
  const galleryId = firstText(
    pending.overrides.eventId,
    openGallery?.galleryId,
    selection.selectedEventId,
    storedCollections?.[0]?._id,
  );
  const bookingId = firstText(
    pending.overrides.bookingId,
    openGallery?.bookingId,
    selection.selectedBooking?._id as string | undefined,
  );
  const photos = pending.files.some((f) => !isVideoFile(f.name));
  return type === "edited" && photos && galleryId && bookingId ? galleryId : null;
}

export interface GalleryStatus {
  /** The status the open detail reported, if it has. */
  reported?: string;
  /** The status to go by: the reported one, else the one loaded from the service. */
  status?: string;
  /** When the client submitted, known only when the status was loaded. */
  submittedAt: string | null;
}

/** The type dialog a batch gets in a gallery with these rights, or null when it goes for review. */
export function typeChoiceFor(
  files: CollectedFile[],
  bookingId: string,
  rights: GalleryRights,
  { reported, status, submittedAt }: GalleryStatus,
): TypeChoice | null {
  const mayReview = rights.review && isSelectionOpenOrEdited(status);
  if (!mayReview && !rights.deliver && !rights.extra) return null;
  return {
    files,
    bookingId,
    defaultUploadType: isSelectionSubmitted(status ?? "new", submittedAt) ? "edited" : undefined,
    canReview: rights.review && isSelectionOpenOrEdited(reported ?? status),
  };
}

export type AfterDone = "clear" | "refresh-open-gallery" | "open-uploaded-gallery";

/** "Done" on a finished run: go to the gallery it went to, unless it is open or was opened. */
export function afterDone(
  targetGalleryId: string | null | undefined,
  openGalleryId: string | undefined,
  finishedOpened: boolean,
): AfterDone {
  if (!targetGalleryId || finishedOpened) return "clear";
  return openGalleryId === targetGalleryId ? "refresh-open-gallery" : "open-uploaded-gallery";
}

/** The queue held files sent for review (a file without a type went as the gallery's type). */
export function queueWasReview(
  files: readonly { uploadType?: UploadType }[],
  galleryUploadType: UploadType,
): boolean {
  return files.some(
    (f) => f.uploadType === "selection" || (!f.uploadType && galleryUploadType === "selection"),
  );
}
