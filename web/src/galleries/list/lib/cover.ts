// A gallery card's cover: which gallery of the group gives it, the image address and where the
// picture is anchored when it is cropped.
import { mediaPreviewUrl, resizedImageUrl } from "../../../upload";
import type { GalleryEvent, GalleryGroup } from "../../lib/gallery_groups";

export interface CoverFile {
  storageKey: string;
  fileName: string;
  posterKey: string | null;
  focalX: number | null;
  focalY: number | null;
}

export function eventCoverFile(event: GalleryEvent | null | undefined): CoverFile | null {
  const cover = event?.album_cover;
  if (!cover?.storage_key) return null;
  return {
    storageKey: cover.storage_key,
    fileName: cover.file_name || "cover.jpg",
    posterKey: cover.poster_storage_key ?? null,
    focalX: cover.focal_x ?? null,
    focalY: cover.focal_y ?? null,
  };
}

/** The card-sized cover: the file's preview at width 400, else the resized stored image. */
export function coverThumbUrl(cover: CoverFile): string {
  const preview = mediaPreviewUrl(cover.storageKey, cover.fileName, cover.posterKey);
  if (preview.includes("width=300")) return preview.replace("width=300", "width=400");
  return preview || resizedImageUrl(cover.storageKey, 400);
}

export function coverObjectPosition(cover: CoverFile): string | undefined {
  if (cover.focalX === null || cover.focalY === null) return undefined;
  return `${cover.focalX * 100}% ${cover.focalY * 100}%`;
}

export interface GalleryCardItem {
  booking: GalleryGroup["booking"];
  events: GalleryEvent[];
  primaryEvent: GalleryEvent;
  coverEvent: GalleryEvent;
  hasUnviewed: boolean;
}

/** The card of a group: galleries by their order, the first as primary, the first cover. */
export function galleryCardItem(
  group: GalleryGroup,
  isEventUnviewed: (id: string, status: string) => boolean,
): GalleryCardItem | null {
  const events = [...group.events].sort((a, b) => (a.sort_order ?? 0) - (b.sort_order ?? 0));
  const primaryEvent = events[0];
  if (!primaryEvent) return null;
  return {
    booking: group.booking,
    events,
    primaryEvent,
    coverEvent: events.find((e) => eventCoverFile(e) !== null) ?? primaryEvent,
    hasUnviewed: events.some((e) => isEventUnviewed(e.id, e.status)),
  };
}
