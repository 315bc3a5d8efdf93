// Pages that hold no photo yet, and how to describe the photos proposed for them.
import { isCoverSpread, type AlbumDocument, type AlbumSpread, type PageSide } from "../model";
import { photoAspectRatio, type LayoutPhoto } from "./photo_measures";

/** The page sides of a page spread on which no frame holds a photo of the document. */
export function emptyPageSides(
  doc: Pick<AlbumDocument, "photos">,
  spread: AlbumSpread,
): PageSide[] {
  if (isCoverSpread(spread)) return [];
  const known = new Set(doc.photos.map((photo) => photo.photo_id));
  const filled = new Set<PageSide>();
  for (const frame of spread.frames) {
    if (frame.photoId && known.has(frame.photoId)) {
      filled.add(frame.pageSide === "right" ? "right" : "left");
    }
  }
  return (["left", "right"] as const).filter((side) => !filled.has(side));
}

const isPortrait = (photo: LayoutPhoto) => photoAspectRatio(photo) < 0.95;
const counted = (count: number, word: string) => `${count} ${word}${count === 1 ? "" : "s"}`;

export function describePhotoShapes(
  photos: readonly LayoutPhoto[],
  mode: "page" | "spread" = "spread",
): string {
  const portraits = photos.filter(isPortrait).length;
  if (photos.length === 1) {
    if (mode === "page") return portraits ? "one portrait" : "one landscape";
    return portraits ? "one portrait on its own page" : "one landscape across the whole spread";
  }
  if (photos.length === 2) {
    if (portraits === 2) return "2 portraits, one on each page";
    if (portraits === 0) return "2 landscapes facing each other";
    return "a portrait facing a landscape";
  }
  const landscapes = photos.length - portraits;
  const parts = [
    ...(portraits ? [counted(portraits, "portrait")] : []),
    ...(landscapes ? [counted(landscapes, "landscape")] : []),
  ];
  return `${parts.join(" and ")}, split across both pages`;
}
