// Where printing cuts and folds the spread, and which faces would suffer from it.
import {
  autoCropRect,
  clamp,
  isCoverSpread,
  photoAspect,
  spreadAspect,
  visibleFrames,
  type AlbumPhoto,
  type AlbumSpread,
  type Rect,
} from "../../model";
import { faceBoxes, visibleWindow } from "../../layout";

const TRIM_IN = 0.125;
const SAFE_IN = 0.375;
const GUTTER_HALF_IN = 0.375;

/** The guides as fractions of the drawn area: one page for covers, two pages otherwise. */
export interface PrintGuideRects {
  trimX: number;
  trimY: number;
  safeX: number;
  safeY: number;
  gutterHalf: number;
}

export function printGuideRects(
  widthIn: number,
  heightIn: number,
  singlePage: boolean,
): PrintGuideRects {
  const drawnWidth = singlePage ? widthIn : 2 * widthIn;
  return {
    trimX: TRIM_IN / drawnWidth,
    trimY: TRIM_IN / heightIn,
    safeX: SAFE_IN / drawnWidth,
    safeY: SAFE_IN / heightIn,
    gutterHalf: singlePage ? 0 : GUTTER_HALF_IN / drawnWidth,
  };
}

export type FaceTrimReason = "gutter" | "trim";

export interface FaceTrimIssue {
  frameId: string;
  /** The face on the spread, in spread fractions. */
  box: Rect;
  reason: FaceTrimReason;
}

const overlaps = (a: Rect, b: Rect) =>
  a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

function intersect(a: Rect, b: Rect): Rect | null {
  const x = Math.max(a.x, b.x);
  const y = Math.max(a.y, b.y);
  const right = Math.min(a.x + a.w, b.x + b.w);
  const bottom = Math.min(a.y + a.h, b.y + b.h);
  return right > x && bottom > y ? { x, y, w: right - x, h: bottom - y } : null;
}

/** The part of the photo (fractions of its sides) a frame shows; null when fitted whole. */
function shownWindow(
  crop: AlbumSpread["frames"][number]["crop"],
  bounds: Rect,
  photo: AlbumPhoto,
  aspect: number,
): Rect | null {
  const auto = autoCropRect(crop);
  if (auto) return auto;
  if (crop.fit !== "fill") return null;
  const frameAspect = (bounds.w * aspect) / Math.max(bounds.h, 1e-6);
  const size = visibleWindow(frameAspect, photoAspect(photo));
  const window = {
    x: (1 - size.w) * clamp(crop.panX, 0, 1),
    y: (1 - size.h) * clamp(crop.panY, 0, 1),
    w: size.w,
    h: size.h,
  };
  if (!(crop.zoom > 1)) return window;
  const w = window.w / crop.zoom;
  const h = window.h / crop.zoom;
  return { x: window.x + (window.w - w) / 2, y: window.y + (window.h - h) / 2, w, h };
}

/** Faces the trim would cut or the binding would swallow, on a page spread. */
export function faceTrimIssues(
  spread: AlbumSpread,
  photosById: ReadonlyMap<string, AlbumPhoto>,
  widthIn: number,
  heightIn: number,
): FaceTrimIssue[] {
  if (isCoverSpread(spread)) return [];
  const guides = printGuideRects(widthIn, heightIn, false);
  const gutter: Rect = { x: 0.5 - guides.gutterHalf, y: 0, w: 2 * guides.gutterHalf, h: 1 };
  const bands: Rect[] = [
    { x: 0, y: 0, w: guides.safeX, h: 1 },
    { x: 1 - guides.safeX, y: 0, w: guides.safeX, h: 1 },
    { x: 0, y: 0, w: 1, h: guides.safeY },
    { x: 0, y: 1 - guides.safeY, w: 1, h: guides.safeY },
  ];
  const aspect = spreadAspect(widthIn, heightIn);
  const issues: FaceTrimIssue[] = [];
  for (const frame of visibleFrames(spread)) {
    const photo = frame.photoId ? photosById.get(frame.photoId) : undefined;
    const bounds = frame.bounds;
    if (!photo || !bounds || frame.crop.rotation) continue;
    const window = shownWindow(frame.crop, bounds, photo, aspect);
    if (!window) continue;
    for (const face of faceBoxes(photo)) {
      const seen = intersect(face, window);
      if (!seen) continue;
      const box = {
        x: bounds.x + ((seen.x - window.x) / window.w) * bounds.w,
        y: bounds.y + ((seen.y - window.y) / window.h) * bounds.h,
        w: (seen.w / window.w) * bounds.w,
        h: (seen.h / window.h) * bounds.h,
      };
      if (overlaps(box, gutter)) issues.push({ frameId: frame.id, box, reason: "gutter" });
      else if (bands.some((band) => overlaps(box, band)))
        issues.push({ frameId: frame.id, box, reason: "trim" });
    }
  }
  return issues;
}
