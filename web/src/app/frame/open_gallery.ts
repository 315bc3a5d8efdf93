// The gallery the Galleries area shows, with the booking it belongs to.
export interface OpenGallery {
  galleryId: string;
  bookingId: string | null;
  /** The gallery belongs to a booking shared with the user. */
  shared: boolean;
}
