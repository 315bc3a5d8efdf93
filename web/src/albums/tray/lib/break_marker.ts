// Where the break strip's marker sits: in the gap between two thumbnails, nearest the pointer.

export interface ThumbEdges {
  left: number;
  right: number;
}

/**
 * The photo the new spread would start with (1 .. n − 1) for a pointer at `x`: the gap whose
 * midpoint, between one thumbnail's right edge and the next one's left edge, is nearest.
 */
export function nearestBreakIndex(x: number, thumbs: readonly ThumbEdges[]): number | null {
  let best: number | null = null;
  let bestDistance = Infinity;
  for (let index = 1; index < thumbs.length; index++) {
    const middle = (thumbs[index - 1].right + thumbs[index].left) / 2;
    const distance = Math.abs(x - middle);
    if (distance < bestDistance) {
      best = index;
      bestDistance = distance;
    }
  }
  return best;
}

/** A thumbnail's width for its photo: the aspect kept between 0.5 and 2. */
export const breakThumbWidth = (aspect: number | null | undefined, height = 56) =>
  Math.round(height * Math.min(2, Math.max(0.5, aspect && aspect > 0 ? aspect : 1)));

export type BreakStatus = "locked" | "single" | "unset" | "set";

export function breakStatusText(
  status: BreakStatus,
  marker: number | null,
  photoCount: number,
): string {
  switch (status) {
    case "locked":
      return "Unlock this spread to break it.";
    case "single":
      return "Add another photo to break this spread.";
    case "unset":
      return "Click between two photos to set where the new spread starts.";
    case "set":
      return `${marker} stay · ${photoCount - (marker ?? 0)} move to a new spread`;
  }
}

export function breakStatus(
  locked: boolean,
  photoCount: number,
  marker: number | null,
): BreakStatus {
  if (locked) return "locked";
  if (photoCount < 2) return "single";
  return marker === null ? "unset" : "set";
}
