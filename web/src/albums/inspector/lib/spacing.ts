// The album spacing choices: which mat size is on, and when the learned style offers one.
import { MAT_SIZES } from "../../model";
import { inchesInUnit, type SpacingUnit } from "./units";

export type MatSize = (typeof MAT_SIZES)[number];

/** How close the album's spacing must be to a mat size for that size to count as chosen. */
export const MAT_MATCH_IN = 0.005;
// Inches come back from fields and cm conversions with float noise; a hair is allowed for it.
const FLOAT_SLACK = 1e-9;

const within = (a: number, b: number, tolerance: number) =>
  Math.abs(a - b) <= tolerance + FLOAT_SLACK;

export const isMatActive = (mat: MatSize, spacingIn: number) =>
  within(mat.inches, spacingIn, MAT_MATCH_IN);

export const activeMatSize = (spacingIn: number): MatSize | null =>
  MAT_SIZES.find((mat) => isMatActive(mat, spacingIn)) ?? null;

export const matSizeTitle = (mat: MatSize, unit: SpacingUnit) =>
  mat.inches === 0 ? "No gap" : `${inchesInUnit(mat.inches, unit)} ${unit}`;

export interface StyleSpacing {
  ready: boolean;
  preferred_spacing?: number;
}

/**
 * The mat size the studio usually picks, to offer as a one-click change: the size nearest to
 * its preferred spacing (a fraction of the album height), when that close enough to be the
 * same habit and not already on.
 */
export function usualMatSize(
  style: StyleSpacing | null | undefined,
  albumHeightIn: number,
  spacingIn: number,
): MatSize | null {
  const preferred = style?.preferred_spacing;
  if (!style?.ready || typeof preferred !== "number" || !Number.isFinite(preferred)) return null;
  if (!(albumHeightIn > 0)) return null;
  const target = preferred * albumHeightIn;
  let nearest: MatSize = MAT_SIZES[0];
  for (const mat of MAT_SIZES) {
    if (Math.abs(mat.inches - target) < Math.abs(nearest.inches - target)) nearest = mat;
  }
  if (!within(nearest.inches, target, Math.max(0.03, 0.25 * target))) return null;
  return isMatActive(nearest, spacingIn) ? null : nearest;
}

export const usualMatOffer = (mat: MatSize) => `You usually use ${mat.label} — apply it`;
