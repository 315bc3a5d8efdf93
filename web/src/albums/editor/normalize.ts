// A document as the editor works on it: spreads in cover order on the page-pair model, covers
// in page coordinates, unique frame ids, every frame with its layers, and the selected and
// unused photos in step with what is placed. Normalising twice changes nothing, so loading a
// document never looks like an edit.
import {
  FULL_PAGE,
  defaultCrop,
  dedupeFrameIds,
  isCoverSpread,
  isInLeftHalf,
  migrateSpreadToPagePair,
  newFrameId,
  normalizeCoverOrder,
  slotBounds,
  syncFrameLayers,
  templateFit,
  withLegacyBounds,
  type AlbumDocument,
  type AlbumSpread,
  type SpreadFrame,
} from "../model";
import { stampAiBaseline } from "../layout";

const clamp01 = (value: number) => Math.min(1, Math.max(0, value));

/** A cover with one frame in the cover's own page coordinates. */
export function normalizeCoverSpread(spread: AlbumSpread): AlbumSpread {
  if (!isCoverSpread(spread)) return spread;
  let cover = spread;
  if (
    !cover.coverPageCoords ||
    cover.frames.some((frame) => !!frame.bounds && isInLeftHalf(frame.bounds))
  ) {
    cover = {
      ...cover,
      coverPageCoords: true,
      frames: cover.frames.map((frame) =>
        frame.bounds
          ? {
              ...frame,
              bounds: {
                ...frame.bounds,
                x: clamp01(frame.bounds.x * 2),
                w: clamp01(frame.bounds.w * 2),
              },
            }
          : frame,
      ),
    };
  }
  const onPage = (frame: SpreadFrame) => frame.pageSide === "left" || frame.pageSide === "right";
  if (
    cover.frames.length <= 1 &&
    !cover.leftLayout &&
    !cover.rightLayout &&
    !cover.frames.some(onPage)
  ) {
    return cover;
  }
  const { frames } = cover;
  const kept =
    frames.find((frame) => frame.pageSide === "cover" && frame.slot === "main") ??
    frames.find((frame) => frame.pageSide === "cover" || !frame.pageSide) ??
    frames.find((frame) => frame.photoId) ??
    frames[0];
  const coverLayout = cover.coverLayout || "cover_full_bleed";
  const single: AlbumSpread = {
    ...cover,
    layout: "custom",
    coverLayout,
    coverPageCoords: true,
    frames: [
      {
        ...(kept ?? {}),
        id: kept?.id ?? newFrameId(),
        photoId: kept?.photoId ?? null,
        crop: kept?.crop ?? defaultCrop(templateFit(coverLayout)),
        role: "hero",
        slot: "main",
        pageSide: "cover",
        bounds: slotBounds(coverLayout, "main") ?? FULL_PAGE,
      },
    ],
  };
  delete single.leftLayout;
  delete single.rightLayout;
  return single;
}

/** The frame with its layers; a base layer made here is named after its frame, so it is stable. */
function withLayers(frame: SpreadFrame): SpreadFrame {
  if (frame.layers?.length) return syncFrameLayers(frame);
  const synced = syncFrameLayers(frame);
  const [base] = synced.layers!;
  return { ...synced, layers: [{ ...base, id: `layer-${frame.id}` }] };
}

function normalizeSpread(spread: AlbumSpread): AlbumSpread {
  const migrated = dedupeFrameIds(normalizeCoverSpread(migrateSpreadToPagePair(spread)));
  const frames = migrated.frames.map((frame, index) =>
    withLayers(withLegacyBounds(frame, migrated.layout, index)),
  );
  const same = frames.every((frame, i) => frame === migrated.frames[i]);
  return same ? migrated : { ...migrated, frames };
}

const sameList = <T>(a: readonly T[], b: readonly T[]) =>
  a.length === b.length && a.every((value, i) => value === b[i]);

/** Selected photos include every placed one; unused are the selected ones not placed. */
export function syncPhotoSelection(doc: AlbumDocument): AlbumDocument {
  const placed = new Set<string>();
  for (const spread of doc.spreads) {
    for (const frame of spread.frames) {
      for (const layer of frame.layers ?? []) if (layer.photoId) placed.add(layer.photoId);
      if (frame.photoId) placed.add(frame.photoId);
    }
  }
  const known = new Set(doc.photos.map((photo) => photo.photo_id));
  const selected = new Set(doc.selectedPhotoIds);
  const added = [...placed].filter((id) => known.has(id) && !selected.has(id));
  const selectedPhotoIds = added.length
    ? [...doc.selectedPhotoIds, ...added]
    : doc.selectedPhotoIds;
  const unusedPhotoIds = selectedPhotoIds.filter((id) => !placed.has(id));
  if (selectedPhotoIds === doc.selectedPhotoIds && sameList(unusedPhotoIds, doc.unusedPhotoIds)) {
    return doc;
  }
  return { ...doc, selectedPhotoIds, unusedPhotoIds };
}

/** After every edit: covers in their places and the photo lists in step. */
export function settleDocument(doc: AlbumDocument): AlbumDocument {
  const spreads = normalizeCoverOrder(doc.spreads);
  return syncPhotoSelection(spreads === doc.spreads ? doc : { ...doc, spreads });
}

export function normalizeAlbumDocument(doc: AlbumDocument): AlbumDocument {
  const spreads = normalizeCoverOrder(doc.spreads).map(normalizeSpread);
  const changed = !sameList(spreads, doc.spreads);
  return stampAiBaseline(changed ? { ...doc, spreads } : doc);
}
