// The order the tray lists photos in: capture time, the analysis' picks first, or file name.
import { sortPhotosChronologically } from "../../layout";
import type { AlbumPhoto } from "../../model";

export type TraySort = "story" | "ai" | "name";

export const TRAY_SORTS: readonly { id: TraySort; label: string }[] = [
  { id: "story", label: "Capture time" },
  { id: "ai", label: "AI picks first" },
  { id: "name", label: "File name" },
];

const naturalCollator = new Intl.Collator(undefined, { numeric: true, sensitivity: "base" });

/** File names compared as people read them: "IMG_9" before "IMG_10". */
export const compareNaturally = (a: string, b: string) => naturalCollator.compare(a, b);

const numberOr = (value: unknown, fallback: number) =>
  typeof value === "number" && Number.isFinite(value) ? value : fallback;

/** Smaller comes first: heroes well ahead, then the story rank, lifted by emotion. */
export function aiPickScore(photo: AlbumPhoto): number {
  return (
    (photo.hero === true ? -1000 : 0) +
    numberOr(photo.story_rank, 500) -
    10 * numberOr(photo.emotion_score, 0)
  );
}

/** The photos in the tray's order; `all` gives the capture order its ties and unknown times. */
export function orderTrayPhotos(
  photos: readonly AlbumPhoto[],
  sort: TraySort,
  all: readonly AlbumPhoto[] = photos,
): AlbumPhoto[] {
  if (sort === "name") {
    return [...photos].sort((a, b) => compareNaturally(a.file_name ?? "", b.file_name ?? ""));
  }
  const byId = new Map(photos.map((photo) => [photo.photo_id, photo]));
  const story = sortPhotosChronologically(
    photos.map((photo) => photo.photo_id),
    all,
  ).map((id) => byId.get(id)!);
  if (sort === "story") return story;
  // Array.prototype.sort is stable: equal scores keep the capture order.
  return story.sort((a, b) => aiPickScore(a) - aiPickScore(b));
}
