// Where each frame of a spread lands on an export image, in pixels.
import {
  clamp,
  coverFrameBounds,
  findCover,
  findFrontCover,
  visibleFrames,
  type AlbumSpread,
  type Rect,
  type SpreadFrame,
} from "../model";
import type { ExportSide } from "./sides";

export const DEFAULT_BACKGROUND = "#FFFFFF";

const WHOLE: Rect = { x: 0, y: 0, w: 1, h: 1 };

/** A frame and its rectangle on the image, in pixels. */
export interface PlacedFrame {
  frame: SpreadFrame;
  rect: Rect;
}

/** A filled area of the image and the frames drawn into it. */
export interface PaintArea {
  rect: Rect;
  background: string;
  frames: PlacedFrame[];
}

const background = (spread: AlbumSpread | undefined) =>
  spread?.backgroundColor?.trim() || DEFAULT_BACKGROUND;

function clampToUnit(rect: Rect): Rect {
  const x = clamp(rect.x, 0, 1);
  const y = clamp(rect.y, 0, 1);
  return { x, y, w: clamp(rect.x + rect.w, 0, 1) - x, h: clamp(rect.y + rect.h, 0, 1) - y };
}

function inArea(unit: Rect, area: Rect): Rect {
  return {
    x: area.x + unit.x * area.w,
    y: area.y + unit.y * area.h,
    w: unit.w * area.w,
    h: unit.h * area.h,
  };
}

function coverFrames(spread: AlbumSpread | undefined, area: Rect): PlacedFrame[] {
  if (!spread) return [];
  return visibleFrames(spread).map((frame) => ({
    frame,
    rect: inArea(clampToUnit(coverFrameBounds(spread, frame.bounds ?? WHOLE)), area),
  }));
}

function onFrontPage(frame: SpreadFrame): boolean {
  if (frame.pageSide === "left") return true;
  if (frame.pageSide === "right") return false;
  const bounds = frame.bounds ?? WHOLE;
  return bounds.x + bounds.w / 2 < 0.5;
}

/** A sheet side's frames: the left page's on the front, the right page's on the back. */
function sheetFrames(spread: AlbumSpread, front: boolean, area: Rect): PlacedFrame[] {
  return spread.frames
    .filter((frame) => onFrontPage(frame) === front)
    .map((frame) => {
      const bounds = frame.bounds;
      const page = bounds
        ? clampToUnit({ ...bounds, x: (front ? bounds.x : bounds.x - 0.5) * 2, w: bounds.w * 2 })
        : WHOLE;
      return { frame, rect: inArea(page, area) };
    });
}

/**
 * What is painted on one export side of `width` × `height` pixels. A cover wrap holds the back
 * cover on the left, the spine in the front cover's colour, and the front cover on the right.
 */
export function sidePaintAreas(
  side: ExportSide,
  spreads: readonly AlbumSpread[],
  albumWidthIn: number,
  dpi: number,
  width: number,
  height: number,
): PaintArea[] {
  const spread = spreads.find((candidate) => candidate.id === side.spreadId);
  if (!spread) throw new Error("Spread not found for export");
  const canvas = { x: 0, y: 0, w: width, h: height };
  if (side.coverWrap) {
    const front = findFrontCover(spreads) ?? spread;
    const back = side.coverWrap.backSpreadId
      ? spreads.find((candidate) => candidate.id === side.coverWrap!.backSpreadId)
      : findCover(spreads, "back-cover");
    const pageWidth = albumWidthIn * dpi;
    const spineWidth = side.coverWrap.spineIn * dpi;
    const bleed = Math.max(0, (width - (2 * pageWidth + spineWidth)) / 2);
    const backArea = { x: 0, y: 0, w: pageWidth + bleed, h: height };
    const frontX = backArea.w + spineWidth;
    const frontArea = { x: frontX, y: 0, w: width - frontX, h: height };
    return [
      { rect: canvas, background: background(front), frames: [] },
      {
        rect: backArea,
        background: background(back ?? front),
        frames: coverFrames(back, backArea),
      },
      { rect: frontArea, background: background(front), frames: coverFrames(front, frontArea) },
    ];
  }
  const frames = spread.isCover
    ? coverFrames(spread, canvas)
    : sheetFrames(spread, side.kind === "sheet-front", canvas);
  return [{ rect: canvas, background: background(spread), frames }];
}

/** What is painted on a whole spread: every frame, bounds relative to the whole spread. */
export function spreadPaintAreas(spread: AlbumSpread, width: number, height: number): PaintArea[] {
  const canvas = { x: 0, y: 0, w: width, h: height };
  const frames = spread.isCover
    ? coverFrames(spread, canvas)
    : spread.frames.map((frame) => ({
        frame,
        rect: inArea(clampToUnit(frame.bounds ?? WHOLE), canvas),
      }));
  return [{ rect: canvas, background: background(spread), frames }];
}
