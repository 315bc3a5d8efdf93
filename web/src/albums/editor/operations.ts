// Editing operations on the document, each a function from the document to the next one. The
// editor hook runs them through `commit`, which adds the undo step and the telemetry.
import {
  LEGACY_LAYOUTS,
  MAX_SPACING_IN,
  albumSizeIn,
  cropAspectValue,
  fitRectToAspect,
  legacyLayoutCapacity,
  type CropAspectId,
  type FrameLayer,
  adjustCropForResize,
  constrainFrameRect,
  defaultAdjustments,
  defaultCrop,
  frameLayers,
  withFrameLayers,
  withLegacyBounds,
  type Adjustments,
  type PageSide,
  type Rect,
  type ResizeHandle,
  PAGE_BACKGROUND_WHITE,
  autoCropForPhoto,
  bookGap,
  isCoverSpread,
  layoutPageFrames,
  legacyFrameBounds,
  migrateSpreadToPagePair,
  newFrame,
  newFrameId,
  newLayerId,
  newSpreadId,
  photoIndex,
  type AlbumDocument,
  type AlbumPhoto,
  type AlbumSpread,
  type FrameCrop,
  type SpreadFrame,
} from "../model";
import {
  MAX_SUGGESTION_PHOTOS,
  applySpreadSuggestion,
  newBlankSpread,
  spreadLayoutKey,
  spreadPhotoIds,
  suggestForPhotos,
  type LayoutSuggestion,
} from "../layout";

export const findSpread = (doc: AlbumDocument, spreadId: string) =>
  doc.spreads.find((spread) => spread.id === spreadId);

export function mapSpread(
  doc: AlbumDocument,
  spreadId: string,
  change: (spread: AlbumSpread) => AlbumSpread,
): AlbumDocument {
  let changed = false;
  const spreads = doc.spreads.map((spread) => {
    if (spread.id !== spreadId) return spread;
    const next = change(spread);
    changed ||= next !== spread;
    return next;
  });
  return changed ? { ...doc, spreads } : doc;
}

export function mapFrame(
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  change: (frame: SpreadFrame, spread: AlbumSpread) => SpreadFrame,
): AlbumDocument {
  return mapSpread(doc, spreadId, (spread) => {
    let changed = false;
    const frames = spread.frames.map((frame) => {
      if (frame.id !== frameId) return frame;
      const next = change(frame, spread);
      changed ||= next !== frame;
      return next;
    });
    return changed ? { ...spread, frames } : spread;
  });
}

/** The frame with its first layer (and so its `photoId` and `crop`) changed. */
function withFirstLayer(
  frame: SpreadFrame,
  fields: { photoId?: string | null; crop?: FrameCrop },
): SpreadFrame {
  const next = { ...frame, ...fields };
  if (!frame.layers?.length) return next;
  const [first, ...rest] = frame.layers;
  return { ...next, layers: [{ ...first, ...fields }, ...rest] };
}

const CROP_GEOMETRY = ["panX", "panY", "zoom", "fit", "aspectRatio"] as const;

/** A crop change; moving or zooming the photo by hand stops the automatic crop. */
export function changeFrameCrop(frame: SpreadFrame, fields: Partial<FrameCrop>): SpreadFrame {
  const manual = CROP_GEOMETRY.some((key) => key in fields);
  const crop: FrameCrop = {
    ...frame.crop,
    ...fields,
    ...(manual ? { cropManuallyAdjusted: true, cropScaleX: 1, cropScaleY: 1 } : {}),
  };
  return withFirstLayer(frame, { crop });
}

export function setFramePhoto(
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  photoId: string | null,
): AlbumDocument {
  const photo = photoId ? photoIndex(doc.photos).get(photoId) : undefined;
  return mapFrame(doc, spreadId, frameId, (frame) =>
    photoId === null
      ? withFirstLayer(frame, { photoId: null })
      : withFirstLayer(frame, { photoId, crop: cropForNewPhoto(photo, frame) }),
  );
}

