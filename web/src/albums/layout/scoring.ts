// Prices one page template for a list of photos: how much the slots crop, reorder, shrink the
// important photos and cut faces. Lower is better.
import { PAGE_TEMPLATES, findLayoutTemplate, slotBounds, type GapValue } from "../model";
import {
  faceBoxes,
  faceOverflow,
  isDetailShot,
  normalisedScene,
  photoAspectRatio,
  photoImportance,
  type LayoutPhoto,
} from "./photo_measures";

export const LAYOUT_COST_WEIGHTS = {
  crop: 1,
  order: 0.08,
  balance: 0.05,
  importance: 0.9,
  faceCrop: 1.5,
  faceGutter: 1.5,
  sceneMix: 0.35,
  detailPair: 0.2,
  matted: 0.12,
  onePage: 0.3,
  affinity: 0.35,
};

export type LayoutCostWeights = typeof LAYOUT_COST_WEIGHTS;

/** How much the studio's learned style likes each template (template id to a liking). */
export type TemplateAffinity = Readonly<Record<string, number>>;

/** Up to this many photos every order over the slots is tried. */
export const EXHAUSTIVE_PERMUTATION_LIMIT = 6;

const MATTED_TEMPLATE = "single_matted";
const PORTRAIT_SLOT = "main_portrait";
const isDetailSlot = (slot: string) => slot.startsWith("detail_");

export interface TemplateCandidate {
  layout: string;
  ids: string[];
  cost: number;
  areaById: Record<string, number>;
  faceOverflow: number;
  detailsPaired: boolean;
  avgCrop: number;
}

/** Every order of 0..n-1, identity first, in the order of Heap's iterative algorithm. */
export function heapPermutations(n: number): number[][] {
  const items = Array.from({ length: n }, (_, i) => i);
  const result = [items.slice()];
  const counters = new Array<number>(n).fill(0);
  let i = 1;
  while (i < n) {
    if (counters[i] < i) {
      const j = i % 2 === 0 ? 0 : counters[i];
      [items[j], items[i]] = [items[i], items[j]];
      result.push(items.slice());
      counters[i] += 1;
      i = 1;
    } else {
      counters[i] = 0;
      i += 1;
    }
  }
  return result;
}

const permutationCache = new Map<number, number[][]>();
const permutationsOf = (n: number) => {
  let cached = permutationCache.get(n);
  if (!cached) permutationCache.set(n, (cached = heapPermutations(n)));
  return cached;
};

/** Positions sorted by a key, narrowest first; equal keys keep their order. */
const orderBy = (values: readonly number[]) =>
  values.map((value, index) => ({ value, index })).sort((a, b) => a.value - b.value);

/** The orders worth trying: all of them for a few photos, else as given and matched by shape. */
function candidateOrders(slotAspects: readonly number[], photoAspects: readonly number[]) {
  const n = photoAspects.length;
  if (n <= EXHAUSTIVE_PERMUTATION_LIMIT) return permutationsOf(n);
  const shapeMatched = new Array<number>(n);
  const slotsByShape = orderBy(slotAspects);
  const photosByShape = orderBy(photoAspects);
  slotsByShape.forEach((slot, rank) => (shapeMatched[slot.index] = photosByShape[rank].index));
  return [Array.from({ length: n }, (_, i) => i), shapeMatched];
}

