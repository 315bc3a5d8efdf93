// What the upload panel and pill show about the run: the names of where it goes, its type, the
// retry line and the link to the gallery.
import {
  eventGalleryUrl,
  galleryShareUrl,
  normalizeShareLink,
  type Booking,
  type BookingEvent,
} from "../../lib";
import type { ActiveUploadContext, UploadTarget } from "../lib/upload_manager";
import type { UploadQueueItem, UploadType } from "../lib/upload_types";
import { uploadTypeLabel } from "../lib/upload_labels";
import type { GalleryNames } from "./gallery_facts";
import type { DeliveryTarget } from "./upload_plan";
import type { UploadSelection } from "./upload_selection";
import { findBooking } from "./upload_rights";

export interface PanelFacts {
  context: ActiveUploadContext | null;
  uploadTarget: UploadTarget | null;
  engineGalleryUrl: string | null;
  files: readonly UploadQueueItem[];
  preparingStatus: string | null;
  isRetrying: boolean;
  deliveryTarget: DeliveryTarget | null;
  detailMeta: GalleryNames | null;
  selection: UploadSelection;
  storedCollections: readonly BookingEvent[] | null;
  openGallery: { galleryId: string; bookingId: string | null } | null;
  galleryUploadType: UploadType;
  ownBookings: readonly Booking[];
  sharedBookings: readonly Booking[];
}

/** The facts the frame holds; the rest come from the upload state. */
export type FrameFacts = Omit<
  PanelFacts,
  "context" | "uploadTarget" | "engineGalleryUrl" | "files" | "preparingStatus" | "isRetrying"
>;

export interface PanelLabels {
  clientName: string | null;
  bookingName: string | null;
  eventName: string | null;
  typeLabel: string;
  uploadType: UploadType;
  retryStatus: string | null;
  galleryUrl: string | null;
  bookingId: string | null;
}

const first = (...values: (string | null | undefined)[]): string | null =>
  values.find((v) => typeof v === "string" && v.trim() !== "")?.trim() ?? null;

const RETRY_WORDS = ["expired", "Could not", "check connection", "not found"];

function bookingCode(booking: Booking | null | undefined): string | null {
  return first(booking?.booking_code, booking?.bookingCode);
}

export function panelLabels(facts: PanelFacts): PanelLabels {
  const { context, deliveryTarget: target, detailMeta: meta, selection } = facts;
  const stored = selection.selectedBooking;
  const storedTitle = facts.storedCollections?.find(
    (c) => c._id === selection.selectedEventId,
  )?.title;
  const sharedClient = stored?.isShared || stored?.is_shared ? first(stored.client_name) : null;
  const labelType: UploadType = target
    ? "edited"
    : facts.openGallery
      ? facts.galleryUploadType
      : selection.uploadType;
  const types = facts.files.map((f) => f.uploadType);
  const uploadType: UploadType =
    target || types.includes("edited")
      ? "edited"
      : types.includes("selection")
        ? "selection"
        : labelType;
  const status = facts.preparingStatus;
  const retryStatus = facts.isRetrying
    ? status
    : status && RETRY_WORDS.some((word) => status.includes(word))
      ? status
      : null;

  const bookingId = first(
    facts.uploadTarget?.bookingId,
    target?.bookingId,
    stored?._id as string | undefined,
    facts.openGallery?.bookingId,
  );
  const booking =
    findBooking(bookingId, facts.ownBookings, facts.sharedBookings) ??
    (stored?._id === bookingId ? stored : null);
  const galleryId = first(
    facts.uploadTarget?.eventId,
    context?.eventId,
    target?.selectionId,
    selection.selectedEventId,
  );
  const code = bookingCode(booking);
  const galleryUrl =
    code && galleryId
      ? eventGalleryUrl(code, galleryId)
      : facts.engineGalleryUrl
        ? normalizeShareLink(facts.engineGalleryUrl)
        : code
          ? galleryShareUrl(code)
          : null;

  return {
    clientName: first(
      context?.clientName,
      target?.clientName,
      meta?.clientName,
      selection.selectedClient?.name,
      selection.manualClientName,
      sharedClient,
    ),
    bookingName: first(
      context?.bookingName,
      target?.bookingName,
      meta?.bookingName,
      stored?.title,
      stored?.eventTitle,
    ),
    eventName: first(
      context?.eventName,
      target?.eventName,
      meta?.eventName,
      storedTitle,
      selection.manualEventName,
    ),
    typeLabel: uploadTypeLabel(labelType),
    uploadType,
    retryStatus,
    galleryUrl,
    bookingId,
  };
}