export function swapFramePhotos(
  doc: AlbumDocument,
  a: { spreadId: string; frameId: string },
  b: { spreadId: string; frameId: string },
): AlbumDocument {
  const frameOf = (ref: typeof a) =>
    findSpread(doc, ref.spreadId)?.frames.find((frame) => frame.id === ref.frameId);
  const first = frameOf(a);
  const second = frameOf(b);
  if (!first || !second || first === second) return doc;
  const swapped = mapFrame(doc, a.spreadId, a.frameId, (frame) =>
    withFirstLayer(frame, { photoId: second.photoId }),
  );
  return mapFrame(swapped, b.spreadId, b.frameId, (frame) =>
    withFirstLayer(frame, { photoId: first.photoId }),
  );
}

const photosByIdOf = (doc: AlbumDocument) => photoIndex(doc.photos);

/** A page spread laid from a suggestion; covers are left alone. */
export function applySuggestion(
  doc: AlbumDocument,
  spreadId: string,
  suggestion: LayoutSuggestion,
): AlbumDocument {
  return mapSpread(doc, spreadId, (spread) =>
    isCoverSpread(spread)
      ? spread
      : applySpreadSuggestion(spread, suggestion, photosByIdOf(doc), bookGap(doc)),
  );
}

/** The suggestion `direction` steps from the spread's current layout, wrapping around. */
export function cycledSuggestion(doc: AlbumDocument, spread: AlbumSpread, direction: 1 | -1) {
  const suggestions = suggestForPhotos(doc, spreadPhotoIds(spread));
  if (!suggestions.length) return null;
  const key = spreadLayoutKey(spread);
  const current = suggestions.findIndex((entry) => entry.key === key);
  const total = suggestions.length;
  const index =
    current < 0 ? (direction > 0 ? 0 : total - 1) : (current + direction + total) % total;
  return { suggestion: suggestions[index], index, total };
}

export type AddPhotosResult =
  | { ok: true; doc: AlbumDocument; photoIds: string[]; suggestion?: LayoutSuggestion }
  | { ok: false; reason: "too_many" | "no_layout" | "not_found" };

export const SPREAD_FULL_MESSAGE = `A spread lays out ${MAX_SUGGESTION_PHOTOS} photos at most — drop the rest on a new spread.`;

/**
 * New photos on a spread. A page spread is laid again around its photos and the new ones; when
 * that would be more than a layout holds, nothing is dropped silently: the caller is told.
 */
export function addPhotosToSpread(
  doc: AlbumDocument,
  spreadId: string,
  photoIds: readonly string[],
): AddPhotosResult {
  const spread = findSpread(doc, spreadId);
  if (!spread || !photoIds.length) return { ok: false, reason: "not_found" };
  if (isCoverSpread(spread)) {
    const frame = spread.frames[0];
    if (!frame) return { ok: false, reason: "not_found" };
    return {
      ok: true,
      doc: setFramePhoto(doc, spreadId, frame.id, photoIds[0]),
      photoIds: [photoIds[0]],
    };
  }
  const all = [...new Set([...spreadPhotoIds(spread), ...photoIds])];
  if (all.length > MAX_SUGGESTION_PHOTOS) return { ok: false, reason: "too_many" };
  const [best] = suggestForPhotos(doc, all);
  if (!best) return { ok: false, reason: "no_layout" };
  return { ok: true, doc: applySuggestion(doc, spreadId, best), photoIds: all, suggestion: best };
}

/** A new spread of the user's, laid with the best suggestion for the photos. */
export function createSpreadFromPhotos(
  doc: AlbumDocument,
  photoIds: readonly string[],
  afterSpreadId: string | null,
) {
  const [best] = suggestForPhotos(doc, photoIds);
  if (!best) return null;
  const spread = applySpreadSuggestion(newBlankSpread(), best, photosByIdOf(doc), bookGap(doc));
  return { doc: insertSpreadAfter(doc, spread, afterSpreadId), spread, suggestion: best };
}

