// What the upload flow needs to know of the galleries the frame shows. The frame hands these in;
// the flow never reaches into the galleries area or the frame for them.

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
