// What the finder, the frame menu and the empty-page panel show and where: pure rules, so the
// components only wire them to the editor.
import { MAX_TEMPLATE_CAPACITY, type EmptySpreadProposal, type LayoutPhoto } from "../../layout";
import {
  coverFrameBounds,
  FULL_PAGE,
  isCoverSpread,
  visibleFrames,
  type AlbumSpread,
  type PageSide,
  type SpreadFrame,
} from "../../model";

export const FINDER_WIDTH = 400;
export const FINDER_RESERVED_HEIGHT = 460;
export const FINDER_MARGIN = 12;
export const FINDER_RESULT_LIMIT = 24;
export const MENU_WIDTH = 196;
export const MENU_RESERVED_HEIGHT = 350;
export const MENU_MARGIN = 8;
export const MAX_PAGE_PICKS = MAX_TEMPLATE_CAPACITY;

/** Where a panel opened at the pointer goes so that it stays inside the window. */
export function placeAtPointer(
  point: { x: number; y: number },
  panel: { width: number; height: number },
  margin: number,
  view: { width: number; height: number },
): { left: number; top: number } {
  const within = (value: number, room: number) => Math.max(margin, Math.min(value, room - margin));
  return {
    left: within(point.x, view.width - panel.width),
    top: within(point.y, view.height - panel.height),
  };
}

/** On how many spreads each photo sits. */
export function spreadCountsByPhoto(spreads: readonly AlbumSpread[]): Map<string, number> {
  const counts = new Map<string, number>();
  for (const spread of spreads) {
    const ids = new Set(spread.frames.flatMap((frame) => (frame.photoId ? [frame.photoId] : [])));
    for (const id of ids) counts.set(id, (counts.get(id) ?? 0) + 1);
  }
  return counts;
}

export const usedLabel = (count: number) =>
  count <= 0 ? null : count === 1 ? "Used" : `Used ×${count}`;

const trimmed = (value: unknown) => (typeof value === "string" ? value.trim() : "");

/** A result's title: what the analysis says is in it, else its file name. */
export const photoTitle = (photo: LayoutPhoto) =>
  trimmed(photo.description) || trimmed(photo.file_name);

export const hasDescription = (photo: LayoutPhoto) => trimmed(photo.description) !== "";

/** Page mode picks: a click adds or removes a photo, up to the largest page template. */
export function togglePick(picked: readonly string[], photoId: string): string[] {
  if (picked.includes(photoId)) return picked.filter((id) => id !== photoId);
  return picked.length >= MAX_PAGE_PICKS ? [...picked] : [...picked, photoId];
}

export const pickFooter = (count: number) =>
  count === 0 ? "Nothing picked yet" : `${count} picked · up to ${MAX_PAGE_PICKS}`;

export type FinderMode = "frame" | "page";

export const finderPlaceholder = (mode: FinderMode, side?: PageSide) =>
  mode === "frame" ? "Describe the photo for this spot…" : `Describe photos for the ${side} page…`;

export const finderHint = (mode: FinderMode) =>
  mode === "frame"
    ? "Say who's in it or what's happening. Pick one to swap it in."
    : "Say who's in it or what's happening. Pick one or more to fill the page.";

export const NOT_ANALYZED = "These photos haven't been analyzed yet, so there's nothing to search.";

export const noMatchText = (query: string) =>
  `Nothing matches “${query}”. Try other words — who's in it, what's happening, where.`;

/** The page a frame sits on, when it sits on one page of a page spread. */
export function framePage(spread: AlbumSpread, frame: SpreadFrame): "left" | "right" | null {
  if (isCoverSpread(spread)) return null;
  return frame.pageSide === "left" || frame.pageSide === "right" ? frame.pageSide : null;
}

export type FrameMenuAction =
  | "find"
  | "find-page"
  | "fill"
  | "fit"
  | "rotate-left"
  | "rotate-right"
  | "reset-crop"
  | "remove-relayout"
  | "clear";

export interface FrameMenuItem {
  action: FrameMenuAction;
  label: string;
  checked?: boolean;
}

