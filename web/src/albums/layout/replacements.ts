// Answers to client comments: which spread a comment is about, and which photos could replace
// the one the client wants swapped.
import type { AlbumComment } from "../../lib";
import { findFrontCover, isCoverSpread, type AlbumDocument, type AlbumSpread } from "../model";
import { photoAspectRatio, photoImportance, type LayoutPhoto } from "./photo_measures";

/** The spread a comment points at: its key first, else its position among the page spreads. */
export function spreadIdFor(
  spreads: readonly AlbumSpread[],
  comment: Pick<AlbumComment, "spread_index" | "spread_key">,
): string | null {
  if (comment.spread_index === -1 || comment.spread_key === "cover") {
    return findFrontCover(spreads)?.id ?? null;
  }
  if (comment.spread_key) {
    const keyed = spreads.find((spread) => spread.id === comment.spread_key);
    if (keyed) return keyed.id;
  }
  const index = comment.spread_index;
  if (typeof index !== "number" || !Number.isInteger(index) || index < 0) return null;
  return spreads.filter((spread) => !isCoverSpread(spread))[index]?.id ?? null;
}

export type ReplacementReason =
  "unplaced" | "same_moment" | "same_shape" | "similar_people" | "strong_shot";

export const REPLACEMENT_REASON_LABELS: Record<ReplacementReason, string> = {
  unplaced: "Not in the album yet",
  same_moment: "Same moment",
  same_shape: "Same shape — layout still fits",
  similar_people: "Similar people",
  strong_shot: "One of the strongest shots",
};

export interface ReplacementCandidate {
  photo: AlbumDocument["photos"][number];
  score: number;
  reasons: ReplacementReason[];
}

const PORTRAIT_BELOW = 0.95;
const HALF_HOUR_MS = 1_800_000;

const faceCount = (photo: LayoutPhoto) =>
  typeof photo.face_count === "number" && Number.isFinite(photo.face_count) ? photo.face_count : 0;

const sceneOf = (photo: LayoutPhoto) =>
  typeof photo.scene === "string" ? photo.scene.trim().toLowerCase() : "";

const captureTime = (photo: LayoutPhoto) => {
  const time = typeof photo.captured_at === "string" ? Date.parse(photo.captured_at) : NaN;
  return Number.isNaN(time) ? null : time;
};

/** The photos that could take the place of `photoId` on a spread, best first. */
export function replacementSuggestions(
  doc: AlbumDocument,
  spreadId: string,
  photoId: string,
  count = 3,
): ReplacementCandidate[] {
  const original = doc.photos.find((photo) => photo.photo_id === photoId);
  const spread = doc.spreads.find((entry) => entry.id === spreadId);
  if (!original || !spread) return [];
  const onSpread = new Set(spread.frames.map((frame) => frame.photoId));
  const placed = new Set(
    doc.spreads.flatMap((entry) => entry.frames.map((frame) => frame.photoId)),
  );
  const selected = new Set(doc.selectedPhotoIds);
  const scene = sceneOf(original);
  const aspect = photoAspectRatio(original);
  const faces = faceCount(original);
  const time = captureTime(original);
  const seen = new Set<string>();

  const candidates: ReplacementCandidate[] = [];
  for (const photo of doc.photos) {
    const id = photo.photo_id;
    if (id === photoId || seen.has(id) || onSpread.has(id) || photo.hidden === true) continue;
    if (!selected.has(id)) continue;
    seen.add(id);
    const reasons: ReplacementReason[] = [];
    let score = 0;
    if (placed.has(id)) score -= 1;
    else {
      score += 2;
      reasons.push("unplaced");
    }
    if (scene && sceneOf(photo) === scene) {
      score += 2;
      reasons.push("same_moment");
    }
    const other = photoAspectRatio(photo);
    const shapeGap = Math.abs(Math.log(aspect / other));
    if (aspect < PORTRAIT_BELOW === other < PORTRAIT_BELOW && shapeGap < 0.25) {
      score += 1.2;
      reasons.push("same_shape");
    } else score -= Math.min(1.5, shapeGap);
    const faceGap = Math.abs(faces - faceCount(photo));
    if (faces > 0 && faceGap <= 1) {
      score += 0.8;
      reasons.push("similar_people");
    } else score -= Math.min(1, 0.2 * faceGap);
    if (
      typeof original.shot_type === "string" &&
      original.shot_type &&
      photo.shot_type === original.shot_type
    ) {
      score += 0.5;
    }
    const otherTime = captureTime(photo);
    if (time !== null && otherTime !== null) {
      score += Math.max(0, 1 - Math.abs(time - otherTime) / HALF_HOUR_MS);
    }
    const importance = photoImportance(photo);
    score += importance;
    if (importance >= 0.75) reasons.push("strong_shot");
    candidates.push({ photo, score, reasons });
  }
  return candidates.sort((a, b) => b.score - a.score).slice(0, count);
}
