// The lines between neighbouring frames of a page, which drag to resize both sides together.
import {
  gapX,
  gapY,
  isCoverSpread,
  isFullSpreadImage,
  isInLeftHalf,
  type AlbumSpread,
  type GapValue,
  type PageSide,
  type Rect,
} from "../../model";

export type DividerAxis = "x" | "y";

export interface FrameDivider {
  /** "<side>:<axis>:<edge>" */
  id: string;
  axis: DividerAxis;
  pageSide: PageSide;
  /** Where the "before" frames end. */
  edge: number;
  gap: number;
  /** Start and end along the line. */
  span: [number, number];
  before: string[];
  after: string[];
  /** The allowed edge positions. */
  min: number;
  max: number;
}

const TOLERANCE = 0.004;
/** A frame keeps at least this much of the spread when a divider moves. */
const MIN_SIDE = 0.04;
const SNAP_LINES = [1 / 3, 1 / 2, 2 / 3];
const SNAP_REACH = 0.012;

const round4 = (value: number) => Math.round(value * 10000) / 10000;

interface Placed {
  id: string;
  bounds: Rect;
}

const startOf = (rect: Rect, axis: DividerAxis) => (axis === "x" ? rect.x : rect.y);
const sizeOf = (rect: Rect, axis: DividerAxis) => (axis === "x" ? rect.w : rect.h);
const endOf = (rect: Rect, axis: DividerAxis) => startOf(rect, axis) + sizeOf(rect, axis);
const across = (axis: DividerAxis): DividerAxis => (axis === "x" ? "y" : "x");

const overlapAlong = (a: Rect, b: Rect, axis: DividerAxis) =>
  Math.min(endOf(a, axis), endOf(b, axis)) - Math.max(startOf(a, axis), startOf(b, axis));

function pageDividers(
  side: PageSide,
  axis: DividerAxis,
  frames: readonly Placed[],
  largestGap: number,
): FrameDivider[] {
  const pageEnd = axis === "x" && side === "left" ? 0.5 : 1;
  const other = across(axis);
  const edges = [...new Set(frames.map((frame) => round4(endOf(frame.bounds, axis))))]
    .filter((edge) => edge < pageEnd - TOLERANCE)
    .sort((a, b) => a - b);
  const dividers: FrameDivider[] = [];
  for (const edge of edges) {
    const endsHere = frames.filter(
      (frame) => Math.abs(endOf(frame.bounds, axis) - edge) <= TOLERANCE,
    );
    const startsAfter = frames.filter((frame) => {
      const start = startOf(frame.bounds, axis);
      return start >= edge - TOLERANCE && start <= edge + largestGap + TOLERANCE;
    });
    const facing = (group: Placed[], others: Placed[]) =>
      group.filter((frame) =>
        others.some((entry) => overlapAlong(frame.bounds, entry.bounds, other) > TOLERANCE),
      );
    const before = facing(endsHere, startsAfter);
    const after = facing(startsAfter, endsHere);
    if (!before.length || !after.length) continue;
    const gap = Math.max(0, Math.min(...after.map((frame) => startOf(frame.bounds, axis))) - edge);
    const both = [...before, ...after];
    const min = Math.max(...before.map((frame) => startOf(frame.bounds, axis) + MIN_SIDE));
    const max = Math.min(...after.map((frame) => endOf(frame.bounds, axis) - MIN_SIDE - gap));
    if (!(max > min)) continue;
    dividers.push({
      id: `${side}:${axis}:${edge}`,
      axis,
      pageSide: side,
      edge,
      gap,
      span: [
        Math.min(...both.map((frame) => startOf(frame.bounds, other))),
        Math.max(...both.map((frame) => endOf(frame.bounds, other))),
      ],
      before: before.map((frame) => frame.id),
      after: after.map((frame) => frame.id),
      min,
      max,
    });
  }
  return dividers;
}

/** Every divider of a page spread; covers and full-spread pictures have none. */
export function frameDividers(spread: AlbumSpread, gap: GapValue): FrameDivider[] {
  if (isCoverSpread(spread) || isFullSpreadImage(spread)) return [];
  const largestX = 3 * Math.max(gapX(gap) / 2, 0.003);
  const largestY = 3 * Math.max(gapY(gap), 0.006);
  const placed = spread.frames.filter((frame): frame is typeof frame & { bounds: Rect } =>
    Boolean(frame.bounds),
  );
  return (["left", "right"] as const).flatMap((side) => {
    const onPage = placed
      .filter((frame) =>
        frame.pageSide === "left" || frame.pageSide === "right"
          ? frame.pageSide === side
          : isInLeftHalf(frame.bounds) === (side === "left"),
      )
      .map((frame) => ({ id: frame.id, bounds: frame.bounds }));
    if (onPage.length < 2) return [];
    return [
      ...pageDividers(side, "x", onPage, largestX),
      ...pageDividers(side, "y", onPage, largestY),
    ];
  });
}

/** The page a divider lies on, along its axis: where it starts and how long it is. */
export function dividerPage(divider: Pick<FrameDivider, "axis" | "pageSide">) {
  if (divider.axis === "y") return { start: 0, extent: 1 };
  return { start: divider.pageSide === "left" ? 0 : 0.5, extent: 0.5 };
}

/**
 * A proposed edge, pulled so the gap is centred on the page's third or half line when it comes
 * near one, then kept within the divider's range.
 */
export function snapDividerEdge(
  divider: Pick<FrameDivider, "axis" | "pageSide" | "gap" | "min" | "max">,
  edge: number,
): { edge: number; snapped: boolean } {
  const { start, extent } = dividerPage(divider);
  const centre = edge + divider.gap / 2;
  const line = SNAP_LINES.map((fraction) => start + fraction * extent).find(
    (position) => Math.abs(centre - position) <= SNAP_REACH * extent,
  );
  const proposed = line === undefined ? edge : line - divider.gap / 2;
  return {
    edge: Math.min(divider.max, Math.max(divider.min, proposed)),
    snapped: line !== undefined,
  };
}

/** The edge kept within the divider's range, for drags with snapping turned off. */
export const clampDividerEdge = (divider: Pick<FrameDivider, "min" | "max">, edge: number) =>
  Math.min(divider.max, Math.max(divider.min, edge));

/** The new bounds of both sides with the divider at `edge`: before grows, after shrinks. */
export function dividerBounds(
  divider: Pick<FrameDivider, "axis" | "edge" | "before" | "after">,
  boundsById: ReadonlyMap<string, Rect>,
  edge: number,
): Map<string, Rect> {
  const delta = edge - divider.edge;
  const result = new Map<string, Rect>();
  const horizontal = divider.axis === "x";
  for (const id of divider.before) {
    const rect = boundsById.get(id);
    if (!rect) continue;
    result.set(id, horizontal ? { ...rect, w: rect.w + delta } : { ...rect, h: rect.h + delta });
  }
  for (const id of divider.after) {
    const rect = boundsById.get(id);
    if (!rect) continue;
    result.set(
      id,
      horizontal
        ? { ...rect, x: rect.x + delta, w: rect.w - delta }
        : { ...rect, y: rect.y + delta, h: rect.h - delta },
    );
  }
  return result;
}
