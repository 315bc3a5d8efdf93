// Pages that hold no photo yet, and how to describe the photos proposed for them.
import { isCoverSpread, type AlbumDocument, type AlbumSpread, type PageSide } from "../model";
import {
  isDetailShot,
  photoAspectRatio,
  photoImportance,
  sortPhotosChronologically,
  spreadPhotoIds,
  type LayoutPhoto,
} from "./photo_measures";

/** The page sides of a page spread on which no frame holds a photo of the document. */
export function emptyPageSides(
  doc: Pick<AlbumDocument, "photos">,
  spread: AlbumSpread,
): PageSide[] {
  if (isCoverSpread(spread)) return [];
  const known = new Set(doc.photos.map((photo) => photo.photo_id));
  const filled = new Set<PageSide>();
  for (const frame of spread.frames) {
    if (frame.photoId && known.has(frame.photoId)) {
      filled.add(frame.pageSide === "right" ? "right" : "left");
    }
  }
  return (["left", "right"] as const).filter((side) => !filled.has(side));
}

const isPortrait = (photo: LayoutPhoto) => photoAspectRatio(photo) < 0.95;
const counted = (count: number, word: string) => `${count} ${word}${count === 1 ? "" : "s"}`;

export function describePhotoShapes(
  photos: readonly LayoutPhoto[],
  mode: "page" | "spread" = "spread",
): string {
  const portraits = photos.filter(isPortrait).length;
  if (photos.length === 1) {
    if (mode === "page") return portraits ? "one portrait" : "one landscape";
    return portraits ? "one portrait on its own page" : "one landscape across the whole spread";
  }
  if (photos.length === 2) {
    if (portraits === 2) return "2 portraits, one on each page";
    if (portraits === 0) return "2 landscapes facing each other";
    return "a portrait facing a landscape";
  }
  const landscapes = photos.length - portraits;
  const parts = [
    ...(portraits ? [counted(portraits, "portrait")] : []),
    ...(landscapes ? [counted(landscapes, "landscape")] : []),
  ];
  return `${parts.join(" and ")}, split across both pages`;
}

export type EmptySpreadProposal =
  | { kind: "none" }
  | { kind: "relayout"; photoCount: number }
  | { kind: "borrow"; fromSpreadId: string; fromSpreadNumber: number; photoCount: number }
  | {
      kind: "photos";
      photoIds: string[];
      shape: string;
      moment: string | null;
      why: "between_neighbours" | "same_scene" | "strongest_unplaced";
    };

const sceneKey = (photo: LayoutPhoto | undefined) =>
  photo && typeof photo.scene === "string" ? photo.scene.trim().toLowerCase() : "";

const timeOf = (photo: LayoutPhoto | undefined) => {
  const time = photo && typeof photo.captured_at === "string" ? Date.parse(photo.captured_at) : NaN;
  return Number.isNaN(time) ? null : time;
};

/** What to put on an empty page or spread: unplaced photos, a re-layout, or photos to borrow. */
export function fillSuggestionForEmptySpread(
  doc: AlbumDocument,
  spreadId: string,
  mode: "page" | "spread" = "spread",
): EmptySpreadProposal {
  const at = doc.spreads.findIndex((spread) => spread.id === spreadId);
  const spread = doc.spreads[at];
  if (!spread) return { kind: "none" };
  const byId = new Map(doc.photos.map((photo) => [photo.photo_id, photo]));
  const photosOf = (entry: AlbumSpread) => spreadPhotoIds(entry).filter((id) => byId.has(id));
  const placed = new Set(
    doc.spreads.flatMap((entry) => entry.frames.map((frame) => frame.photoId)),
  );
  const candidates = doc.selectedPhotoIds
    .filter((id, i, all) => all.indexOf(id) === i && !placed.has(id))
    .flatMap((id) => byId.get(id) ?? [])
    .filter((photo) => photo.hidden !== true);

  const pageSpreads = doc.spreads.filter((entry) => !isCoverSpread(entry));
  const withPhotos = (entry: AlbumSpread) => !isCoverSpread(entry) && photosOf(entry).length > 0;
  const previous = doc.spreads.slice(0, Math.max(0, at)).reverse().find(withPhotos);
  const next = doc.spreads.slice(at + 1).find(withPhotos);

  if (!candidates.length) {
    const own = photosOf(spread).length;
    if (mode === "page" && own >= 2) return { kind: "relayout", photoCount: own };
    let lender: { spread: AlbumSpread; count: number; distance: number } | null = null;
    for (const [index, entry] of doc.spreads.entries()) {
      if (entry === spread || isCoverSpread(entry) || entry.locked) continue;
      const count = photosOf(entry).length;
      const distance = Math.abs(index - at);
      if (count < 3) continue;
      if (
        !lender ||
        count > lender.count ||
        (count === lender.count && distance < lender.distance)
      ) {
        lender = { spread: entry, count, distance };
      }
    }
    if (!lender) return { kind: "none" };
    const { spread: from, count } = lender;
    return {
      kind: "borrow",
      fromSpreadId: from.id,
      fromSpreadNumber: pageSpreads.indexOf(from) + 1,
      photoCount: count,
    };
  }

  const compared = new Set(
    (mode === "page" ? [spread] : [previous, next].filter((entry) => entry !== undefined))
      .flatMap((entry) => photosOf(entry!).map((id) => sceneKey(byId.get(id))))
      .filter(Boolean),
  );
  const times = (entry: AlbumSpread | undefined) =>
    entry ? photosOf(entry).flatMap((id) => timeOf(byId.get(id)) ?? []) : [];
  const start = times(previous).length ? Math.max(...times(previous)) : null;
  const end = times(next).length ? Math.min(...times(next)) : null;
  const inWindow = (photo: LayoutPhoto) => {
    if (start === null && end === null) return false;
    const time = timeOf(photo);
    return time !== null && (start === null || time >= start) && (end === null || time <= end);
  };
  const scored = candidates
    .map((photo) => {
      const within = inWindow(photo);
      const sameScene = compared.has(sceneKey(photo));
      const score =
        (within ? 3 : 0) +
        (sameScene ? 1.5 : 0) +
        photoImportance(photo) -
        (isDetailShot(photo) ? 0.4 : 0);
      return { photo, within, sameScene, score };
    })
    .sort((a, b) => b.score - a.score);
  const [best] = scored;
  const why = best.within
    ? "between_neighbours"
    : best.sameScene
      ? "same_scene"
      : "strongest_unplaced";
  const strongLandscape =
    photoAspectRatio(best.photo) >= 0.95 &&
    (best.photo.hero === true || photoImportance(best.photo) >= 0.8);
  const partner =
    mode === "page" || strongLandscape
      ? undefined
      : scored
          .slice(1)
          .find(
            (entry) =>
              !isDetailShot(entry.photo) &&
              (why === "strongest_unplaced" || entry.within === best.within),
          );
  const chosen = partner ? [best.photo, partner.photo] : [best.photo];
  const photoIds = sortPhotosChronologically(
    chosen.map((photo) => photo.photo_id),
    doc.photos,
  );
  const scene = typeof best.photo.scene === "string" ? best.photo.scene : "";
  const moment = scene.replace(/[_-]/g, " ").trim().toLowerCase();
  return {
    kind: "photos",
    photoIds,
    shape: describePhotoShapes(
      photoIds.map((id) => byId.get(id)!),
      mode,
    ),
    moment: moment ? moment[0].toUpperCase() + moment.slice(1) : null,
    why,
  };
}
