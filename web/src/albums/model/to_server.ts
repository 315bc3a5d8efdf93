// Writing a document in the service's album format.
import { findCover, findFrontCover, spineWidthIn } from "./covers";
import { cropVisibleRect } from "./crop";
import { isPlainLayerStack } from "./layers";
import { migrateSpreadWithUnplaced, needsPagePairMigration } from "./page_layout";
import { spreadSlotBounds, spreadToPageRect } from "./slots";
import { bookGap } from "./spreads";
import { PAGE_BACKGROUND_WHITE } from "./templates";
import type {
  AlbumDocument,
  StoredAlbumLayout,
  AlbumLayoutBody,
  AlbumLayoutCover,
  AlbumLayoutLayer,
  AlbumLayoutPhoto,
  AlbumLayoutSlot,
  AlbumLayoutSpread,
  AlbumSize,
  AlbumSpread,
  FrameCrop,
  GapValue,
  PageSide,
  Rect,
  SpreadFrame,
} from "./types";

/** A frame this far off its slot on any side counts as moved. */
const MOVED_TOLERANCE = 0.0005;

const rounded = (value: number, places: number) => {
  const scale = 10 ** places;
  return Math.round(value * scale) / scale;
};
const roundedRect = (rect: Rect, places: number): Rect => ({
  x: rounded(rect.x, places),
  y: rounded(rect.y, places),
  w: rounded(rect.w, places),
  h: rounded(rect.h, places),
});

/** The stored crop: the part of the photo shown, without binary noise in the last places. */
const storedCrop = (crop: FrameCrop) => roundedRect(cropVisibleRect(crop), 6);

/** Page bounds of a frame moved off its slot, or null when it sits on it. */
export function customBoundsForServer(
  frame: SpreadFrame,
  templateId: string,
  gap: GapValue,
): Rect | null {
  const side = frame.pageSide;
  if (!frame.bounds || !frame.slot || (side !== "left" && side !== "right")) return null;
  const slot = spreadSlotBounds(side, templateId, frame.slot, gap);
  const { bounds } = frame;
  const moved = (["x", "y", "w", "h"] as const).some(
    (key) => Math.abs(bounds[key] - slot[key]) > MOVED_TOLERANCE,
  );
  if (!moved) return null;
  const page = templateId === "panorama_spread" ? bounds : spreadToPageRect(side, bounds);
  return roundedRect(page, 4);
}

function layersForServer(frame: SpreadFrame): AlbumLayoutLayer[] | null {
  if (isPlainLayerStack(frame.layers)) return null;
  return frame
    .layers!.filter((layer) => layer.photoId)
    .map((layer) => ({
      photo_id: layer.photoId!,
      crop: storedCrop(layer.crop),
      blend_mode: layer.blendMode,
      opacity: layer.opacity,
      visible: layer.visible,
      adjustments: { ...layer.adjustments },
      ...(layer.mask ? { mask: { ...layer.mask } } : {}),
    }));
}

function slotForServer(frame: SpreadFrame, templateId: string, gap: GapValue): AlbumLayoutSlot {
  const bounds = customBoundsForServer(frame, templateId, gap);
  const layers = layersForServer(frame);
  return {
    photo_id: frame.photoId!,
    slot: frame.slot!,
    crop: storedCrop(frame.crop),
    ...(bounds ? { bounds } : {}),
    ...(layers ? { layers } : {}),
  };
}

const hasPhoto = (frame: SpreadFrame) => Boolean(frame.photoId);

/** A page spread as stored, numbered `index` among the page spreads; null when it holds no photo. */
export function spreadToServer(
  spread: AlbumSpread,
  index: number,
  gap: GapValue,
): AlbumLayoutSpread | null {
  if (!spread.frames.some(hasPhoto)) return null;
  const page = (side: PageSide) => {
    const layout =
      (side === "left" ? spread.leftLayout : spread.rightLayout) || "single_full_bleed";
    const slots = spread.frames
      .filter((frame) => frame.pageSide === side && hasPhoto(frame) && frame.slot)
      .map((frame) => slotForServer(frame, layout, gap));
    return { layout, slots };
  };
  const background = spread.backgroundColor;
  return {
    key: spread.id,
    ...(spread.locked ? { locked: true } : {}),
    ...(spread.aiSig ? { ai_sig: spread.aiSig } : {}),
    spread_index: index,
    page_numbers: [2 * index + 2, 2 * index + 3],
    ...(spread.section ? { section: spread.section } : {}),
    ...(background && background.toUpperCase() !== PAGE_BACKGROUND_WHITE
      ? { background_color: background }
      : {}),
    left: page("left"),
    right: page("right"),
  };
}

