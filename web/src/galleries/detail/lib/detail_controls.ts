// The open gallery's controls that depend on its state: the publish button, the cover entry of
// a tile's menu, the empty grid's wording and the files the client left a note on.
import { normalizeFileName } from "../../../upload";
import { isDeliveryStatus } from "./gallery_view";
import type { GalleryDetail, GalleryView } from "./types";

/** Publish once the edits are in (own galleries only), unpublish once delivered. */
export function publishControl(
  status: string,
  ownGallery: boolean,
): "publish" | "unpublish" | null {
  if (status === "edited" && ownGallery) return "publish";
  return status === "delivered" ? "unpublish" : null;
}

/** A delivered file may become the cover, or shows as it; proofs have no cover entry. */
export function tileCoverAction(
  view: GalleryView,
  status: string,
  fileStorageKey: string | null | undefined,
  coverKey: string | null,
): "view" | "set" | null {
  if (view !== "edited" || !isDeliveryStatus(status)) return null;
  return fileStorageKey === coverKey ? "view" : "set";
}

export function emptyGridText(view: GalleryView): { title: string; description: string } {
  return {
    title:
      view === "edited"
        ? "No edits yet"
        : view === "selected"
          ? "Nothing selected yet"
          : "No photos yet",
    description:
      view === "edited"
        ? "Finished files you deliver show here."
        : "Photos you upload to this gallery show here.",
  };
}

/** The files any client wrote a note on, by their normalised names; blank notes do not count. */
export function notedFileNames(detail: GalleryDetail | null): Set<string> {
  return new Set(
    (detail?.selection_by_email ?? []).flatMap((entry) =>
      (entry.file_notes ?? [])
        .filter((n) => (n.note ?? "").trim() !== "")
        .map((n) => normalizeFileName(n.file_name)),
    ),
  );
}

/** The storage key of the gallery's cover, from the album cover or the older field. */
export function coverStorageKey(detail: GalleryDetail | null): string | null {
  return detail?.album_cover?.storage_key ?? detail?.cover_storage_key ?? null;
}
