// Whether the client sees the album as it is now: the published layout's signature against the
// current document's, and what the share control shows for it.
import type { AlbumPublishState } from "../../../lib";
import { albumDocumentToServer, type AlbumDocument } from "../../model";

export const SIGNATURE_DELAY_MS = 400;

/** The parts of the album the client sees, as the service stores them, in one text. */
export function publishedSignature(doc: AlbumDocument): string {
  // A fixed clock: the generation time is not part of what the client sees.
  const { album } = albumDocumentToServer(doc, () => new Date(0));
  return JSON.stringify([
    album.cover ?? null,
    album.back_cover ?? null,
    album.spreads ?? [],
    album.album_size ?? null,
    album.spacing ?? null,
    album.spacing_in ?? null,
    album.spine_gap_in ?? null,
    album.spine_width_in ?? null,
  ]);
}

export interface ShareSnapshot {
  publish: AlbumPublishState | null;
  publishedSignature: string | null;
  currentSignature: string | null;
}

export function hasUnpublishedChanges({
  publish,
  publishedSignature,
  currentSignature,
}: ShareSnapshot): boolean {
  if (!publish?.published) return false;
  if (publishedSignature !== null && currentSignature !== null) {
    return publishedSignature !== currentSignature;
  }
  return publish.has_unpublished_changes;
}

export type ShareStatus = "update-available" | "live" | "not-shared";

export interface ShareView {
  isPublished: boolean;
  hasUnpublishedChanges: boolean;
  revision: number;
}

export function shareStatus(view: ShareView): ShareStatus {
  if (!view.isPublished) return "not-shared";
  return view.hasUnpublishedChanges ? "update-available" : "live";
}

export function statusText(view: ShareView): string {
  switch (shareStatus(view)) {
    case "update-available":
      return "Update available";
    case "live":
      return view.revision ? `Live · v${view.revision}` : "Live";
    default:
      return "Not shared";
  }
}

export const shareView = (snapshot: ShareSnapshot): ShareView => ({
  isPublished: Boolean(snapshot.publish?.published),
  hasUnpublishedChanges: hasUnpublishedChanges(snapshot),
  revision: snapshot.publish?.revision ?? 0,
});

/** Only web links are opened or played: never a local file or a script. */
export function isWebLink(url: string | null | undefined): url is string {
  if (!url) return false;
  try {
    const { protocol } = new URL(url);
    return protocol === "https:" || protocol === "http:";
  } catch {
    return false;
  }
}
