// Saved versions of an album: how a version is named and described, and the document a restore
// loads — with every photo the version placed, so that no frame of it renders blank.
import { formatSavedAgo, type AlbumVersion } from "../../../lib";
import { albumDocumentFromGeneration, type AlbumDocument } from "../../model";

export function versionTitle(version: Pick<AlbumVersion, "label" | "reason">): string {
  if (version.label) return version.label;
  if (version.reason === "before_regenerate") return "Before regenerate";
  if (version.reason === "before_restore") return "Before restoring a version";
  return "Saved version";
}

/** "<date> · <time> · <n> spreads · <m> photos". */
export function versionLine(version: AlbumVersion, now = Date.now()): string {
  const at = new Date(version.created_at);
  const spreads = version.spread_count ?? 0;
  const photos = version.photo_count ?? 0;
  const time = at.toLocaleTimeString(undefined, { hour: "numeric", minute: "2-digit" });
  return [
    formatSavedAgo(at.getTime(), now),
    time,
    `${spreads} ${spreads === 1 ? "spread" : "spreads"}`,
    `${photos} ${photos === 1 ? "photo" : "photos"}`,
  ].join(" · ");
}

type Slots = { slots?: { photo_id?: unknown }[] };

/** Every photo id on the version's covers and page slots. */
export function versionPhotoIds(album: Record<string, unknown> | undefined): string[] {
  if (!album) return [];
  const ids: unknown[] = [];
  for (const cover of [album.cover, album.back_cover] as ({ photo_id?: unknown } | undefined)[]) {
    ids.push(cover?.photo_id);
  }
  for (const spread of (album.spreads as { left?: Slots; right?: Slots }[] | undefined) ?? []) {
    for (const page of [spread.left, spread.right]) {
      for (const slot of page?.slots ?? []) ids.push(slot.photo_id);
    }
  }
  return ids.filter((id): id is string => typeof id === "string" && id !== "");
}

/** The editor document of a version read one by one, over the current document's photos. */
export function versionDocument(current: AlbumDocument, version: AlbumVersion): AlbumDocument {
  if (!version.album) throw new Error("Couldn't restore that version");
  const selected = [...current.selectedPhotoIds];
  for (const id of versionPhotoIds(version.album as unknown as Record<string, unknown>)) {
    if (!selected.includes(id)) selected.push(id);
  }
  const doc = albumDocumentFromGeneration({
    sessionId: current.sessionId,
    bookingId: current.bookingId,
    albumId: current.albumId,
    clientName: current.clientName,
    response: { album: version.album, photos: [] },
    pickerPhotos: current.photos as unknown as Record<string, unknown>[],
    selectedPhotoIds: selected,
    preferSpreads: true,
  });
  return { ...doc, title: current.title };
}