/** Inserted after the given page spread (or before the back cover), else at the end. */
export function insertSpreadAfter(
  doc: AlbumDocument,
  spread: AlbumSpread,
  afterSpreadId: string | null | undefined,
): AlbumDocument {
  const spreads = [...doc.spreads];
  const at = afterSpreadId ? spreads.findIndex((entry) => entry.id === afterSpreadId) : -1;
  if (at >= 0) spreads.splice(at + 1, 0, spread);
  else spreads.push(spread);
  return { ...doc, spreads };
}

/** The remaining photos of a spread re-laid without one of them; the last photo leaves empty frames. */
export function removePhotoAndRelayout(doc: AlbumDocument, spreadId: string, photoId: string) {
  const spread = findSpread(doc, spreadId);
  if (!spread) return null;
  const remaining = spreadPhotoIds(spread).filter((id) => id !== photoId);
  if (!remaining.length || isCoverSpread(spread)) {
    return {
      remaining,
      doc: mapSpread(doc, spreadId, (current) => ({
        ...current,
        frames: current.frames.map((frame) =>
          frame.photoId === photoId
            ? withFirstLayer({ ...frame, layers: frame.layers?.slice(0, 1) }, { photoId: null })
            : frame,
        ),
      })),
    };
  }
  const [best] = suggestForPhotos(doc, remaining);
  if (!best) return null;
  return { remaining, suggestion: best, doc: applySuggestion(doc, spreadId, best) };
}

const roundInches = (inches: number) =>
  Math.round(Math.min(MAX_SPACING_IN, Math.max(0, Number.isFinite(inches) ? inches : 0)) * 1000) /
  1000;

/** Page spreads with both page templates laid again with the document's gap. */
function relayPages(doc: AlbumDocument): AlbumDocument {
  const gap = bookGap(doc);
  const photos = photosByIdOf(doc);
  return {
    ...doc,
    spreads: doc.spreads.map((spread) =>
      !isCoverSpread(spread) && spread.leftLayout && spread.rightLayout
        ? {
            ...spread,
            frames: [
              ...layoutPageFrames(spread, "left", spread.leftLayout, photos, gap),
              ...layoutPageFrames(spread, "right", spread.rightLayout, photos, gap),
            ],
          }
        : spread,
    ),
  };
}

/** The album spacing in inches (0 to 2, to a thousandth); null when it would not change. */
export function setAlbumSpacing(doc: AlbumDocument, inches: number): AlbumDocument | null {
  const spacingIn = roundInches(inches);
  if (spacingIn === doc.spacingIn) return null;
  const height = doc.albumSize?.height_in;
  const spacing = spacingIn / Math.max(typeof height === "number" ? height : 0, 0.000001);
  return relayPages({ ...doc, spacingIn, spacing });
}

export function setSpineGap(doc: AlbumDocument, inches: number): AlbumDocument | null {
  const spineGapIn = roundInches(inches);
  if (spineGapIn === (doc.spineGapIn ?? 0)) return null;
  const next: AlbumDocument = { ...doc, spineGapIn };
  if (!spineGapIn) delete next.spineGapIn;
  return relayPages(next);
}

export function addSpread(doc: AlbumDocument, afterSpreadId: string | null) {
  const frame = (index: number) =>
    newFrame(null, "standard", { bounds: legacyFrameBounds("2_photo", index) });
  const spread: AlbumSpread = {
    id: newSpreadId(),
    layout: "2_photo",
    origin: "user",
    backgroundColor: PAGE_BACKGROUND_WHITE,
    frames: [frame(0), frame(1)],
  };
  return { doc: insertSpreadAfter(doc, spread, afterSpreadId), spread };
}

/**
 * A copy of a spread right after it, the user's own. A cover's copy is a page spread: its frame
 * is in the cover's coordinates, which a page spread cannot store, so its photos are laid anew.
 */
