// How much of the album a photo is on, and the words the tray says about it.
import type { AlbumDocument, AlbumPhoto } from "../../model";

/** For each photo, the number of spreads it appears on. */
export function spreadCountsByPhoto(doc: Pick<AlbumDocument, "spreads">): Map<string, number> {
  const counts = new Map<string, number>();
  for (const spread of doc.spreads) {
    const ids = new Set(spread.frames.map((frame) => frame.photoId).filter(Boolean) as string[]);
    for (const id of ids) counts.set(id, (counts.get(id) ?? 0) + 1);
  }
  return counts;
}

export const HERO_LABEL = "AI-picked hero shot";

/** "✓" on one spread, "×n" on several, nothing when unused. */
export const usageBadge = (spreads: number) =>
  spreads <= 0 ? null : spreads === 1 ? "✓" : `×${spreads}`;

export function trayPhotoTitle(
  photo: AlbumPhoto,
  spreads: number,
  selected: ReadonlySet<string>,
): string {
  const parts = [photo.file_name];
  if (photo.hero === true) parts.push(HERO_LABEL);
  parts.push(
    spreads === 1
      ? "Used on 1 spread"
      : spreads > 1
        ? `Used on ${spreads} spreads`
        : "Not in the album yet",
  );
  if (spreads <= 0 && !selected.has(photo.photo_id)) parts.push("From the rest of the collection");
  return parts.filter(Boolean).join(" — ");
}

export function trayStatus(unplaced: number): { text: string; title: string } {
  return unplaced > 0
    ? { text: `${unplaced} unplaced`, title: `${unplaced} selected photos aren't in the album yet` }
    : { text: "All placed ✓", title: "Every selected photo is placed" };
}
