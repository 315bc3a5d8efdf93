// The photobook setup tour's id, and when it opens by itself.
export const ALBUM_SETUP_TOUR_ID = "album-setup-v2";

/** The setup tour opens on its own only on a first, empty, unfiltered library. */
export function shouldOfferSetupTour(s: {
  active: boolean;
  loading: boolean;
  error: string | null;
  creating: boolean;
  albumCount: number;
  filtered: boolean;
}): boolean {
  return s.active && !s.loading && !s.error && !s.creating && s.albumCount === 0 && !s.filtered;
}
