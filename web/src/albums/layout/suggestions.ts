// Two-page layout proposals for a set of photos: every way of splitting them over the pages,
// each page given its best templates, ranked by cost.
import {
  DEFAULT_FRAME_GAP,
  bookGap,
  type AlbumDocument,
  type AlbumSpread,
  type GapValue,
} from "../model";
import {
  faceOnGutter,
  faceOverflow,
  normalisedScene,
  photoAspectRatio,
  photoImportance,
  faceBoxes,
  sortPhotosChronologically,
  type LayoutPhoto,
} from "./photo_measures";
import {
  LAYOUT_COST_WEIGHTS,
  describeLayoutQuality,
  rankPageTemplates,
  type LayoutCostWeights,
  type LayoutReason,
  type LayoutWarning,
  type TemplateAffinity,
  type TemplateCandidate,
} from "./scoring";

export const MAX_SUGGESTION_PHOTOS = 12;
/** Photos one page holds in a suggestion (a page template may hold more when laid by hand). */
export const MAX_SUGGESTION_PAGE_PHOTOS = 6;
export const MAX_SUGGESTIONS = 12;
export const EXHAUSTIVE_SPLIT_LIMIT = 6;
export const RANKER_VERSION = 2;

const TEMPLATES_PER_PAGE = 3;
const SINGLE_PAGE_OPTIONS = 2;
const EMPTY_PAGE_TEMPLATE = "single_matted";
const PANORAMA_TEMPLATE = "panorama_spread";

export interface LayoutSuggestion {
  key: string;
  leftLayout: string;
  rightLayout: string;
  left: string[];
  right: string[];
  score: number;
  reasons: LayoutReason[];
  warnings: LayoutWarning[];
}

export interface LayoutStyle {
  weights?: Partial<LayoutCostWeights>;
  templateAffinity?: TemplateAffinity;
}

export interface SuggestOptions {
  gap?: GapValue;
  limit?: number;
  style?: LayoutStyle;
  weights?: Partial<LayoutCostWeights>;
}

export function suggestionKey(
  parts: Pick<LayoutSuggestion, "leftLayout" | "rightLayout" | "left" | "right">,
): string {
  return `${parts.leftLayout}|${parts.rightLayout}|${parts.left.join(",")}|${parts.right.join(",")}`;
}

/** A spread's current layout written as a suggestion key, to find it among its suggestions. */
export function spreadLayoutKey(spread: AlbumSpread): string {
  const idsOn = (side: "left" | "right") =>
    spread.frames.filter((frame) => frame.pageSide === side).map((frame) => frame.photoId ?? "");
  return suggestionKey({
    leftLayout: spread.leftLayout ?? "",
    rightLayout: spread.rightLayout ?? "",
    left: idsOn("left"),
    right: idsOn("right"),
  });
}

type Option = Omit<LayoutSuggestion, "key">;

const suggestion = (option: Option): LayoutSuggestion => ({
  key: suggestionKey(option),
  ...option,
});