export function duplicateSpread(doc: AlbumDocument, spreadId: string) {
  const spread = findSpread(doc, spreadId);
  if (!spread) return null;
  const copyFields = {
    id: newSpreadId(),
    isCover: false,
    origin: "user" as const,
    locked: false,
  };
  let copy: AlbumSpread;
  if (isCoverSpread(spread)) {
    const base: AlbumSpread = {
      ...newBlankSpread(),
      ...copyFields,
      backgroundColor: spread.backgroundColor ?? PAGE_BACKGROUND_WHITE,
    };
    const [best] = suggestForPhotos(doc, spreadPhotoIds(spread));
    copy = best
      ? applySpreadSuggestion(base, best, photosByIdOf(doc), bookGap(doc))
      : migrateSpreadToPagePair({
          ...base,
          leftLayout: "single_full_bleed",
          rightLayout: "single_full_bleed",
        });
  } else {
    copy = {
      ...structuredClone(spread),
      ...copyFields,
      frames: spread.frames.map((frame) => ({
        ...structuredClone(frame),
        id: newFrameId(),
        layers: frame.layers?.map((layer) => ({ ...structuredClone(layer), id: newLayerId() })),
      })),
    };
    delete copy.aiSig;
    delete copy.pageRole;
  }
  const spreads = [...doc.spreads];
  spreads.splice(spreads.indexOf(spread) + 1, 0, copy);
  return { doc: { ...doc, spreads }, spread: copy };
}

export function deleteSpread(doc: AlbumDocument, spreadId: string): AlbumDocument | null {
  const spread = findSpread(doc, spreadId);
  if (!spread || isCoverSpread(spread) || doc.spreads.length <= 1) return null;
  return { ...doc, spreads: doc.spreads.filter((entry) => entry !== spread) };
}

/** Page spreads in the listed order, the unlisted following; covers keep their places. */
export function setSpreadOrder(doc: AlbumDocument, ids: readonly string[]) {
  const pages = doc.spreads.filter((spread) => !isCoverSpread(spread));
  const byId = new Map(pages.map((spread) => [spread.id, spread]));
  const listed = [...new Set(ids)].flatMap((id) => byId.get(id) ?? []);
  const ordered = [...listed, ...pages.filter((spread) => !listed.includes(spread))];
  const firstChanged = ordered.findIndex((spread, i) => spread !== pages[i]);
  if (firstChanged < 0) return null;
  let next = 0;
  const spreads = doc.spreads.map((spread) => (isCoverSpread(spread) ? spread : ordered[next++]));
  return { doc: { ...doc, spreads }, firstChanged };
}

export function togglePhotoFlag(
  doc: AlbumDocument,
  photoId: string,
  flag: "favorite" | "hidden",
): AlbumDocument {
  return {
    ...doc,
    photos: doc.photos.map((photo) =>
      photo.photo_id === photoId ? { ...photo, [flag]: !photo[flag] } : photo,
    ),
  };
}

export interface FrameBoundsOptions {
  anchor?: ResizeHandle;
  adjustCrop?: boolean;
  markCustom?: boolean;
}

/** A frame moved or resized within its spread: kept clear of the others, snapped, clamped. */
export function updateFrameBounds(
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  rect: Rect,
  { anchor = "corner-se", adjustCrop = true, markCustom = true }: FrameBoundsOptions = {},
): AlbumDocument {
  return mapSpread(doc, spreadId, (spread) => {
    const placed = spread.frames.map((frame, index) =>
      withLegacyBounds(frame, spread.layout, index),
    );
    const frame = placed.find((entry) => entry.id === frameId);
    if (!frame) return spread;
    const bounds = constrainFrameRect(rect, frameId, placed, anchor);
    const resized =
      adjustCrop && anchor !== "move" && frame.bounds
        ? withFirstLayer(frame, {
            crop: adjustCropForResize(frame.bounds, bounds, frame.crop, anchor),
          })
        : frame;
    const frames = spread.frames.map((entry) =>
      entry.id === frameId ? { ...resized, bounds } : entry,
    );
    return {
      ...spread,
      ...(markCustom && spread.layout !== "custom" ? { layout: "custom" } : {}),
      frames,
    };
  });
}

