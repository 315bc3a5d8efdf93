// The words the canvas puts around a spread: heading, detail line, layout counter, badges.
import { LAYOUT_NOTE_LABELS, type LayoutSuggestion } from "../../layout";
import { coverTitle, findLayoutTemplate, type AlbumSpread, type LayoutTemplate } from "../../model";

const inches = (value: number) => `${Math.round(value * 100) / 100}`;
const size = (w: number, h: number) => `${inches(w)}×${inches(h)}″`;

export function spreadHeading(
  spread: AlbumSpread,
  range: string,
  editingSide: "front" | "back" | null,
): string {
  if (editingSide) return `Cover · editing the ${editingSide}`;
  return coverTitle(spread) ?? range;
}

/** Sizes under the heading: the boards and wrap of a real cover, else the page size. */
export function spreadDetail(
  cover: boolean,
  widthIn: number,
  heightIn: number,
  spineIn: number,
  realCover: boolean,
  layoutText: string,
): string {
  const sizes = !cover
    ? `${size(widthIn, heightIn)} per page`
    : realCover
      ? `${size(widthIn, heightIn)} boards · ${inches(spineIn)}″ spine · wrap ${size(2 * widthIn + spineIn, heightIn)}`
      : `${size(widthIn, heightIn)} page`;
  return layoutText ? `${sizes} · ${layoutText}` : sizes;
}

export interface LayoutCounter {
  text: string;
  note: { label: string; tone: "warning" | "reason" } | null;
}

/** "Layout i of n" when the spread is one of its suggestions, else "Custom layout". */
export function layoutCounter(
  layoutKey: string,
  suggestions: readonly LayoutSuggestion[],
): LayoutCounter {
  const index = suggestions.findIndex((entry) => entry.key === layoutKey);
  if (index < 0) return { text: "Custom layout", note: null };
  const suggestion = suggestions[index];
  const warning = suggestion.warnings[0];
  const reason = suggestion.reasons[0];
  return {
    text: `Layout ${index + 1} of ${suggestions.length}`,
    note: warning
      ? { label: LAYOUT_NOTE_LABELS[warning], tone: "warning" }
      : reason
        ? { label: LAYOUT_NOTE_LABELS[reason], tone: "reason" }
        : null,
  };
}

/** A template's title in the strip: its label, photo count and what it suits. */
export function templateTitle(template: LayoutTemplate): string {
  const count = `${template.capacity} ${template.capacity === 1 ? "photo" : "photos"}`;
  return `${template.label} — ${count}${template.best_for ? ` · ${template.best_for}` : ""}`;
}

/**
 * The strip's templates: those holding exactly the page's photos (and the current one) first,
 * then the rest, each group by capacity.
 */
export function templateGroups(
  templates: readonly LayoutTemplate[],
  photoCount: number,
  currentId: string,
): [LayoutTemplate[], LayoutTemplate[]] {
  const byCapacity = [...templates].sort((a, b) => a.capacity - b.capacity);
  const fits = (template: LayoutTemplate) =>
    template.capacity === photoCount || template.id === currentId;
  return [byCapacity.filter(fits), byCapacity.filter((template) => !fits(template))];
}

export const currentTemplateLabel = (layoutId: string | undefined) =>
  findLayoutTemplate(layoutId || "single_full_bleed")?.label ?? "single_full_bleed";

/** The size badge of a selected frame: percent of the spread. */
export const frameSizeBadge = (w: number, h: number) =>
  `${Math.round(w * 100)}×${Math.round(h * 100)}%`;

/** The aspect badge: the crop's aspect id, "Original", or the free crop's on-screen aspect. */
export function frameAspectBadge(aspectId: string, onScreenAspect: number): string {
  if (aspectId === "free") return `Free · ${onScreenAspect.toFixed(2)}`;
  if (aspectId === "original") return "Original";
  return aspectId;
}