/** The frame menu's items, in order; a frame without a photo has no menu. */
export function frameMenuItems(spread: AlbumSpread, frame: SpreadFrame): FrameMenuItem[] {
  if (!frame.photoId) return [];
  const cover = isCoverSpread(spread);
  const page = framePage(spread, frame);
  const fit = frame.crop.fit === "fit" ? "fit" : "fill";
  return [
    { action: "find", label: "Find a photo for this spot…" },
    ...(page ? [{ action: "find-page" as const, label: `Replace the ${page} page…` }] : []),
    { action: "fill", label: "Fill", checked: fit === "fill" },
    { action: "fit", label: "Fit", checked: fit === "fit" },
    { action: "rotate-left", label: "Rotate left" },
    { action: "rotate-right", label: "Rotate right" },
    { action: "reset-crop", label: "Reset crop" },
    ...(cover
      ? [{ action: "clear" as const, label: "Remove photo" }]
      : [
          { action: "remove-relayout" as const, label: "Remove & re-layout spread" },
          { action: "clear" as const, label: "Remove, keep empty frame" },
        ]),
  ];
}

export type FillerMode = "page" | "spread";

const WHY_TEXTS = {
  between_neighbours: {
    spread: "taken between the spreads either side of this one",
    page: "taken around the same time as this spread",
  },
  same_scene: {
    spread: "from the same part of the day as its neighbours",
    page: "from the same moment as the facing page",
  },
  strongest_unplaced: {
    spread: "the strongest photos you haven't placed yet",
    page: "the strongest photo you haven't placed yet",
  },
} as const;

export type FillerButton =
  | { action: "add"; label: string; photoIds: string[] }
  | { action: "relayout"; label: string }
  | { action: "focus"; label: string; spreadId: string };

export interface FillerText {
  title: string;
  tip: string;
  button: FillerButton | null;
}

/** The empty-page panel's title, tip and main button for a proposal. */
export function fillerText(
  proposal: EmptySpreadProposal,
  mode: FillerMode,
  userMade: boolean,
): FillerText {
  const title = userMade
    ? mode === "page"
      ? "Fill this page"
      : "Fill this spread"
    : "We couldn't find the best fit";
  const here = mode === "page" ? "this page" : "this spread";
  switch (proposal.kind) {
    case "photos": {
      const moment = proposal.moment ? ` from the ${proposal.moment.toLowerCase()}` : "";
      const count = proposal.photoIds.length;
      return {
        title,
        tip: `Tip: ${here} would work best with ${proposal.shape}${moment} — ${WHY_TEXTS[proposal.why][mode]}.`,
        button: {
          action: "add",
          label: count === 1 ? "Use this photo" : `Use these ${count}`,
          photoIds: proposal.photoIds,
        },
      };
    }
    case "relayout":
      return {
        title,
        tip: `Tip: every photo you selected is already in the album, but the facing page has ${proposal.photoCount}. Re-lay this spread to share them across both pages.`,
        button: { action: "relayout", label: "Re-lay this spread" },
      };
    case "borrow":
      return {
        title,
        tip: `Tip: every photo you selected is already in the album. Spread ${proposal.fromSpreadNumber} has ${proposal.photoCount} — move one or two here${mode === "spread" ? ", or remove this spread" : ""}.`,
        button: {
          action: "focus",
          label: `Go to spread ${proposal.fromSpreadNumber}`,
          spreadId: proposal.fromSpreadId,
        },
      };
    case "none":
      return {
        title,
        tip:
          mode === "page"
            ? "Tip: add more photos to your selection, or re-lay this spread."
            : "Tip: add more photos to your selection, or remove this spread — a shorter album reads better than one with a blank spread.",
        button: null,
      };
  }
}

/** The frame drawn at a point of a spread picture (fractions of its width and height). */
export function frameAtPoint(spread: AlbumSpread, x: number, y: number): SpreadFrame | null {
  const frames = visibleFrames(spread);
  // Later frames are drawn on top.
  for (let i = frames.length - 1; i >= 0; i--) {
    const box = coverFrameBounds(spread, frames[i].bounds ?? FULL_PAGE);
    if (x >= box.x && x <= box.x + box.w && y >= box.y && y <= box.y + box.h) return frames[i];
  }
  return null;
}
