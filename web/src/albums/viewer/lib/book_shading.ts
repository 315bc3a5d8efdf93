// What the three canvases around the book draw each frame: the boards and page blocks under the
// open book, the shade a turning page casts on the page below it, and the shading of the lifted
// flap. Coordinates are the open book's (x from 0 to 2W, y from 0 to H).
import type { Fold, Point } from "./turn_geometry";

export const BOARD_COLOR = "#d8d0c3";
const PAPER = "#f6f3ee";
const STRIPES = ["#f4f1ec", "#d9d3c8"];

export interface BaseState {
  w: number;
  h: number;
  view: number;
  lastView: number;
  sideCount: number;
  leftShown: boolean;
  rightShown: boolean;
  boardColor?: string;
}

/** How many page-edge stripes a block of `pages` pages shows. */
export const stripeCount = (pages: number) =>
  Math.max(0, Math.floor(Math.min(7, 1.2 + 0.35 * pages)));

export function drawBase(ctx: CanvasRenderingContext2D, state: BaseState): void {
  const { w, h, view, lastView } = state;
  ctx.save();
  ctx.fillStyle = state.boardColor ?? BOARD_COLOR;
  ctx.shadowColor = "rgba(30, 24, 16, 0.28)";
  ctx.shadowBlur = 22;
  ctx.shadowOffsetY = 10;
  if (state.leftShown) ctx.fillRect(0, 0, w, h);
  if (state.rightShown) ctx.fillRect(w, 0, w, h);
  ctx.restore();

  const leftPages = Math.max(0, 2 * view - 1);
  const rightPages = Math.max(0, state.sideCount - 2 * view);
  const block = (x0: number, outer: number, pages: number) => {
    ctx.fillStyle = PAPER;
    ctx.fillRect(x0, 0, w, h);
    const stripes = stripeCount(pages);
    for (let i = 0; i < stripes; i++) {
      ctx.fillStyle = STRIPES[i % 2];
      ctx.fillRect(outer + (outer > w ? -1 - i : i), 1, 1, h - 2);
    }
  };
  if (view >= 2 && state.leftShown) block(0, 0, leftPages);
  if (view >= 1 && view < lastView && state.rightShown) block(w, 2 * w - 1, rightPages);

  if (state.leftShown && state.rightShown) {
    const reach = 0.07 * w;
    const left = ctx.createLinearGradient(w - reach, 0, w, 0);
    left.addColorStop(0, "rgba(0, 0, 0, 0)");
    left.addColorStop(0.75, "rgba(0, 0, 0, 0.07)");
    left.addColorStop(1, "rgba(0, 0, 0, 0.2)");
    ctx.fillStyle = left;
    ctx.fillRect(w - reach, 0, reach, h);
    const right = ctx.createLinearGradient(w + reach, 0, w, 0);
    right.addColorStop(0, "rgba(0, 0, 0, 0)");
    right.addColorStop(0.75, "rgba(0, 0, 0, 0.07)");
    right.addColorStop(1, "rgba(0, 0, 0, 0.2)");
    ctx.fillStyle = right;
    ctx.fillRect(w, 0, reach, h);
  }
}

const clamp = (value: number, low: number, high: number) => Math.min(high, Math.max(low, value));

function pathOf(ctx: CanvasRenderingContext2D, points: Point[]): void {
  ctx.beginPath();
  points.forEach((p, i) => (i === 0 ? ctx.moveTo(p.x, p.y) : ctx.lineTo(p.x, p.y)));
  ctx.closePath();
}

export interface SoftShade {
  w: number;
  fold: Fold;
  /** The shadow strength (0..1). */
  strength: number;
  /** The part of the turning page still lying flat. */
  flat: Point[];
  /** The lifted flap where it lies after folding over. */
  flap: Point[];
}

