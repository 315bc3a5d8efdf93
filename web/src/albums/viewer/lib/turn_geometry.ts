// The geometry of a page turn, in coordinates of the open book: x from 0 to 2W, y from 0 to H,
// the spine at x = W.
export interface Point {
  x: number;
  y: number;
}

export type Direction = 1 | -1;
export type Corner = "top" | "bottom";

export function startCorner(direction: Direction, corner: Corner, w: number, h: number): Point {
  return { x: direction === 1 ? 2 * w : 0, y: corner === "top" ? 0 : h };
}

export function targetCorner(direction: Direction, corner: Corner, w: number, h: number): Point {
  return startCorner(direction === 1 ? -1 : 1, corner, w, h);
}

function within(point: Point, centre: Point, radius: number): Point {
  const dx = point.x - centre.x;
  const dy = point.y - centre.y;
  const distance = Math.hypot(dx, dy);
  if (distance <= radius || distance === 0) return point;
  return { x: centre.x + (dx / distance) * radius, y: centre.y + (dy / distance) * radius };
}

/**
 * A dragged soft corner stays within W of the spine point on its own edge and within the
 * page's diagonal of the spine point on the other edge (the paper cannot stretch).
 */
export function limitCorner(point: Point, corner: Corner, w: number, h: number): Point {
  const own = { x: w, y: corner === "top" ? 0 : h };
  const other = { x: w, y: corner === "top" ? h : 0 };
  const diagonal = Math.hypot(w, h);
  let limited = point;
  for (let i = 0; i < 3; i++) {
    limited = within(limited, own, w);
    limited = within(limited, other, diagonal);
  }
  return limited;
}

export interface Fold {
  mid: Point;
  /** Unit normal from the dragged point towards the corner. */
  normal: Point;
  depth: number;
}

/** The fold: the perpendicular bisector between the start corner and the dragged point. */
export function foldLine(corner: Point, dragged: Point): Fold | null {
  const dx = corner.x - dragged.x;
  const dy = corner.y - dragged.y;
  const depth = Math.hypot(dx, dy);
  if (depth < 0.5) return null;
  return {
    mid: { x: (corner.x + dragged.x) / 2, y: (corner.y + dragged.y) / 2 },
    normal: { x: dx / depth, y: dy / depth },
    depth,
  };
}

/** The matrix [a, b, c, d, e, f] reflecting across the fold line. */
export function reflection(fold: Fold): [number, number, number, number, number, number] {
  const { x: nx, y: ny } = fold.normal;
  const along = fold.mid.x * nx + fold.mid.y * ny;
  return [
    1 - 2 * nx * nx,
    -2 * nx * ny,
    -2 * nx * ny,
    1 - 2 * ny * ny,
    2 * along * nx,
    2 * along * ny,
  ];
}

export const turnProgress = (direction: Direction, point: Point, w: number) =>
  Math.min(1, Math.max(0, direction === 1 ? (2 * w - point.x) / (2 * w) : point.x / (2 * w)));

/** The book's resting sideways shift: a closed book stays centred. */
export function restingShift(view: number, lastView: number, w: number, overhang: number): number {
  if (view === 0) return -(w + overhang) / 2;
  if (view === lastView) return (w + overhang) / 2;
  return 0;
}

export const shadowStrength = (depth: number, progress: number, w: number) =>
  Math.min(1, depth / (0.5 * w)) * (0.55 + 0.45 * Math.sin(Math.PI * Math.min(1, progress)));

export const easeInOutCubic = (t: number) => (t < 0.5 ? 4 * t * t * t : 1 - (2 - 2 * t) ** 3 / 2);
export const easeOutCubic = (t: number) => 1 - (1 - t) ** 3;

export const TURN_MS = 820;
export const QUEUED_TURN_MS = 380;
export const MIN_ANIMATION_MS = 140;
export const REDUCED_MOTION_FACTOR = 0.35;

export function animationMs(travel: number, queued: boolean, reducedMotion: boolean): number {
  const base = queued ? QUEUED_TURN_MS : TURN_MS;
  const ms = Math.max(MIN_ANIMATION_MS, base * Math.max(0.35, travel));
  return reducedMotion ? ms * REDUCED_MOTION_FACTOR : ms;
}
