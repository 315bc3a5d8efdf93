// Gallery list records for tests: one gallery and one booking group with plain defaults.
import type { GalleryEvent, GalleryGroup } from "./gallery_groups";

export function event(id: string, updated: string | null, extra: Partial<GalleryEvent> = {}) {
  return {
    id,
    name: id,
    total_photos: 0,
    selected_count: 0,
    status: "pending",
    delivered_at: null,
    selection_limit: 0,
    selection_locked: false,
    selection_submitted_at: null,
    updated_at: updated,
    ...extra,
  } satisfies GalleryEvent;
}

export function group(
  id: string,
  events: GalleryEvent[],
  booking: Partial<GalleryGroup["booking"]> = {},
): GalleryGroup {
  return {
    booking: {
      id,
      name: id,
      date: null,
      booking_code: "",
      client_name: null,
      client_avatar_url: null,
      is_shared: false,
      owner_name: null,
      ...booking,
    },
    events,
  };
}
