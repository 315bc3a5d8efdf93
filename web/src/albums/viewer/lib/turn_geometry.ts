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

export const CLICK_DISTANCE_PX = 5;
export const FLICK_SPEED = 0.45;
export const PEEK_ZONE = 0.16;

/** Whether a released corner completes its turn or falls back. */
export function releaseCompletes(release: {
  direction: Direction;
  /** How far the pointer moved since the press, in pixels. */
  moved: number;
  /** Smoothed horizontal speed in pixels per millisecond. */
  speed: number;
  progress: number;
}): boolean {
  if (release.moved < CLICK_DISTANCE_PX) return true;
  const towards = -release.direction * release.speed;
  if (towards > FLICK_SPEED) return true;
  if (-towards > FLICK_SPEED) return false;
  return release.progress > 0.5;
}

/** The turn a press at `point` of the open book begins: the half picks the direction. */
export function pressTurn(
  point: Point,
  w: number,
  h: number,
): { direction: Direction; corner: Corner } {
  return { direction: point.x >= w ? 1 : -1, corner: point.y < h / 2 ? "top" : "bottom" };
}

/** The turnable corner within the peek zone of `point`, if any. */
export function peekCorner(
  point: Point,
  w: number,
  h: number,
): { direction: Direction; corner: Corner } | null {
  const zone = PEEK_ZONE * w;
  for (const direction of [1, -1] as const) {
    for (const corner of ["top", "bottom"] as const) {
      const c = startCorner(direction, corner, w, h);
      if (Math.hypot(point.x - c.x, point.y - c.y) <= zone) return { direction, corner };
    }
  }
  return null;
}

/** Where a peeked corner rests: lifted towards the page's centre (less for a stiff board). */
export function peekPoint(
  direction: Direction,
  corner: Corner,
  hard: boolean,
  w: number,
  h: number,
): Point {
  const c = startCorner(direction, corner, w, h);
  return {
    x: c.x - direction * (hard ? 0.06 : 0.1) * w,
    y: c.y + (corner === "top" ? 0.08 : -0.08) * w,
  };
}

/** The horizontal speed, smoothed: mostly the old value, some of the newest. */
export const smoothSpeed = (old: number, dx: number, dt: number) =>
  dt > 0 ? 0.7 * old + 0.3 * (dx / dt) : old;

export const MARGIN_PX = 48;
export const MIN_PAGE_PX = 120;

/** The page size that fits an area with the view's margin, two pages (and boards) side by side. */
export function fitPageSize(
  area: { width: number; height: number },
  aspect: number,
  overhang = 0,
): { width: number; height: number } {
  const width = Math.max(MIN_PAGE_PX, area.width - 2 * MARGIN_PX);
  const height = Math.max(MIN_PAGE_PX, area.height - 2 * MARGIN_PX);
  const pageHeight = Math.floor(
    Math.min(height / (1 + 2 * overhang * aspect), width / (2 * aspect * (1 + overhang))),
  );
  return { width: Math.floor(pageHeight * aspect), height: pageHeight };
}

/** The drawing canvases' padding around the book. */
export const canvasPadding = (w: number, h: number) =>
  Math.max(28, Math.round(0.45 * Math.max(w, h)));
