// A regenerated album merged into the one being edited: the spreads the photographer made their
// own stay where they are, the generator's new spreads fill in around them in story order.
import {
  bookGap,
  findCover,
  findFrontCover,
  isCoverSpread,
  newSpreadId,
  normalizeCoverOrder,
  type AlbumDocument,
  type AlbumPhoto,
  type AlbumSpread,
} from "../model";
import { applySpreadSuggestion } from "./frames";
import { sortPhotosChronologically, spreadPhotoIds } from "./photo_measures";
import { aiSignature, isProtectedSpread, keptPhotoIds } from "./protection";
import { suggestForPhotos } from "./suggestions";

export interface RegenerationMerge {
  doc: AlbumDocument;
  /** Protected page spreads kept, plus one for a protected front cover. */
  kept: number;
  /** New spreads taken from the regenerated album. */
  replaced: number;
  /** New spreads laid again because some of their photos stay on kept spreads. */
  reflowed: number;
}

function asGenerated(spread: AlbumSpread): AlbumSpread {
  const generated: AlbumSpread = { ...spread, origin: "ai", locked: false };
  return { ...generated, aiSig: aiSignature(generated) };
}

const holdsPhoto = (spread: AlbumSpread | undefined) =>
  !!spread?.frames.some((frame) => frame.photoId);

/**
 * The regenerated page spreads without the photos the kept spreads already show; a spread that
 * lost some is laid again around the rest with the current album's shape and gap.
 */
function newPageSpreads(
  current: AlbumDocument,
  regenerated: AlbumDocument,
  photos: AlbumPhoto[],
  keptSpreads: readonly AlbumSpread[],
) {
  const kept = keptPhotoIds(current);
  const layoutDoc = { ...current, photos };
  const photosById = new Map(photos.map((photo) => [photo.photo_id, photo]));
  const gap = bookGap(current);
  // Every generation names its spreads afresh, so a new spread may carry a kept spread's id.
  const usedIds = new Set(keptSpreads.map((spread) => spread.id));
  const spreads: AlbumSpread[] = [];
  let reflowed = 0;
  for (const spread of regenerated.spreads) {
    if (isCoverSpread(spread)) continue;
    const ids = spreadPhotoIds(spread);
    const remaining = ids.filter((id) => !kept.has(id));
    if (!remaining.length) continue;
    let laid = spread;
    if (remaining.length < ids.length) {
      const [best] = suggestForPhotos(layoutDoc, remaining);
      if (!best) continue;
      laid = applySpreadSuggestion(spread, best, photosById, gap);
      reflowed += 1;
    }
    for (const id of remaining) kept.add(id);
    const id = usedIds.has(laid.id) ? newSpreadId() : laid.id;
    usedIds.add(id);
    spreads.push(asGenerated({ ...laid, id }));
  }
  return { spreads, reflowed };
}

/** Kept spreads in their order, each new spread placed before the first kept one it precedes. */
function interleave(
  keptSpreads: readonly AlbumSpread[],
  newSpreads: readonly AlbumSpread[],
  photos: readonly AlbumPhoto[],
): AlbumSpread[] {
  const all = [...keptSpreads, ...newSpreads];
  const ranked = sortPhotosChronologically(all.flatMap(spreadPhotoIds), photos);
  const rankOfPhoto = new Map(ranked.map((id, rank) => [id, rank]));
  const rank = (spread: AlbumSpread) =>
    Math.min(Infinity, ...spreadPhotoIds(spread).map((id) => rankOfPhoto.get(id) ?? Infinity));
  const waiting = [...newSpreads];
  const ordered: AlbumSpread[] = [];
  for (const keptSpread of keptSpreads) {
    const before = rank(keptSpread);
    for (let i = 0; i < waiting.length;) {
      if (rank(waiting[i]) < before) ordered.push(...waiting.splice(i, 1));
      else i += 1;
    }
    ordered.push(keptSpread);
  }
  return [...ordered, ...waiting];
}

export function mergeRegeneratedAlbum(
  current: AlbumDocument,
  regenerated: AlbumDocument,
): RegenerationMerge {
  const known = new Set(current.photos.map((photo) => photo.photo_id));
  const photos = [
    ...current.photos,
    ...regenerated.photos.filter((photo) => !known.has(photo.photo_id)),
  ];
  const keptSpreads = current.spreads.filter(
    (spread) => !isCoverSpread(spread) && isProtectedSpread(spread),
  );
  const { spreads: newSpreads, reflowed } = newPageSpreads(
    current,
    regenerated,
    photos,
    keptSpreads,
  );

  const currentFront = findFrontCover(current.spreads);
  const frontKept = !!currentFront && isProtectedSpread(currentFront);
  const generatedFront = findFrontCover(regenerated.spreads) ?? currentFront;
  const front = frontKept ? currentFront : generatedFront && asGenerated(generatedFront);
  const currentBack = findCover(current.spreads, "back-cover");
  const generatedBack = findCover(regenerated.spreads, "back-cover");
  const back = holdsPhoto(currentBack)
    ? currentBack
    : holdsPhoto(generatedBack)
      ? generatedBack
      : (currentBack ?? generatedBack);

  const pages = interleave(keptSpreads, newSpreads, photos);
  const spreads = [front, ...pages, back].filter((spread) => spread !== undefined);
  const doc: AlbumDocument = {
    ...regenerated,
    sessionId: current.sessionId,
    spacing: current.spacing,
    photos,
    selectedPhotoIds: current.selectedPhotoIds,
    aiBaselinePending: false,
    spreads: normalizeCoverOrder(spreads),
  };
  if (doc.spacing === undefined) delete doc.spacing;
  return {
    doc,
    kept: keptSpreads.length + (frontKept ? 1 : 0),
    replaced: newSpreads.length,
    reflowed,
  };
}
