// Values read from stored albums pass through here: only finite numbers in range, colours and
// blend modes of known forms reach the document and, from there, the page's styles.
import { clamp } from "./crop";
import type { Adjustments, LayerMask, Rect } from "./types";

export const isFiniteNumber = (value: unknown): value is number =>
  typeof value === "number" && Number.isFinite(value);

export const finiteOr = (value: unknown, fallback: number) =>
  isFiniteNumber(value) ? value : fallback;

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** A rectangle with four finite numbers and a positive size; anything else is no rectangle. */
export function readRect(value: unknown): Rect | null {
  if (!isRecord(value)) return null;
  const { x, y, w, h } = value;
  if (![x, y, w, h].every(isFiniteNumber)) return null;
  if (!((w as number) > 0 && (h as number) > 0)) return null;
  return { x: x as number, y: y as number, w: w as number, h: h as number };
}

/** A frame's page rectangle: within two page widths of the page (spanning heroes reach past it). */
export function readBounds(value: unknown): Rect | null {
  const rect = readRect(value);
  if (!rect) return null;
  return {
    x: clamp(rect.x, -2, 2),
    y: clamp(rect.y, 0, 1),
    w: clamp(rect.w, 0.001, 3),
    h: clamp(rect.h, 0.001, 1),
  };
}

/** The part of a photo a crop shows: within the photo. */
export function readCropRect(value: unknown): Rect | null {
  const rect = readRect(value);
  if (!rect) return null;
  const w = clamp(rect.w, 0.05, 1);
  const h = clamp(rect.h, 0.05, 1);
  return { x: clamp(rect.x, 0, 1 - w), y: clamp(rect.y, 0, 1 - h), w, h };
}

const HEX_COLOUR = /^#(?:[0-9a-f]{3,4}|[0-9a-f]{6}|[0-9a-f]{8})$/i;
const NUMBER = String.raw`\s*[-+]?(?:\d+\.?\d*|\.\d+)%?\s*`;
const RGB_COLOUR = new RegExp(
  String.raw`^rgba?\(${NUMBER}(?:,${NUMBER}){2}(?:,${NUMBER})?\)$`,
  "i",
);
const NAMED_COLOUR = /^[a-z]{3,20}$/i;

/** A colour as hex, rgb()/rgba() or a name; anything else gives the fallback. */
export function readColour(value: unknown, fallback: string): string {
  if (typeof value !== "string") return fallback;
  const colour = value.trim();
  return HEX_COLOUR.test(colour) || RGB_COLOUR.test(colour) || NAMED_COLOUR.test(colour)
    ? colour
    : fallback;
}

export const BLEND_MODES = [
  "normal",
  "multiply",
  "screen",
  "overlay",
  "darken",
  "lighten",
  "color-dodge",
  "color-burn",
  "hard-light",
  "soft-light",
  "difference",
  "exclusion",
  "hue",
  "saturation",
  "color",
  "luminosity",
] as const;

export function readBlendMode(value: unknown): string {
  return typeof value === "string" && (BLEND_MODES as readonly string[]).includes(value)
    ? value
    : "normal";
}

export const readOpacity = (value: unknown) => clamp(finiteOr(value, 1), 0, 1);

const readPercent = (value: unknown) => clamp(finiteOr(value, 0), -100, 100);

export function readAdjustments(value: unknown): Adjustments {
  const adjustments = isRecord(value) ? value : {};
  return {
    brightness: readPercent(adjustments.brightness),
    contrast: readPercent(adjustments.contrast),
    saturation: readPercent(adjustments.saturation),
  };
}

export function readMask(value: unknown): LayerMask | undefined {
  if (!isRecord(value) || typeof value.kind !== "string") return undefined;
  const mask: LayerMask = { kind: value.kind };
  for (const key of ["angle", "softness", "inset", "feather"] as const) {
    if (isFiniteNumber(value[key])) mask[key] = value[key];
  }
  if (typeof value.shape === "string") mask.shape = value.shape;
  if (typeof value.inverted === "boolean") mask.inverted = value.inverted;
  return mask;
}

export function readText(value: unknown): string | undefined {
  return typeof value === "string" ? value : undefined;
}

export function readPageNumbers(value: unknown): [number, number] | undefined {
  if (!Array.isArray(value) || value.length !== 2 || !value.every(isFiniteNumber)) return undefined;
  return [value[0], value[1]];
}