/** One page laid into a template, the other page kept on its own (single full bleed when none). */
export function applyPageTemplate(
  doc: AlbumDocument,
  spreadId: string,
  side: PageSide,
  templateId: string,
): AlbumDocument {
  const photos = photosByIdOf(doc);
  const gap = bookGap(doc);
  return mapSpread(doc, spreadId, (spread) => {
    const leftLayout = side === "left" ? templateId : spread.leftLayout || "single_full_bleed";
    const rightLayout = side === "right" ? templateId : spread.rightLayout || "single_full_bleed";
    return {
      ...spread,
      layout: "custom",
      leftLayout,
      rightLayout,
      frames: [
        ...layoutPageFrames(spread, "left", leftLayout, photos, gap),
        ...layoutPageFrames(spread, "right", rightLayout, photos, gap),
      ],
    };
  });
}

/** The frame's crop set back to the automatic crop of its photo, or the default crop. */
export function resetFrameCrop(doc: AlbumDocument, spreadId: string, frameId: string) {
  const photos = photosByIdOf(doc);
  return mapFrame(doc, spreadId, frameId, (frame) => {
    const photo = frame.photoId ? photos.get(frame.photoId) : undefined;
    const fresh = { ...frame, crop: defaultCrop(frame.crop.fit) };
    return withFirstLayer(frame, { crop: photo ? autoCropForPhoto(photo, fresh) : fresh.crop });
  });
}

export function rotateFrame(
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  direction: "left" | "right",
) {
  return mapFrame(doc, spreadId, frameId, (frame) => {
    const rotation =
      ((((frame.crop.rotation ?? 0) + (direction === "right" ? 90 : -90)) % 360) + 360) % 360;
    return withFirstLayer(frame, { crop: { ...frame.crop, rotation } });
  });
}

/** Adjustments merged into one layer of a frame (the first when none is named). */
export function setLayerAdjustments(
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  adjustments: Partial<Adjustments>,
  layerId?: string | null,
) {
  return mapFrame(doc, spreadId, frameId, (frame) => {
    const layers = frameLayers(frame);
    const index = layerId ? layers.findIndex((layer) => layer.id === layerId) : 0;
    if (index < 0) return frame;
    const next = layers.map((layer, i) =>
      i === index
        ? {
            ...layer,
            adjustments: { ...defaultAdjustments(), ...layer.adjustments, ...adjustments },
          }
        : layer,
    );
    return withFrameLayers(frame, next);
  });
}

const LIBRARY_FIELDS = [
  "description",
  "moment_key",
  "subject_focus",
  "arc_roles",
  "event_name",
  "scene",
] as const;

const missing = (value: unknown) =>
  value === undefined || value === null || value === "" || (Array.isArray(value) && !value.length);

/** New photos appended; photos already there take the analysis fields they lack. */
export function addLibraryPhotos(doc: AlbumDocument, photos: readonly AlbumPhoto[]): AlbumDocument {
  const incoming = new Map(photos.map((photo) => [photo.photo_id, photo]));
  let changed = false;
  const merged = doc.photos.map((photo) => {
    const update = incoming.get(photo.photo_id);
    if (!update) return photo;
    const fields = LIBRARY_FIELDS.filter((key) => missing(photo[key]) && !missing(update[key]));
    if (!fields.length) return photo;
    changed = true;
    return { ...photo, ...Object.fromEntries(fields.map((key) => [key, update[key]])) };
  });
  const known = new Set(doc.photos.map((photo) => photo.photo_id));
  const added = [...incoming.values()].filter((photo) => !known.has(photo.photo_id));
  if (!changed && !added.length) return doc;
  return { ...doc, photos: [...merged, ...added] };
}