export function coverToServer(
  cover: AlbumSpread | undefined,
  fallbackPhotoId = "",
): AlbumLayoutCover {
  const frame = cover?.frames.find(hasPhoto);
  const layers = frame ? layersForServer(frame) : null;
  return {
    layout: cover?.coverLayout || "cover_full_bleed",
    photo_id: frame?.photoId ?? fallbackPhotoId,
    ...(cover?.backgroundColor ? { background_color: cover.backgroundColor } : {}),
    ...(cover?.locked ? { locked: true } : {}),
    ...(cover?.aiSig ? { ai_sig: cover.aiSig } : {}),
    ...(frame ? { crop: storedCrop(frame.crop) } : {}),
    ...(layers ? { layers } : {}),
  };
}

const PHOTO_FIELDS_WHEN_PRESENT = [
  "proof_storage_key",
  "file_name",
  "orientation",
  "aspect_ratio",
  "scene",
  "emotion_score",
  "hero",
  "shot_type",
  "story_rank",
  "recommended_usage",
  "face_count",
  "faces_direction",
  "dominant_tone",
] as const;

function photosForServer(
  document: AlbumDocument,
  spreads: readonly AlbumSpread[],
): AlbumLayoutPhoto[] {
  const wanted = new Set(document.selectedPhotoIds);
  for (const spread of spreads) {
    for (const frame of spread.frames) {
      if (frame.photoId) wanted.add(frame.photoId);
      for (const layer of frame.layers ?? []) if (layer.photoId) wanted.add(layer.photoId);
    }
  }
  return document.photos
    .filter((photo) => photo.storage_key && wanted.has(photo.photo_id))
    .map((photo) => {
      const record: AlbumLayoutPhoto = {
        id: photo.photo_id,
        storage_key: photo.storage_key!,
        export_storage_key: photo.export_storage_key || photo.storage_key!,
      };
      for (const field of PHOTO_FIELDS_WHEN_PRESENT) {
        if (photo[field] !== undefined && photo[field] !== null) record[field] = photo[field];
      }
      if (typeof photo.brightness === "number" && photo.brightness !== 0)
        record.brightness = photo.brightness;
      if (photo.is_black_and_white !== undefined && photo.is_black_and_white !== null) {
        record.is_black_and_white = photo.is_black_and_white;
      }
      return record;
    });
}

/** The album size as stored; a side the album never had is left out rather than written as 0. */
function storedAlbumSize(size: AlbumSize): Partial<AlbumSize> {
  const known = (side: number) => Number.isFinite(side) && side > 0;
  const { width_in, height_in, ...rest } = size;
  return {
    ...rest,
    ...(known(width_in) ? { width_in } : {}),
    ...(known(height_in) ? { height_in } : {}),
  };
}

/**
 * Spreads not yet on page templates (older albums, spreads added or given a whole-spread layout)
 * are moved onto them first: the stored format keeps only frames with a page slot.
 */
function savableSpreads(document: AlbumDocument): { spreads: AlbumSpread[]; unplaced: string[] } {
  const unplaced: string[] = [];
  const spreads = document.spreads.map((spread) => {
    if (!needsPagePairMigration(spread)) return spread;
    const migrated = migrateSpreadWithUnplaced(spread);
    unplaced.push(...migrated.unplacedPhotoIds);
    return migrated.spread;
  });
  return { spreads, unplaced };
}

export function albumDocumentToServer(
  document: AlbumDocument,
  now: () => Date = () => new Date(),
): AlbumLayoutBody {
  const { spreads, unplaced } = savableSpreads(document);
  const gap = bookGap(document);
  const stored = spreads
    .filter((spread) => !spread.isCover)
    .map((spread, index) => spreadToServer(spread, index, gap))
    .filter((spread): spread is AlbumLayoutSpread => spread !== null);
  const cover = coverToServer(findFrontCover(spreads), document.coverPhotoId);
  const back = findCover(spreads, "back-cover");
  const unused = [...document.unusedPhotoIds];
  for (const id of unplaced) if (!unused.includes(id)) unused.push(id);
  const album: StoredAlbumLayout = {
    title: document.title,
    cover,
    cover_photo_id: cover.photo_id,
    spreads: stored,
    unused_photo_ids: unused,
    page_budget: document.pageBudget,
    album_size: storedAlbumSize(document.albumSize),
    options: document.options,
    generated_at: document.generatedAt || now().toISOString(),
    ...(document.qualityStatus ? { quality_status: document.qualityStatus } : {}),
    ...(document.spacing !== undefined ? { spacing: document.spacing } : {}),
    ...(document.spacingIn !== undefined ? { spacing_in: document.spacingIn } : {}),
    ...(document.spineGapIn !== undefined ? { spine_gap_in: document.spineGapIn } : {}),
    cover_overhang_in: 0,
    spine_width_in: spineWidthIn(document),
    ...(back ? { back_cover: coverToServer(back) } : {}),
  };
  return { album, photos: photosForServer(document, spreads) };
}
