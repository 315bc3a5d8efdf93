// The editor action records the service learns a studio's album style from.
import type { AlbumDocument, AlbumPhoto, AlbumSpread } from "../model";
import { DEFAULT_FRAME_GAP } from "../model";
import { RANKER_VERSION, suggestForPhotos } from "../layout";

export type EditorActionType =
  | "adjust_frame"
  | "adjust_crop"
  | "adjust_divider"
  | "remove_photo"
  | "add_photo"
  | "swap_cover"
  | "move_photo"
  | "swap_photos"
  | "swap_layout"
  | "choose_layout"
  | "create_spread"
  | "remove_and_reflow"
  | "set_spacing"
  | "set_spine_gap"
  | "reorder_spread"
  | "adjust_photo"
  | "regenerate_album";

export interface EditorAction {
  action_type: EditorActionType;
  spread_index?: number;
  from_layout?: string;
  to_layout?: string;
  wedding_style?: string;
  photo_id?: string;
  photo_scene?: string;
  photo_relationship_type?: string;
  meta?: Record<string, unknown>;
}

const numberOr = (value: unknown, fallback: number) =>
  typeof value === "number" && Number.isFinite(value) ? value : fallback;

export function photoRelationshipType(photo: Partial<AlbumPhoto>): string {
  const faces = numberOr(photo.face_count, 0);
  if (faces <= 0) return "no_subject";
  if (faces === 1) return "solo_subject";
  if (faces >= 8) return "crowd";
  if (faces >= 3) return "family";
  return photo.faces_direction === "mixed" && numberOr(photo.emotion_score, 0) >= 80
    ? "couple_intimate"
    : "couple_formal";
}

/** The photo fields of a record; nothing at all without a photo. */
export function editorActionPhotoContext(
  photo: Partial<AlbumPhoto> | null | undefined,
  style?: string,
): Partial<EditorAction> {
  if (!photo?.photo_id) return {};
  return {
    photo_id: photo.photo_id,
    ...(typeof photo.scene === "string" && photo.scene ? { photo_scene: photo.scene } : {}),
    photo_relationship_type: photoRelationshipType(photo),
    ...(style ? { wedding_style: style } : {}),
  };
}

/** A whole spread's layout as the records write it: "<left>|<right>". */
export function spreadLayoutText(spread: AlbumSpread): string {
  return `${spread.leftLayout || spread.layout}|${spread.rightLayout || spread.layout}`;
}

const distinct = (values: unknown[]) => [
  ...new Set(values.filter((value): value is string => typeof value === "string" && !!value)),
];

/** What the service learns about a layout choice: how the chosen suggestion ranked, and why. */
export function layoutChoiceTelemetry(
  doc: AlbumDocument,
  key: string,
  photoIds: readonly string[],
  source: string,
  extra: Record<string, unknown> = {},
): Record<string, unknown> {
  const suggestions = suggestForPhotos(doc, photoIds);
  const rank = suggestions.findIndex((suggestion) => suggestion.key === key);
  const matched = rank >= 0 ? suggestions[rank] : undefined;
  const byId = new Map(doc.photos.map((photo) => [photo.photo_id, photo]));
  const photos = photoIds.map((id) => byId.get(id)).filter((photo) => photo !== undefined);
  return {
    source,
    variant_rank: rank + 1,
    variant_count: suggestions.length,
    photo_count: photoIds.length,
    scenes: distinct(photos.map((photo) => photo.scene)),
    shot_types: distinct(photos.map((photo) => photo.shot_type)),
    hero_count: photos.filter((photo) => photo.hero === true).length,
    reasons: matched?.reasons ?? [],
    warnings: matched?.warnings ?? [],
    spacing: typeof doc.spacing === "number" ? doc.spacing : DEFAULT_FRAME_GAP,
    ranker_version: RANKER_VERSION,
    ...extra,
  };
}