/**
 * A page spread laid out in an older whole-spread layout: its frames in order take the layout's
 * places, empty frames fill the places left, frames beyond them go (their photos become unused).
 * Each frame's page follows its new place, so that saving puts it on the page it is drawn on.
 * "custom" and unknown ids are refused: they have no places and would empty the spread.
 */
export function setSpreadLayout(
  doc: AlbumDocument,
  spreadId: string,
  layout: string,
): AlbumDocument | null {
  const spread = findSpread(doc, spreadId);
  const known = (LEGACY_LAYOUTS as readonly string[]).includes(layout) && layout !== "custom";
  if (!spread || isCoverSpread(spread) || !known) return null;
  const frames = Array.from({ length: legacyLayoutCapacity(layout) }, (_, index) => {
    const bounds = legacyFrameBounds(layout, index);
    const pageSide: PageSide = bounds.x + bounds.w / 2 < 0.5 ? "left" : "right";
    const existing = spread.frames[index];
    if (!existing) return newFrame(null, "standard", { bounds, pageSide, crop: defaultCrop() });
    const placed: SpreadFrame = { ...existing, bounds, pageSide };
    delete placed.slot;
    return placed;
  });
  const next: AlbumSpread = { ...spread, layout, frames };
  delete next.leftLayout;
  delete next.rightLayout;
  return mapSpread(doc, spreadId, () => next);
}

/** A page spread moved from one place in the spread list to another; covers stay put. */
export function reorderSpreads(doc: AlbumDocument, from: number, to: number): AlbumDocument | null {
  const moved = doc.spreads[from];
  const target = doc.spreads[to];
  if (!moved || !target || from === to || isCoverSpread(moved) || isCoverSpread(target)) {
    return null;
  }
  const spreads = [...doc.spreads];
  spreads.splice(from, 1);
  spreads.splice(to, 0, moved);
  return { ...doc, spreads };
}

/** A crop that centres a new photo in the frame; the window of the photo before it does not apply. */
function cropForNewPhoto(photo: AlbumPhoto | undefined, frame: SpreadFrame, crop = frame.crop) {
  return autoCropForPhoto(photo, {
    bounds: frame.bounds,
    crop: { ...crop, cropScaleX: 1, cropScaleY: 1 },
  });
}

export type FrameRects = ReadonlyMap<string, Rect> | Readonly<Record<string, Rect>>;

const rectFor = (rects: FrameRects, frameId: string) =>
  rects instanceof Map ? rects.get(frameId) : (rects as Record<string, Rect>)[frameId];

/**
 * New bounds for several frames of a spread at once (a divider dragged between them). Crops the
 * user did not set by hand are fitted again to the new shapes.
 */
export function setFramesBounds(
  doc: AlbumDocument,
  spreadId: string,
  rects: FrameRects,
): AlbumDocument {
  const photos = photosByIdOf(doc);
  return mapSpread(doc, spreadId, (spread) => {
    let changed = false;
    const frames = spread.frames.map((frame) => {
      const bounds = rectFor(rects, frame.id);
      if (!bounds) return frame;
      changed = true;
      const moved = { ...frame, bounds };
      const photo = frame.photoId ? photos.get(frame.photoId) : undefined;
      if (!photo || frame.crop.cropManuallyAdjusted) return moved;
      return withFirstLayer(moved, { crop: cropForNewPhoto(photo, moved) });
    });
    return changed ? { ...spread, frames } : spread;
  });
}

/**
 * A frame reshaped to a crop aspect around its centre, then kept clear of the other frames like
 * any resize. A cover's frames are measured on its one page, a page spread's on both pages.
 */
