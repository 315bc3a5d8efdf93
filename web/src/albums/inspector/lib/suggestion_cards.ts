// The layout suggestions as the Page tab lists them: small drawings, titles and notes.
import {
  findLayoutTemplate,
  spreadSlotBounds,
  templateSlots,
  type GapValue,
  type PageSide,
  type Rect,
} from "../../model";
import { LAYOUT_NOTE_LABELS, type LayoutSuggestion } from "../../layout";

/** Suggestions listed on the Page tab. */
export const SHOWN_SUGGESTIONS = 8;
/** Reasons shown under the list; warnings are all shown. */
export const SHOWN_REASONS = 3;
/** Gaps thinner than this vanish in a drawing a hundred pixels wide. */
export const MIN_DRAWN_GAP = 0.02;

export interface DrawnSlot {
  key: string;
  rect: Rect;
  photoId: string | null;
}

export interface SuggestionDrawing {
  /** One photo across both pages: drawn without the spine. */
  panorama: boolean;
  slots: DrawnSlot[];
}

export function drawnGap(gap: GapValue): GapValue {
  if (typeof gap === "number") return Math.max(gap, MIN_DRAWN_GAP);
  return { ...gap, x: Math.max(gap.x, MIN_DRAWN_GAP), y: Math.max(gap.y, MIN_DRAWN_GAP) };
}

const PANORAMA = "panorama_spread";

export function suggestionDrawing(suggestion: LayoutSuggestion, gap: GapValue): SuggestionDrawing {
  const drawGap = drawnGap(gap);
  if (suggestion.leftLayout === PANORAMA && suggestion.rightLayout === PANORAMA) {
    const photoId = suggestion.left[0] ?? suggestion.right[0] ?? null;
    return {
      panorama: true,
      slots: [{ key: "panorama", rect: { x: 0, y: 0, w: 1, h: 1 }, photoId }],
    };
  }
  const page = (side: PageSide, layout: string, photoIds: readonly string[]) =>
    templateSlots(layout).map((slot, index) => ({
      key: `${side}-${slot}`,
      rect: spreadSlotBounds(side, layout, slot, drawGap),
      photoId: photoIds[index] ?? null,
    }));
  return {
    panorama: false,
    slots: [
      ...page("left", suggestion.leftLayout, suggestion.left),
      ...page("right", suggestion.rightLayout, suggestion.right),
    ],
  };
}

const templateLabel = (id: string) => findLayoutTemplate(id)?.label ?? id.replace(/_/g, " ");

export const suggestionTitle = (suggestion: LayoutSuggestion) =>
  `${templateLabel(suggestion.leftLayout)} · ${templateLabel(suggestion.rightLayout)}`;

export const warningTitle = (suggestion: LayoutSuggestion) =>
  suggestion.warnings.map((warning) => LAYOUT_NOTE_LABELS[warning]).join(" · ");

export interface SuggestionNotes {
  reasons: string[];
  warnings: string[];
}

/** The notes under the list: of the suggestion the spread wears, else of the best one. */
export function suggestionNotes(
  suggestions: readonly LayoutSuggestion[],
  currentKey: string,
): SuggestionNotes {
  const shown = suggestions.find((entry) => entry.key === currentKey) ?? suggestions[0];
  if (!shown) return { reasons: [], warnings: [] };
  return {
    reasons: shown.reasons.slice(0, SHOWN_REASONS).map((reason) => LAYOUT_NOTE_LABELS[reason]),
    warnings: shown.warnings.map((warning) => LAYOUT_NOTE_LABELS[warning]),
  };
}