function singlePhotoOptions(
  photo: LayoutPhoto,
  pageAspect: number,
  gap: GapValue,
  weights: LayoutCostWeights,
  affinity: TemplateAffinity,
): Option[] {
  const spreadAspect = 2 * pageAspect;
  const overflow = faceOverflow(photo, spreadAspect);
  const onGutter = faceOnGutter(photo, spreadAspect);
  const hasFaces = faceBoxes(photo).length > 0;
  const reasons: LayoutReason[] = [];
  if (photo.hero === true || photoImportance(photo) >= 0.7) reasons.push("hero_panorama");
  if (hasFaces && overflow === 0 && !onGutter) reasons.push("faces_clear");
  const warnings: LayoutWarning[] = [];
  if (onGutter) warnings.push("face_in_gutter");
  if (overflow > 0.05) warnings.push("face_cropped");
  const options: Option[] = [
    {
      leftLayout: PANORAMA_TEMPLATE,
      rightLayout: PANORAMA_TEMPLATE,
      // A panorama is stored as the same photo on both pages.
      left: [photo.photo_id],
      right: [photo.photo_id],
      score:
        Math.abs(Math.log(spreadAspect / photoAspectRatio(photo))) * weights.crop +
        overflow * weights.faceCrop +
        (onGutter ? weights.faceGutter : 0) -
        (affinity[PANORAMA_TEMPLATE] ?? 0) * weights.affinity * 2,
      reasons,
      warnings,
    },
  ];
  for (const candidate of rankPageTemplates(
    [photo],
    pageAspect,
    gap,
    SINGLE_PAGE_OPTIONS,
    weights,
    affinity,
  )) {
    const notes = describeLayoutQuality([photo], [candidate], 0);
    options.push(
      {
        leftLayout: candidate.layout,
        rightLayout: EMPTY_PAGE_TEMPLATE,
        left: candidate.ids,
        right: [],
        score: candidate.cost + weights.onePage,
        ...notes,
      },
      {
        leftLayout: EMPTY_PAGE_TEMPLATE,
        rightLayout: candidate.layout,
        left: [],
        right: candidate.ids,
        score: candidate.cost + weights.onePage + 0.01,
        ...notes,
      },
    );
  }
  return options;
}

/** The left-page position lists of every split worth trying. */
export function pageSplits(count: number): number[][] {
  const splits: number[][] = [];
  if (count <= EXHAUSTIVE_SPLIT_LIMIT) {
    for (let mask = 1; mask < (1 << count) - 1; mask++) {
      splits.push([...Array(count).keys()].filter((i) => mask & (1 << i)));
    }
    return splits;
  }
  const first = Math.max(1, count - MAX_SUGGESTION_PAGE_PHOTOS);
  const last = Math.min(MAX_SUGGESTION_PAGE_PHOTOS, count - 1);
  for (let k = first; k <= last; k++) splits.push([...Array(k).keys()]);
  return splits;
}

const distinctScenes = (photos: readonly LayoutPhoto[]) =>
  new Set(photos.map(normalisedScene).filter((scene) => scene !== null)).size;

function multiPhotoOptions(
  photos: readonly LayoutPhoto[],
  pageAspect: number,
  gap: GapValue,
  weights: LayoutCostWeights,
  affinity: TemplateAffinity,
): Option[] {
  const ranked = new Map<string, TemplateCandidate[]>();
  const bestFor = (positions: readonly number[]) => {
    const key = positions.join(",");
    let found = ranked.get(key);
    if (!found) {
      const sidePhotos = positions.map((i) => photos[i]);
      found = rankPageTemplates(sidePhotos, pageAspect, gap, TEMPLATES_PER_PAGE, weights, affinity);
      ranked.set(key, found);
    }
    return found;
  };
  const options: Option[] = [];
  for (const leftPositions of pageSplits(photos.length)) {
    const onLeft = new Set(leftPositions);
    const rightPositions = photos.map((_, i) => i).filter((i) => !onLeft.has(i));
    const leftCandidates = bestFor(leftPositions);
    const rightCandidates = bestFor(rightPositions);
    if (!leftCandidates.length || !rightCandidates.length) continue;
    const sceneMix =
      Math.max(0, distinctScenes(leftPositions.map((i) => photos[i])) - 1) +
      Math.max(0, distinctScenes(rightPositions.map((i) => photos[i])) - 1);
    let crossings = 0;
    for (const l of leftPositions) for (const r of rightPositions) if (r < l) crossings += 1;
    const splitCost =
      Math.abs(leftPositions.length - rightPositions.length) * weights.balance +
      sceneMix * weights.sceneMix +
      crossings * weights.order;
    for (const left of leftCandidates) {
      for (const right of rightCandidates) {
        options.push({
          leftLayout: left.layout,
          rightLayout: right.layout,
          left: left.ids,
          right: right.ids,
          score: left.cost + right.cost + splitCost,
          ...describeLayoutQuality(photos, [left, right], sceneMix),
        });
      }
    }
  }
  return options;
}

