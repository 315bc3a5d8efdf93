// Coach-mark tours: their step records, their constants and where a step's card goes.
export interface GuidedTourStep {
  id: string;
  /** The `data-tour` value of the element the step points at; none for a centred card. */
  target?: string;
  title: string;
  body: string;
  /** A drawing the tour's host knows by this name. */
  illustration?: string;
  advance?: { type: "next" } | { type: "click" } | { type: "key"; keys: string[]; label: string };
  optional?: boolean;
  waitingHint?: string;
  allowOutside?: boolean;
  placement?: "side" | "auto";
  padding?: number;
}

export interface GuidedTourDef {
  id: string;
  steps: GuidedTourStep[];
}

export const TOUR_LOOKAHEAD = 4;
export const TOUR_MISSING_AFTER_MS = 8000;
export const TOUR_OPTIONAL_SKIP_MS = 1500;
export const TOUR_CARD_WIDTH = 320;
export const TOUR_CARD_GAP = 14;
export const TOUR_MARGIN = 12;
export const TOUR_TOP_MARGIN = 16;
export const TOUR_DEFAULT_PADDING = 6;

export type TourCardPosition =
  | { kind: "centre"; left: number; top: number }
  | { kind: "below" | "above" | "side"; left: number; top: number };

export interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}

/** Where the card goes: centred without a target, else below, above or beside it. */
export function tourCardPosition(
  target: Box | null,
  card: { width: number; height: number },
  view: { width: number; height: number },
  placement: "side" | "auto" = "auto",
): TourCardPosition {
  if (!target) {
    return {
      kind: "centre",
      left: Math.max(TOUR_MARGIN, (view.width - card.width) / 2),
      top: Math.max(TOUR_TOP_MARGIN, (view.height - card.height) / 2),
    };
  }
  const clampLeft = (x: number) =>
    Math.min(view.width - card.width - TOUR_MARGIN, Math.max(TOUR_MARGIN, x));
  const clampTop = (y: number) =>
    Math.min(view.height - card.height - TOUR_MARGIN, Math.max(TOUR_MARGIN, y));
  const right = target.left + target.width + TOUR_CARD_GAP;
  const fitsRight = right + card.width + TOUR_MARGIN <= view.width;
  const leftX = target.left - TOUR_CARD_GAP - card.width;
  const fitsLeft = leftX >= TOUR_MARGIN;
  const side = (): TourCardPosition => ({
    kind: "side",
    left: fitsRight ? right : Math.max(TOUR_MARGIN, leftX),
    top: clampTop(target.top + target.height / 2 - card.height / 2),
  });
  if (placement === "side" && (fitsRight || fitsLeft)) return side();
  const centredX = clampLeft(target.left + target.width / 2 - card.width / 2);
  const below = target.top + target.height + TOUR_CARD_GAP;
  if (below + card.height + TOUR_MARGIN <= view.height) {
    return { kind: "below", left: centredX, top: below };
  }
  const above = target.top - TOUR_CARD_GAP - card.height;
  if (above >= TOUR_MARGIN) return { kind: "above", left: centredX, top: above };
  return side();
}
