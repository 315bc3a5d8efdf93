// What the upload flow needs to know of the frame and the galleries it shows. The frame hands
// these in; the flow never reaches into the galleries area or the frame for them.
import type { Booking, User } from "../../lib";

/** The gallery open on screen, with the booking it belongs to. */
export interface UploadGallery {
  galleryId: string;
  bookingId: string | null;
  /** The gallery belongs to a booking shared with the user. */
  shared: boolean;
}

/** The names and state the open gallery's detail reports once it has loaded. */
export interface GalleryNames {
  clientName?: string;
  bookingName?: string;
  eventName?: string;
  selectionStatus?: string;
  intendedForAlbum?: boolean;
}

/** A gallery just created, whose names are known before the service lists it. */
export interface PendingGalleryNames {
  eventId: string;
  eventTitle: string;
  bookingName: string;
  clientName: string;
}

/** What the frame hands the flow, and how the flow tells the frame what to do. */
export interface FrameUploadsInput {
  openGallery: UploadGallery | null;
  pendingCollection: PendingGalleryNames | null;
  /** The area the frame shows: moving to another one outside Galleries folds the panel. */
  area: string;
  /** The frame shows the Galleries area. */
  inGalleries: boolean;
  ownBookings: readonly Booking[];
  sharedBookings: readonly Booking[];
  user: User | null;
  /** Reloads the gallery list and the open gallery. */
  refreshGalleries: () => void;
  refreshBookingLists: () => void;
  /** Opens a gallery in the Galleries area, marked viewed. */
  showGallery: (gallery: UploadGallery) => void;
  /** The gallery the frame holds a delivery for; null when it ended. */
  deliveryGalleryId: string | null;
  /** A delivery was armed for this gallery, or ended (null). */
  onDeliveryChanged: (galleryId: string | null) => void;
}