/** Ranked two-page layouts for the photos (the first 12 ids), best first, each layout once. */
export function suggestSpreadLayouts(
  photoIds: readonly string[],
  photosById: ReadonlyMap<string, LayoutPhoto>,
  pageAspect: number,
  options: SuggestOptions = {},
): LayoutSuggestion[] {
  const weights: LayoutCostWeights = {
    ...LAYOUT_COST_WEIGHTS,
    ...options.style?.weights,
    ...options.weights,
  };
  const affinity = options.style?.templateAffinity ?? {};
  const gap = options.gap ?? DEFAULT_FRAME_GAP;
  const photos = photoIds
    .slice(0, MAX_SUGGESTION_PHOTOS)
    .map((id) => photosById.get(id) ?? { photo_id: id });
  if (!photos.length) return [];
  const found =
    photos.length === 1
      ? singlePhotoOptions(photos[0], pageAspect, gap, weights, affinity)
      : multiPhotoOptions(photos, pageAspect, gap, weights, affinity);
  found.sort((a, b) => a.score - b.score);
  const kept = new Set<string>();
  const result: LayoutSuggestion[] = [];
  for (const option of found) {
    const entry = suggestion(option);
    if (kept.has(entry.key)) continue;
    kept.add(entry.key);
    result.push(entry);
    if (result.length >= (options.limit ?? MAX_SUGGESTIONS)) break;
  }
  return result;
}

let currentStyle: LayoutStyle = {};

/** The studio's learned style, used by every later `suggestForPhotos`. */
export function setLayoutStyle(style: LayoutStyle | null | undefined): void {
  currentStyle = style ?? {};
  suggestionMemo.clear();
}

export function currentLayoutStyle(): LayoutStyle {
  return currentStyle;
}

/** The document's page shape: album width over height. */
export function documentPageAspect(doc: Pick<AlbumDocument, "albumSize">): number {
  const width = doc.albumSize?.width_in;
  const height = doc.albumSize?.height_in;
  return (
    (typeof width === "number" ? width : 1) /
    Math.max(typeof height === "number" ? height : 1, 0.000001)
  );
}

// Views ask for the same spread's suggestions on every render; the answers depend only on the
// photo records, the photos asked for, the page shape, the gap and the style.
const SUGGESTION_MEMO_SIZE = 200;
const suggestionMemo = new Map<string, LayoutSuggestion[]>();
const photoListIds = new WeakMap<readonly LayoutPhoto[], number>();
let nextPhotoListId = 1;

function photoListId(photos: readonly LayoutPhoto[]): number {
  let id = photoListIds.get(photos);
  if (!id) photoListIds.set(photos, (id = nextPhotoListId++));
  return id;
}

/** The suggestions for photos of a document, in story order, at most 12 of them. */
export function suggestForPhotos(
  doc: Pick<AlbumDocument, "photos" | "albumSize" | "spacing" | "spacingIn" | "spineGapIn">,
  photoIds: readonly string[],
): LayoutSuggestion[] {
  const ids = sortPhotosChronologically(photoIds, doc.photos).slice(0, MAX_SUGGESTION_PHOTOS);
  const pageAspect = documentPageAspect(doc);
  const gap = bookGap(doc);
  const memoKey = `${photoListId(doc.photos)}|${pageAspect}|${JSON.stringify(gap)}|${ids.join(",")}`;
  const memoised = suggestionMemo.get(memoKey);
  if (memoised) return memoised;
  const photosById = new Map(doc.photos.map((photo) => [photo.photo_id, photo]));
  const result = suggestSpreadLayouts(ids, photosById, pageAspect, { gap, style: currentStyle });
  if (suggestionMemo.size >= SUGGESTION_MEMO_SIZE) {
    suggestionMemo.delete(suggestionMemo.keys().next().value as string);
  }
  suggestionMemo.set(memoKey, result);
  return result;
}
