// The overview's tile sizes: three to a row, as tall as the window's width allows.
import { isCoverSpread, isFullSpreadImage, type AlbumSpread } from "../../model";

export const OVERVIEW_COLUMNS = 3;
export const OVERVIEW_COLUMN_GAP = 32;
export const OVERVIEW_ROW_GAP = 36;
export const OVERVIEW_PADDING = 40;
export const OVERVIEW_ZOOM = { min: 0.4, max: 2.5, step: 0.116 } as const;

/** The row height for a viewport `viewportWidth` wide and an album of that page size. */
export function overviewRowHeight(
  viewportWidth: number,
  albumWidth: number,
  albumHeight: number,
): number {
  const usable = Math.max(320, viewportWidth - 80) - (OVERVIEW_COLUMNS - 1) * OVERVIEW_COLUMN_GAP;
  const spreadAspect = (2 * albumWidth) / albumHeight;
  return Math.max(80, Math.floor(usable / OVERVIEW_COLUMNS / spreadAspect));
}

/** A tile's width: one page wide for a cover or a full-spread image, else two. */
export function overviewTileWidth(
  spread: AlbumSpread,
  rowHeight: number,
  albumWidth: number,
  albumHeight: number,
): number {
  const pages = isCoverSpread(spread) || isFullSpreadImage(spread) ? 1 : 2;
  return rowHeight * (albumWidth / albumHeight) * pages;
}

export const clampOverviewZoom = (zoom: number) =>
  Math.min(OVERVIEW_ZOOM.max, Math.max(OVERVIEW_ZOOM.min, Math.round(zoom * 1000) / 1000));

/** The order shown while a tile is dragged over another: before it, or after it going down. */
export function previewOrder(ids: readonly string[], dragged: string, over: string): string[] {
  const from = ids.indexOf(dragged);
  const to = ids.indexOf(over);
  if (from < 0 || to < 0 || from === to) return [...ids];
  const next = ids.filter((id) => id !== dragged);
  next.splice(to, 0, dragged);
  return next;
}
