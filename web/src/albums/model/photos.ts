// The photos a document may use: the picker's records merged with a generation answer's.
import type { AlbumPhoto } from "./types";

/** Fields a generation answer's analysis overrides on the picker's record. */
export const ANALYSIS_FIELDS = [
  "scene",
  "emotion_score",
  "hero",
  "shot_type",
  "story_rank",
  "recommended_usage",
  "face_count",
  "faces_direction",
  "face_boxes",
  "primary_face_box",
  "hand_boxes",
  "primary_hand_box",
  "subject_region",
  "face_landmarks",
  "dominant_tone",
  "brightness",
  "composition_weight",
  "visual_complexity",
  "color_palette",
  "is_black_and_white",
  "has_text",
  "description",
  "moment_key",
  "subject_focus",
  "arc_roles",
] as const;

type Loose = Record<string, unknown>;

const present = (value: unknown) => value !== undefined && value !== null;
const first = (...values: unknown[]) => values.find(present);

function placeholder(photoId: string): AlbumPhoto {
  return {
    photo_id: photoId,
    event_id: "",
    event_name: "",
    event_sort_order: 0,
    file_name: "",
    storage_key: "",
    file_type: "selection",
    client_selected: false,
    analysis_status: "ready",
  };
}

export function mergeAlbumPhotos(
  pickerPhotos: readonly Loose[],
  answerPhotos: readonly Loose[],
  selectedIds: readonly string[],
): AlbumPhoto[] {
  const merged = new Map<string, AlbumPhoto>();
  for (const picker of pickerPhotos) {
    if (typeof picker.photo_id === "string") merged.set(picker.photo_id, picker as AlbumPhoto);
  }
  for (const answer of answerPhotos) {
    const id = answer.id ?? answer.photo_id;
    if (typeof id !== "string" || !id) continue;
    const picker: Loose = merged.get(id) ?? {};
    const record: Loose = {
      ...picker,
      photo_id: id,
      event_id: first(picker.event_id) ?? "",
      event_name: first(picker.event_name) ?? "",
      event_sort_order: first(picker.event_sort_order) ?? 0,
      file_name: first(answer.file_name, picker.file_name) ?? "",
      storage_key: answer.storage_key,
      export_storage_key: first(
        answer.export_storage_key,
        answer.storage_key,
        picker.export_storage_key,
      ),
      proof_storage_key: first(answer.proof_storage_key, picker.proof_storage_key),
      orientation: first(answer.orientation, picker.orientation),
      aspect_ratio: first(answer.aspect_ratio, picker.aspect_ratio),
      file_type: first(picker.file_type) ?? "selection",
      width: picker.width,
      height: picker.height,
      captured_at: picker.captured_at,
      sequence: picker.sequence,
      client_selected: first(picker.client_selected) ?? false,
      analysis_status: first(picker.analysis_status) ?? "ready",
    };
    for (const field of ANALYSIS_FIELDS) {
      const value = first(answer[field], picker[field]);
      if (present(value)) record[field] = value;
    }
    for (const key of Object.keys(record)) if (record[key] === undefined) delete record[key];
    merged.set(id, record as AlbumPhoto);
  }
  for (const id of selectedIds) if (!merged.has(id)) merged.set(id, placeholder(id));
  const selected = new Set(selectedIds);
  return [...merged.values()].filter((photo) => photo.storage_key || selected.has(photo.photo_id));
}

export function photoIndex(photos: readonly AlbumPhoto[]): Map<string, AlbumPhoto> {
  return new Map(photos.map((photo) => [photo.photo_id, photo]));
}
