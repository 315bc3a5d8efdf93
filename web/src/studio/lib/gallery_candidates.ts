// What the gallery picker offers: the studio's delivered and edited galleries, and the photos and
// ready videos of one of them.
import type { PortfolioItem, Selection, SelectionFile } from "../../lib";
import { mediaPreviewUrl } from "../../upload";

/** The fields of the frame's gallery groups the picker reads. */
export interface PickerGalleryGroup {
  booking: { name?: string | null };
  events: { id: string; name?: string | null; status?: string | null; total_photos?: number }[];
}

export interface DeliveredGallery {
  eventId: string;
  eventTitle: string;
  bookingName: string;
  photoCount: number;
}

export function deliveredGalleryEvents(groups: readonly PickerGalleryGroup[]): DeliveredGallery[] {
  return groups.flatMap((group) =>
    group.events
      .filter((event) => event.status === "delivered" || event.status === "edited")
      .map((event) => ({
        eventId: event.id,
        eventTitle: event.name || "Untitled",
        bookingName: group.booking.name ?? "",
        photoCount: event.total_photos ?? 0,
      })),
  );
}

export function matchingGalleries(galleries: readonly DeliveredGallery[], search: string) {
  const needle = search.trim().toLowerCase();
  if (!needle) return [...galleries];
  return galleries.filter(
    (g) =>
      g.eventTitle.toLowerCase().includes(needle) || g.bookingName.toLowerCase().includes(needle),
  );
}

export interface PortfolioCandidate {
  key: string;
  fileName: string;
  thumbnailUrl: string;
  item: PortfolioItem;
}

type GalleryFile = SelectionFile & {
  stream_uid?: string | null;
  stream_status?: string | null;
  stream_mp4_url?: string | null;
  stream_mp4_ready?: boolean | null;
  poster_storage_key?: string | null;
  cover_start_seconds?: number | null;
  renditions_version?: number | null;
};

const fresh = { sortOrder: 0, scene: "", caption: "" };

export function portfolioCandidates(gallery: Selection): PortfolioCandidate[] {
  const files = (
    gallery.edited_files?.length ? gallery.edited_files : gallery.files
  ) as GalleryFile[];
  const candidates: PortfolioCandidate[] = [];
  for (const file of files ?? []) {
    if (file.stream_uid) {
      if (file.stream_status !== "ready") continue;
      candidates.push({
        key: file.stream_uid,
        fileName: file.file_name,
        thumbnailUrl: mediaPreviewUrl(
          file.storage_key,
          file.file_name,
          file.poster_storage_key,
          null,
          300,
          85,
          file.stream_uid,
          file.cover_start_seconds,
        ),
        item: {
          mediaType: "video",
          streamUid: file.stream_uid,
          streamMp4Url: file.stream_mp4_url ?? null,
          streamMp4Ready: file.stream_mp4_ready === true,
          posterStorageKey: file.poster_storage_key ?? null,
          ...fresh,
        },
      });
    } else if (file.storage_key) {
      candidates.push({
        key: file.storage_key,
        fileName: file.file_name,
        thumbnailUrl: mediaPreviewUrl(
          file.storage_key,
          file.file_name,
          null,
          null,
          300,
          85,
          null,
          null,
          file.renditions_version,
        ),
        item: { mediaType: "image", storageKey: file.storage_key, ...fresh },
      });
    }
  }
  return candidates;
}

/** The choice after a click: a tile is toggled, a new one only while slots remain. */
export function toggledChoice(chosen: readonly string[], key: string, freeSlots: number): string[] {
  if (chosen.includes(key)) return chosen.filter((k) => k !== key);
  return chosen.length < freeSlots ? [...chosen, key] : [...chosen];
}