/** The best order of the photos over a template's slots, or null when the counts differ. */
export function scoreTemplateAssignment(
  templateId: string,
  photos: readonly LayoutPhoto[],
  pageAspect: number,
  gap: GapValue,
  weights: LayoutCostWeights = LAYOUT_COST_WEIGHTS,
  affinity: TemplateAffinity = {},
): TemplateCandidate | null {
  const template = findLayoutTemplate(templateId);
  if (!template || template.slots.length !== photos.length) return null;
  const matted = templateId === MATTED_TEMPLATE;
  const slots = template.slots.map((name) => {
    const bounds = slotBounds(templateId, name, gap);
    return {
      name,
      aspect: (bounds.w * pageAspect) / Math.max(bounds.h, 0.000001),
      area: bounds.w * bounds.h,
    };
  });
  const measures = photos.map((photo) => ({
    aspect: photoAspectRatio(photo),
    importance: photoImportance(photo),
    detail: isDetailShot(photo),
    hasFaces: faceBoxes(photo).length > 0,
  }));

  let best: {
    order: number[];
    cost: number;
    distortion: number;
    overflow: number;
    detail: number;
  } | null = null;
  for (const order of candidateOrders(
    slots.map((slot) => slot.aspect),
    measures.map((photo) => photo.aspect),
  )) {
    let distortion = 0;
    let overflow = 0;
    let importance = 0;
    let detail = 0;
    let inversions = 0;
    order.forEach((photoIndex, slotIndex) => {
      const slot = slots[slotIndex];
      const photo = measures[photoIndex];
      const crop = Math.abs(Math.log(slot.aspect / photo.aspect));
      distortion += matted ? crop / 2 : crop;
      if (!matted && photo.hasFaces) overflow += faceOverflow(photos[photoIndex], slot.aspect);
      importance += photo.importance * (1 - Math.sqrt(slot.area));
      if (photo.detail && isDetailSlot(slot.name)) detail += 1;
      if (photo.detail && slot.name === PORTRAIT_SLOT) detail -= 1;
      for (let later = slotIndex + 1; later < order.length; later++) {
        if (order[later] < photoIndex) inversions += 1;
      }
    });
    const cost =
      distortion * weights.crop +
      inversions * weights.order +
      importance * weights.importance +
      overflow * weights.faceCrop -
      detail * weights.detailPair;
    if (!best || cost < best.cost) best = { order, cost, distortion, overflow, detail };
  }
  if (!best) return null;

  const chosen = best;
  const areaById: Record<string, number> = {};
  chosen.order.forEach((photoIndex, slotIndex) => {
    areaById[photos[photoIndex].photo_id] = slots[slotIndex].area;
  });
  return {
    layout: templateId,
    ids: chosen.order.map((photoIndex) => photos[photoIndex].photo_id),
    cost:
      chosen.cost + (matted ? weights.matted : 0) - (affinity[templateId] ?? 0) * weights.affinity,
    areaById,
    faceOverflow: chosen.overflow,
    detailsPaired: template.slots.some(isDetailSlot) && chosen.detail >= 2,
    avgCrop: chosen.distortion / Math.max(1, photos.length),
  };
}

/** The best `count` page templates for exactly these photos, cheapest first. */
export function rankPageTemplates(
  photos: readonly LayoutPhoto[],
  pageAspect: number,
  gap: GapValue,
  count: number,
  weights: LayoutCostWeights = LAYOUT_COST_WEIGHTS,
  affinity: TemplateAffinity = {},
): TemplateCandidate[] {
  const candidates: TemplateCandidate[] = [];
  for (const template of PAGE_TEMPLATES) {
    if (template.id === "panorama_spread" || template.capacity !== photos.length) continue;
    const candidate = scoreTemplateAssignment(
      template.id,
      photos,
      pageAspect,
      gap,
      weights,
      affinity,
    );
    if (candidate) candidates.push(candidate);
  }
  return candidates.sort((a, b) => a.cost - b.cost).slice(0, count);
}

export type LayoutReason =
  | "hero_full_page"
  | "hero_panorama"
  | "faces_clear"
  | "details_paired"
  | "scenes_kept"
  | "minimal_crop";
export type LayoutWarning = "face_cropped" | "face_in_gutter";

export const LAYOUT_NOTE_LABELS: Record<LayoutReason | LayoutWarning, string> = {
  hero_full_page: "Hero gets a full page",
  hero_panorama: "Hero spans the spread",
  faces_clear: "Every face stays in frame",
  details_paired: "Details paired with a portrait",
  scenes_kept: "Each page keeps one moment",
  minimal_crop: "Barely any cropping",
  face_cropped: "Crops into a face",
  face_in_gutter: "A face sits on the spine",
};

export interface LayoutNotes {
  reasons: LayoutReason[];
  warnings: LayoutWarning[];
}

/** Why a layout suits its photos, and what to watch out for. */
export function describeLayoutQuality(
  photos: readonly LayoutPhoto[],
  candidates: readonly TemplateCandidate[],
  sceneMix: number,
): LayoutNotes {
  const reasons: LayoutReason[] = [];
  const warnings: LayoutWarning[] = [];
  if (photos.length >= 2) {
    let star = photos[0];
    for (const photo of photos) if (photoImportance(photo) > photoImportance(star)) star = photo;
    const largest = Math.max(0, ...candidates.map((c) => c.areaById[star.photo_id] ?? 0));
    if ((star.hero === true || photoImportance(star) >= 0.7) && largest >= 0.9) {
      reasons.push("hero_full_page");
    }
  }
  const overflow = candidates.reduce((sum, candidate) => sum + candidate.faceOverflow, 0);
  if (photos.some((photo) => faceBoxes(photo).length > 0) && overflow === 0) {
    reasons.push("faces_clear");
  }
  if (candidates.some((candidate) => candidate.detailsPaired)) reasons.push("details_paired");
  const scenes = new Set(photos.map(normalisedScene).filter((scene) => scene !== null));
  if (scenes.size > 1 && sceneMix === 0) reasons.push("scenes_kept");
  const meanCrop =
    candidates.reduce((sum, candidate) => sum + candidate.avgCrop, 0) /
    Math.max(1, candidates.length);
  if (candidates.length && meanCrop < 0.12) reasons.push("minimal_crop");
  if (overflow > 0.05) warnings.push("face_cropped");
  return { reasons, warnings };
}
