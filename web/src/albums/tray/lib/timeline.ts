// The timeline's thumbnails and the arithmetic of dragging one of them to a new place.
import { coverRole, findCover, spreadPageLabels, type AlbumSpread } from "../../model";

export const TIMELINE_GAP = 8;
export const TIMELINE_WIDTHS = { coverPair: 112, cover: 64, page: 96 } as const;

export interface TimelineItem {
  kind: "cover-pair" | "cover" | "page";
  spread: AlbumSpread;
  /** The spread's place in the document. */
  index: number;
  /** Shown beside the front cover. */
  backCover?: AlbumSpread;
  width: number;
}

/** One thumbnail per spread in order; the back cover rides beside the front cover. */
export function timelineItems(spreads: readonly AlbumSpread[]): TimelineItem[] {
  const back = findCover(spreads, "back-cover");
  const items: TimelineItem[] = [];
  spreads.forEach((spread, index) => {
    const role = coverRole(spread);
    if (role === "back-cover") return;
    if (role === "front-cover") {
      items.push(
        back
          ? { kind: "cover-pair", spread, index, backCover: back, width: TIMELINE_WIDTHS.coverPair }
          : { kind: "cover", spread, index, width: TIMELINE_WIDTHS.cover },
      );
      return;
    }
    items.push({ kind: "page", spread, index, width: TIMELINE_WIDTHS.page });
  });
  return items;
}

/**
 * How far a thumbnail slides while the one at `from` is dragged over the one at `to` (positions
 * in the timeline): those in between make room on the side the dragged one left.
 */
export function timelineShift(
  position: number,
  from: number,
  to: number | null,
  draggedWidth: number,
): number {
  if (to === null || to === from) return 0;
  const room = draggedWidth + TIMELINE_GAP;
  if (from < to && position > from && position <= to) return -room;
  if (to < from && position >= to && position < from) return room;
  return 0;
}

/**
 * The page thumbnail whose resting place holds `x` (in the strip's content pixels), other than
 * the dragged one; covers are never a target.
 */
export function timelineTargetAt(
  x: number,
  items: readonly Pick<TimelineItem, "kind" | "width">[],
  from: number,
): number | null {
  let left = 0;
  for (let position = 0; position < items.length; position++) {
    const item = items[position];
    if (x >= left && x < left + item.width + TIMELINE_GAP) {
      return item.kind === "page" && position !== from ? position : null;
    }
    left += item.width + TIMELINE_GAP;
  }
  return null;
}

export type TimelineHint = "photos" | "spread" | null;

export function timelineHint(dragging: TimelineHint): string {
  if (dragging === "photos") return "Drop on a spread to add · drop on ＋ for a new spread";
  if (dragging === "spread") return "Drop to reorder";
  return "Drag spreads to reorder · drop photos here to build spreads";
}

export type LockTitleKind = "locked" | "protected" | "open";

export const LOCK_TITLES: Record<LockTitleKind, string> = {
  locked: "Locked — regenerate and AI refinements won't touch this spread. Click to unlock.",
  protected: "Yours (edited) — regenerate keeps it. Click to lock it for good.",
  open: "Lock this spread so regenerate and AI refinements keep it",
};

export const openCommentTitle = (count: number) =>
  `${count} open client comment${count === 1 ? "" : "s"}`;

/**
 * Each spread's label by where it stands now: covers by their title, the k-th page spread
 * "Pages 2k+2–2k+3". Page numbers read with an album go stale once spreads move.
 */
export function spreadRangeLabels(spreads: readonly AlbumSpread[]): Map<string, string> {
  const labels = new Map<string, string>();
  let pages = 0;
  spreads.forEach((spread, index) => {
    const cover = coverRole(spread);
    if (cover) {
      labels.set(spread.id, spreadPageLabels(spread, index).range);
      return;
    }
    const left = 2 + 2 * pages++;
    labels.set(spread.id, `Pages ${left}–${left + 1}`);
  });
  return labels;
}
