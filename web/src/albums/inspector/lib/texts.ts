// The inspector's words and figures: spread protection, the suggestion summary, slider values.
import { coverTitle, isCoverSpread, type AlbumSpread } from "../../model";
import { spreadProtection } from "../../layout";

export const BACKGROUND_PRESETS = [
  { label: "White", color: "#FFFFFF" },
  { label: "Cream", color: "#F5F0E8" },
  { label: "Warm gray", color: "#2C2824" },
  { label: "Dark", color: "#1A1A2E" },
  { label: "Black", color: "#0A0A0F" },
] as const;

export const LAYER_BLEND_MODES = [
  { id: "normal", label: "Normal" },
  { id: "multiply", label: "Multiply" },
  { id: "screen", label: "Screen" },
  { id: "overlay", label: "Overlay" },
  { id: "darken", label: "Darken" },
  { id: "lighten", label: "Lighten" },
] as const;

export const sameColor = (a: string | undefined, b: string) =>
  (a ?? "").toUpperCase() === b.toUpperCase();

const PROTECTION_TEXTS = {
  locked: "Regenerate and AI refinements won't touch it",
  edited: "You edited it, so regenerate already keeps it",
  created: "You built it, so regenerate already keeps it",
} as const;

/** What regenerating does to the spread, in the words under the lock button. */
export function protectionText(spread: AlbumSpread): string {
  const protection = spreadProtection(spread);
  return protection ? PROTECTION_TEXTS[protection] : "The AI may replace it when you regenerate";
}

export interface DeleteState {
  disabled: boolean;
  title?: string;
}

/** Covers belong to the book, and an album keeps at least one spread. */
export function deleteSpreadState(spread: AlbumSpread, spreadCount: number): DeleteState {
  if (isCoverSpread(spread)) {
    const title = (coverTitle(spread) ?? "Cover").toLowerCase();
    return { disabled: true, title: `The ${title} is part of the book and can't be deleted` };
  }
  return { disabled: spreadCount <= 1 };
}

export function suggestionSummary(layouts: number, photos: number, styleReady: boolean): string {
  const counted = `${layouts} layouts fit these ${photos} ${photos === 1 ? "photo" : "photos"}`;
  return [
    counted,
    "ranked by heroes, faces, moments and cropping",
    ...(styleReady ? ["tuned to your style"] : []),
    "↑ ↓ to cycle",
  ].join(" · ");
}

export const zoomText = (zoom: number) => `${zoom.toFixed(2)}×`;
export const signedText = (value: number) => (value > 0 ? `+${value}` : `${value}`);
export const percentText = (fraction: number) => `${Math.round(fraction * 100)}%`;
