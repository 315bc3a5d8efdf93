// What the cover editor derives from its parameters: texts, colours, media address, loop window.
import { IMAGE_CDN_BASE } from "../../lib";

export type CoverTemplate = "classic" | "split" | "label" | "framed";

export const COVER_TEMPLATES: ReadonlyArray<readonly [CoverTemplate, string]> = [
  ["classic", "Classic"],
  ["split", "Split"],
  ["label", "Label"],
  ["framed", "Framed"],
];

export function coverTitle(eventTitle: string, clientName: string): string {
  const title = eventTitle.trim();
  if (title) return title;
  const name = clientName
    .trim()
    .split(/\s+/)
    .filter(Boolean)
    .map((word) => word[0].toUpperCase() + word.slice(1).toLowerCase())
    .join(" ");
  return name || "Album";
}

export function studioLabel(studioName: string): string {
  return studioName.trim().toUpperCase() || "STUDIO";
}

/** "r, g, b" of a #RRGGBB colour; white for anything else. */
export function rgbChannels(hex: string): string {
  const match = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i.exec(hex);
  if (!match) return "255, 255, 255";
  return match
    .slice(1, 4)
    .map((part) => parseInt(part, 16))
    .join(", ");
}

/** A colour from the window's address, taken only as #RRGGBB. */
export function hexOr(value: string, fallback: string): string {
  return /^#[0-9a-f]{6}$/i.test(value) ? value : fallback;
}

export function coverTextColor(colorTheme: string, themeText: string): string {
  return colorTheme === "custom" ? themeText : "#FFFFFF";
}

export function titleFontFamily(font: string): string | undefined {
  return font === "modern" ? undefined : "Georgia, 'Times New Roman', serif";
}

export function photoSource(storageKey: string): string {
  return `${IMAGE_CDN_BASE}/${storageKey.replace(/^\/+/, "")}`;
}

/** Seconds that loop as a video cover: 1 % of the video, between 3 and 6. */
export function loopLength(duration: number): number {
  if (!Number.isFinite(duration) || duration <= 0) return 3;
  return Math.min(6, Math.max(3, duration * 0.01));
}

/** Where the loop starts once the video's length is known. */
export function initialLoopStart(given: number, duration: number): number {
  if (given > 0) return Math.min(given, duration);
  return Math.min(1, duration * 0.1);
}

export function clampLoopStart(start: number, duration: number): number {
  return Math.min(Math.max(0, start), Math.max(0, duration - loopLength(duration)));
}

/**
 * The loop start after a press on the bar at `time`: inside the window the window is grabbed
 * where it was pressed; outside it the window is centred on the press.
 */
export function grabLoop(time: number, start: number, duration: number) {
  const length = loopLength(duration);
  const inside = time >= start && time <= start + length;
  const offset = inside ? time - start : length / 2;
  return { offset, start: clampLoopStart(time - offset, duration) };
}

export function videoErrorText(code: number | null | undefined): string {
  switch (code) {
    case 1:
      return "Loading was aborted";
    case 2:
      return "Network error while loading the video";
    case 3:
      return "The video could not be decoded";
    case 4:
      return "This video format/source isn't supported";
    case null:
    case undefined:
      return "Unknown error";
    default:
      return `Unknown error (code ${code})`;
  }
}

export function clockLabel(seconds: number): string {
  const whole = Math.max(0, Math.floor(seconds));
  return `${Math.floor(whole / 60)}:${String(whole % 60).padStart(2, "0")}`;
}

export const clamp01 = (value: number) => Math.min(1, Math.max(0, value));
