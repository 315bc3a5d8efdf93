// Turns a template choice into frames: new frames per slot, a spread laid from a suggestion, a
// page filled with its best template, and a spread broken in two.
import {
  PAGE_BACKGROUND_WHITE,
  autoCropForPhoto,
  bookGap,
  defaultCrop,
  isCoverSpread,
  MAX_PAGE_TEMPLATE_CAPACITY,
  newFrame,
  newSpreadId,
  slotFrameRole,
  spreadSlotBounds,
  templateFit,
  templateSlots,
  type AlbumDocument,
  type AlbumSpread,
  type GapValue,
  type PageSide,
  type SpreadFrame,
} from "../model";
import { spreadPhotoIds, type LayoutPhoto } from "./photo_measures";
import { LAYOUT_COST_WEIGHTS, rankPageTemplates } from "./scoring";
import { suggestForPhotos, type LayoutStyle, type LayoutSuggestion } from "./suggestions";

/** The most photos one page template holds. */
export const MAX_TEMPLATE_CAPACITY = MAX_PAGE_TEMPLATE_CAPACITY;

type PhotosById = ReadonlyMap<string, LayoutPhoto>;

/** One new frame per slot of the template on that page, the photos in slot order. */
export function framesForPageTemplate(
  side: PageSide,
  templateId: string,
  photoIds: readonly (string | null)[],
  photosById: PhotosById,
  gap: GapValue,
): SpreadFrame[] {
  const fit = templateFit(templateId);
  return templateSlots(templateId).map((slot, i) => {
    const photoId = photoIds[i] ?? null;
    const frame = newFrame(photoId, slotFrameRole(slot), {
      slot,
      pageSide: side,
      bounds: spreadSlotBounds(side, templateId, slot, gap),
      crop: defaultCrop(fit),
    });
    const photo = photoId ? photosById.get(photoId) : undefined;
    return photo ? { ...frame, crop: autoCropForPhoto(photo, frame) } : frame;
  });
}

export function applySpreadSuggestion(
  spread: AlbumSpread,
  suggestion: Pick<LayoutSuggestion, "leftLayout" | "rightLayout" | "left" | "right">,
  photosById: PhotosById,
  gap: GapValue,
): AlbumSpread {
  return {
    ...spread,
    layout: "custom",
    leftLayout: suggestion.leftLayout,
    rightLayout: suggestion.rightLayout,
    frames: [
      ...framesForPageTemplate("left", suggestion.leftLayout, suggestion.left, photosById, gap),
      ...framesForPageTemplate("right", suggestion.rightLayout, suggestion.right, photosById, gap),
    ],
  };
}

/** The page side a frame sits on; a frame without one counts as the left page. */
export const framePage = (frame: SpreadFrame): PageSide =>
  frame.pageSide === "right" ? "right" : "left";

/**
 * One page re-laid with the best template for the photos, the other page kept. When no template
 * holds them all, the last photos are left out until one does.
 */
export function fillPageWithBestTemplate(
  spread: AlbumSpread,
  side: PageSide,
  photoIds: readonly string[],
  photosById: PhotosById,
  pageAspect: number,
  gap: GapValue,
  style: LayoutStyle = {},
): AlbumSpread {
  const ids = [...new Set(photoIds)].slice(0, MAX_TEMPLATE_CAPACITY);
  const weights = { ...LAYOUT_COST_WEIGHTS, ...style.weights };
  let layout = "single_full_bleed";
  let placed: string[] = ids.slice(0, 1);
  for (let count = ids.length; count >= 1; count--) {
    const photos = ids.slice(0, count).map((id) => photosById.get(id) ?? { photo_id: id });
    const [best] = rankPageTemplates(photos, pageAspect, gap, 1, weights, style.templateAffinity);
    if (best) {
      layout = best.layout;
      placed = best.ids;
      break;
    }
  }
  return {
    ...spread,
    layout: "custom",
    ...(side === "left" ? { leftLayout: layout } : { rightLayout: layout }),
    frames: [
      ...spread.frames.filter((frame) => framePage(frame) !== side),
      ...framesForPageTemplate(side, layout, placed, photosById, gap),
    ],
  };
}

export function newBlankSpread(): AlbumSpread {
  return {
    id: newSpreadId(),
    layout: "custom",
    origin: "user",
    backgroundColor: PAGE_BACKGROUND_WHITE,
    frames: [],
  };
}

/**
 * The spread split before its `index`-th photo: the spread keeps the first photos, a new spread
 * right after it takes the rest. Null when the spread cannot be broken there.
 */
export function breakSpreadAt(
  doc: AlbumDocument,
  spreadId: string,
  index: number,
  newSpreadIdValue: string,
): { doc: AlbumDocument; newSpreadId: string } | null {
  const at = doc.spreads.findIndex((spread) => spread.id === spreadId);
  const spread = doc.spreads[at];
  if (!spread || isCoverSpread(spread) || spread.locked) return null;
  const ids = spreadPhotoIds(spread);
  if (!Number.isInteger(index) || index < 1 || index > ids.length - 1) return null;
  const [first] = suggestForPhotos(doc, ids.slice(0, index));
  const [second] = suggestForPhotos(doc, ids.slice(index));
  if (!first || !second) return null;
  const photosById = new Map(doc.photos.map((photo) => [photo.photo_id, photo]));
  const gap = bookGap(doc);
  const blank: AlbumSpread = {
    ...newBlankSpread(),
    id: newSpreadIdValue,
    backgroundColor: spread.backgroundColor,
  };
  const spreads = [...doc.spreads];
  spreads.splice(
    at,
    1,
    applySpreadSuggestion(spread, first, photosById, gap),
    applySpreadSuggestion(blank, second, photosById, gap),
  );
  return { doc: { ...doc, spreads }, newSpreadId: newSpreadIdValue };
}
