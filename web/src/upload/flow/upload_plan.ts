// The frame's upload decisions that need no screen: how a batch is routed for its type and the
// user's rights, and the request "start the upload" builds from its overrides, the delivery in
// progress, the open gallery and the stored selection.
import type { BookingEvent, CollectedFile } from "../../lib";
import { splitVideosFromOthers } from "../lib/file_kinds";
import type { UploadRequest } from "../lib/upload_manager";
import type { UploadType } from "../lib/upload_types";
import type { GalleryNames } from "./gallery_facts";
import type { GalleryRights } from "./upload_rights";
import { isManualClientMode, type UploadSelection } from "./upload_selection";

/** What the caller of an upload fixes; open fields fall back to the frame's state. */
export interface UploadOverrides {
  bookingId?: string | null;
  eventId?: string | null;
  clientId?: string | null;
  clientName?: string | null;
  bookingName?: string | null;
  eventName?: string | null;
  uploadType?: UploadType;
  extraInvoiceId?: string | null;
}

/** The gallery into which edited files are being delivered. */
export interface DeliveryTarget {
  selectionId: string;
  bookingId: string;
  clientName: string;
  bookingName: string;
  eventName: string;
  selectedFileNames: ReadonlySet<string>;
  skipReview: boolean;
}

export const NO_VIDEO_RIGHT = "You don't have permission to upload videos on this booking.";
export const NO_UPLOAD_RIGHT = "You don't have permission to upload here";

export type RoutePlan =
  | { kind: "refused"; warning: string }
  | { kind: "nothing"; warning: string | null }
  | {
      kind: "send";
      files: CollectedFile[];
      type: UploadType;
      /** Videos of a review batch: they go as delivered files once the photos are up. */
      videosAfter: CollectedFile[];
      warning: string | null;
    };

const RIGHT_OF_TYPE: Record<UploadType, keyof GalleryRights> = {
  selection: "review",
  edited: "deliver",
  extra: "extra",
};

/** How a batch goes for the type chosen, in a gallery with these rights. */
export function planRoute(
  files: readonly CollectedFile[],
  type: UploadType,
  rights: GalleryRights,
  shared: boolean,
): RoutePlan {
  const { videos, others } = splitVideosFromOthers([...files]);
  let warning: string | null = null;
  const videosRefused = shared && !rights.deliver && videos.length > 0 && type !== "extra";
  if (videosRefused) {
    warning = NO_VIDEO_RIGHT;
    if (others.length === 0) return { kind: "refused", warning };
  }
  if (!rights[RIGHT_OF_TYPE[type]]) return { kind: "refused", warning: NO_UPLOAD_RIGHT };
  if (type !== "selection")
    return { kind: "send", files: [...files], type, videosAfter: [], warning };
  // A review batch: its photos for review, its videos as finals after them (when allowed).
  const videosAfter = rights.deliver ? videos : [];
  if (others.length === 0) {
    return videosAfter.length > 0
      ? { kind: "send", files: videosAfter, type: "edited", videosAfter: [], warning }
      : { kind: "nothing", warning };
  }
  return { kind: "send", files: others, type, videosAfter, warning };
}

/**
 * Whether a queue may be cleared when the delivery review is cancelled: only when every file in
 * it is done. A running upload goes on, and failed files stay for their retry.
 */
export function queueSettled(
  files: readonly { status: string }[],
  preparingStatus: string | null,
): boolean {
  return (
    files.length > 0 && preparingStatus === null && files.every((f) => f.status === "completed")
  );
}

export interface StartContext {
  selection: UploadSelection;
  /** The stored booking's galleries, once loaded. */
  storedCollections: readonly BookingEvent[] | null;
  deliveryTarget: DeliveryTarget | null;
  openGallery: { galleryId: string; bookingId: string | null } | null;
  detailMeta: GalleryNames | null;
  studioName?: string;
  watermarkEnabled: boolean;
}

export const SELECT_GALLERY_FIRST = "Please select a gallery before uploading";

const present = (...values: (string | null | undefined)[]): string | undefined => {
  for (const value of values) {
    const text = value?.trim();
    if (text) return text;
  }
  return undefined;
};

/** The request for the engine, or the refusal when a booking has no gallery to go to. */
export function resolveUploadRequest(
  files: readonly CollectedFile[],
  overrides: UploadOverrides,
  context: StartContext,
): { request: UploadRequest } | { error: string } {
  const { selection, deliveryTarget: target, openGallery, detailMeta } = context;
  const manual = isManualClientMode(selection);
  const type = overrides.uploadType ?? (target ? "edited" : selection.uploadType);
  const bookingId = present(
    overrides.bookingId,
    target?.bookingId,
    openGallery?.bookingId,
    selection.selectedBooking?._id as string | undefined,
  );
  const eventId = present(overrides.eventId, target?.selectionId, selection.selectedEventId);
  const storedTitle = context.storedCollections?.find((c) => c._id === eventId)?.title;
  const eventName = present(overrides.eventName, manual ? selection.manualEventName : storedTitle);
  const bookingName = present(
    overrides.bookingName,
    detailMeta?.bookingName,
    selection.selectedBooking?.title,
    selection.selectedBooking?.eventTitle,
  );
  const clientName = present(
    overrides.clientName,
    manual ? selection.manualClientName : selection.selectedClient?.name,
  );
  const clientId = present(overrides.clientId, selection.selectedClient?._id as string | undefined);
  if (bookingId && !eventId && !eventName) return { error: SELECT_GALLERY_FIRST };
  return {
    request: {
      filePaths: files.map(({ name, path, size }) => ({ name, path, size })),
      clientId,
      clientName,
      bookingId,
      bookingName,
      eventId,
      eventName,
      uploadType: type,
      extraInvoiceId: present(overrides.extraInvoiceId),
      studioName: context.studioName,
      watermarkEnabled: context.watermarkEnabled,
      showNobraLogo: false,
    },
  };
}
