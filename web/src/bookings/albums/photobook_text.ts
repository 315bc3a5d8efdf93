// How a booking's photobooks are named and dated, and the photos their preview shows.
import { entityId, type AlbumPhoto, type AlbumSummary, type BookingEvent } from "../../lib";

export function photobookTitle(album: AlbumSummary, events: BookingEvent[]): string {
  const label = album.source_label?.trim();
  if (label) return label;
  const sources = new Set(album.source_event_ids ?? []);
  const titles = events
    .filter((event) => sources.has(entityId(event)))
    .map((event) => event.title?.trim() ?? "")
    .filter((title) => title !== "");
  return titles.length > 0 ? titles.join(" + ") : "Photobook";
}

const usDate = new Intl.DateTimeFormat("en-US", {
  month: "short",
  day: "numeric",
  year: "numeric",
});

/** "Published · Mar 4, 2025", "Published", or "Draft". */
export function photobookState(album: AlbumSummary): string {
  if (!album.published) return "Draft";
  const time = album.published_at ? Date.parse(album.published_at) : NaN;
  return Number.isNaN(time) ? "Published" : `Published · ${usDate.format(new Date(time))}`;
}

export interface AlbumPreviewPhotos {
  photos: AlbumPhoto[];
  cover: AlbumPhoto | null;
}

type PreviewAlbum = {
  photo_order?: unknown;
  cover?: { photo_id?: string | null } | null;
  cover_photo_id?: string | null;
};

/** The album's own order when it has one (ids without a photo skipped), and its cover. */
export function albumPreviewPhotos(album: PreviewAlbum, photos: AlbumPhoto[]): AlbumPreviewPhotos {
  const byId = new Map(photos.map((photo) => [String(photo.id ?? photo.photo_id ?? ""), photo]));
  const order = Array.isArray(album.photo_order) ? (album.photo_order as unknown[]) : [];
  const ordered =
    order.length > 0
      ? order.map((id) => byId.get(String(id))).filter((p): p is AlbumPhoto => p !== undefined)
      : photos;
  const coverId = album.cover?.photo_id ?? album.cover_photo_id ?? null;
  const cover = (coverId ? byId.get(coverId) : undefined) ?? ordered[0] ?? null;
  return { photos: ordered, cover };
}