export function setAspectRatio(
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  id: CropAspectId,
): AlbumDocument {
  const spread = findSpread(doc, spreadId);
  const index = spread?.frames.findIndex((frame) => frame.id === frameId) ?? -1;
  if (!spread || index < 0) return doc;
  const frame = withLegacyBounds(spread.frames[index], spread.layout, index);
  const value = cropAspectValue(
    id,
    frame.photoId ? photosByIdOf(doc).get(frame.photoId) : undefined,
  );
  const { width, height } = albumSizeIn(doc);
  const areaAspect = ((isCoverSpread(spread) ? 1 : 2) * width) / Math.max(height, 0.000001);
  const reshaped =
    value && frame.bounds && areaAspect > 0
      ? updateFrameBounds(doc, spreadId, frameId, fitRectToAspect(frame.bounds, value, areaAspect))
      : doc;
  return mapFrame(reshaped, spreadId, frameId, (entry) =>
    entry.crop.aspectRatio === id
      ? entry
      : withFirstLayer(entry, { crop: { ...entry.crop, aspectRatio: id } }),
  );
}

/** One layer of a frame changed; the frame's photo and crop keep mirroring its first layer. */
function mapLayers(
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  change: (layers: FrameLayer[], frame: SpreadFrame) => FrameLayer[] | null,
): AlbumDocument {
  return mapFrame(doc, spreadId, frameId, (frame) => {
    const layers = frameLayers(frame);
    const next = change(layers, frame);
    return next ? withFrameLayers(frame, next) : frame;
  });
}

/** A photo laid over the frame's others, centred in the frame. */
export function addLayerToFrame(
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  photoId: string,
): AlbumDocument {
  const photo = photosByIdOf(doc).get(photoId);
  return mapLayers(doc, spreadId, frameId, (layers, frame) => [
    ...layers,
    {
      id: newLayerId(),
      photoId,
      crop: photo ? cropForNewPhoto(photo, frame, layers[0].crop) : layers[0].crop,
      adjustments: defaultAdjustments(),
      blendMode: "normal",
      opacity: 1,
      visible: true,
    },
  ]);
}

export function removeLayer(
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  layerId: string,
) {
  return mapLayers(doc, spreadId, frameId, (layers) =>
    layers.length > 1 && layers.some((layer) => layer.id === layerId)
      ? layers.filter((layer) => layer.id !== layerId)
      : null,
  );
}

/** A layer moved up or down the stack; both positions must exist. */
export function reorderFrameLayers(
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  from: number,
  to: number,
) {
  return mapLayers(doc, spreadId, frameId, (layers) => {
    const valid = (at: number) => Number.isInteger(at) && at >= 0 && at < layers.length;
    if (!valid(from) || !valid(to) || from === to) return null;
    const next = [...layers];
    const [moved] = next.splice(from, 1);
    next.splice(to, 0, moved);
    return next;
  });
}

export function updateLayer(
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  layerId: string,
  change: (layer: FrameLayer) => FrameLayer,
) {
  return mapLayers(doc, spreadId, frameId, (layers) => {
    const index = layers.findIndex((layer) => layer.id === layerId);
    if (index < 0) return null;
    const changed = change(layers[index]);
    return changed === layers[index]
      ? null
      : layers.map((layer, i) => (i === index ? changed : layer));
  });
}

export const setLayerBlendMode = (
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  layerId: string,
  blendMode: string,
) =>
  updateLayer(doc, spreadId, frameId, layerId, (layer) =>
    layer.blendMode === blendMode ? layer : { ...layer, blendMode },
  );

/** Opacity from 0 to 1; a value that is no number changes nothing. */
export const setLayerOpacity = (
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  layerId: string,
  opacity: number,
) =>
  updateLayer(doc, spreadId, frameId, layerId, (layer) => {
    if (!Number.isFinite(opacity)) return layer;
    const value = Math.min(1, Math.max(0, opacity));
    return layer.opacity === value ? layer : { ...layer, opacity: value };
  });

export const toggleLayerVisibility = (
  doc: AlbumDocument,
  spreadId: string,
  frameId: string,
  layerId: string,
) =>
  updateLayer(doc, spreadId, frameId, layerId, (layer) => ({
    ...layer,
    visible: layer.visible === false,
  }));