/** A gradient across the fold, starting on it and running along `direction` (±n). */
function foldGradient(
  ctx: CanvasRenderingContext2D,
  fold: Fold,
  sign: 1 | -1,
  width: number,
  stops: [number, string][],
): CanvasGradient {
  const { mid, normal: n } = fold;
  const gradient = ctx.createLinearGradient(
    mid.x,
    mid.y,
    mid.x + sign * n.x * width,
    mid.y + sign * n.y * width,
  );
  for (const [at, colour] of stops) gradient.addColorStop(at, colour);
  return gradient;
}

/** The shade on the flat part under the flap (the `under` canvas). */
export function drawFlatShade(ctx: CanvasRenderingContext2D, shade: SoftShade): void {
  const { w, fold, strength: s } = shade;
  const width = Math.min(clamp(0.4 * w, 12, 0.4 * w), 0.55 * fold.depth);
  ctx.save();
  pathOf(ctx, shade.flat);
  ctx.clip();
  ctx.fillStyle = foldGradient(ctx, fold, -1, width, [
    [0, `rgba(0, 0, 0, ${0.42 * s})`],
    [0.35, `rgba(0, 0, 0, ${0.16 * s})`],
    [1, "rgba(0, 0, 0, 0)"],
  ]);
  pathOf(ctx, shade.flat);
  ctx.fill();
  ctx.restore();
}

/** The flap's drop shadow and its shading from the fold (the `over` canvas). */
export function drawFlapShade(ctx: CanvasRenderingContext2D, shade: SoftShade): void {
  const { w, fold, strength: s } = shade;
  const n = fold.normal;
  ctx.save();
  ctx.shadowColor = `rgba(0, 0, 0, ${0.3 * s})`;
  ctx.shadowBlur = 16 + 18 * s;
  ctx.shadowOffsetX = -4 * s * n.x;
  ctx.shadowOffsetY = -4 * s * n.y + 3 * s;
  // The shadow is drawn by a shape that then is covered by the flap's own shading.
  ctx.fillStyle = "rgba(0, 0, 0, 0.01)";
  pathOf(ctx, shade.flap);
  ctx.fill();
  ctx.restore();

  const width = Math.min(clamp(0.45 * w, 16, 0.45 * w), 0.6 * fold.depth);
  ctx.save();
  pathOf(ctx, shade.flap);
  ctx.clip();
  ctx.fillStyle = foldGradient(ctx, fold, -1, width, [
    [0, `rgba(0, 0, 0, ${0.22 * s})`],
    [0.08, `rgba(0, 0, 0, ${0.06 * s})`],
    [0.22, `rgba(255, 255, 255, ${0.2 * s})`],
    [0.55, `rgba(255, 255, 255, ${0.05 * s})`],
    [1, "rgba(255, 255, 255, 0)"],
  ]);
  pathOf(ctx, shade.flap);
  ctx.fill();
  ctx.restore();
}

/** The shade a turning board casts on the page it is about to cover (the `under` canvas). */
export function drawBoardShade(
  ctx: CanvasRenderingContext2D,
  state: { w: number; h: number; direction: 1 | -1; progress: number },
): void {
  const { w, h, direction, progress } = state;
  const alpha = 0.32 * Math.sin(Math.PI * progress);
  if (alpha <= 0) return;
  const reach = Math.min(w, w * Math.abs(Math.cos(Math.PI * progress)) + 40);
  const edge = direction === 1 ? w - reach : w + reach;
  const gradient = ctx.createLinearGradient(w, 0, edge, 0);
  gradient.addColorStop(0, `rgba(0, 0, 0, ${alpha})`);
  gradient.addColorStop(1, "rgba(0, 0, 0, 0)");
  ctx.fillStyle = gradient;
  ctx.fillRect(Math.min(w, edge), 0, reach, h);
}

/** A point reflected across the fold line. */
export function reflectAcross(fold: Fold, p: Point): Point {
  const d = (p.x - fold.mid.x) * fold.normal.x + (p.y - fold.mid.y) * fold.normal.y;
  return { x: p.x - 2 * d * fold.normal.x, y: p.y - 2 * d * fold.normal.y };
}
