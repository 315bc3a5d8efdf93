// Reading spreads: page labels, panoramas, the frames a viewer shows, gaps from the album.
import type { AlbumFocusTarget } from "../../lib";
import { coverRole, COVER_TITLES, findFrontCover } from "./covers";
import { defaultCrop } from "./crop";
import { aspectRatioStyle } from "./frame_rules";
import { newFrameId } from "./ids";
import { DEFAULT_FRAME_GAP } from "./templates";
import type { AlbumSpread, FrameRole, GapValue, SpreadFrame } from "./types";

export interface SpreadPageLabels {
  range: string;
  leftLabel: string;
  rightLabel: string;
  left?: number;
  right?: number;
}

export function spreadPageLabels(spread: AlbumSpread, index: number): SpreadPageLabels {
  const role = coverRole(spread);
  if (role) {
    const title = COVER_TITLES[role] ?? "Cover";
    return { range: title, leftLabel: title, rightLabel: "" };
  }
  const [left, right] = spread.pageNumbers ?? [Math.max(2, 2 * index), Math.max(2, 2 * index) + 1];
  return {
    range: `Pages ${left}–${right}`,
    leftLabel: `Page ${left}`,
    rightLabel: `Page ${right}`,
    left,
    right,
  };
}

const spaced = (text: string) => text.replace(/_/g, " ");

export function spreadLayoutLabel(spread: AlbumSpread): string {
  if (spread.isCover) return spaced(spread.coverLayout ?? "");
  if (spread.leftLayout || spread.rightLayout) {
    return [spread.leftLayout, spread.rightLayout]
      .map((layout) => spaced(layout ?? "single_full_bleed"))
      .join(" · ");
  }
  return spaced(spread.layout);
}

export function spreadIndexById(spreads: readonly AlbumSpread[], id: string): number {
  return Math.max(
    0,
    spreads.findIndex((spread) => spread.id === id),
  );
}

export function firstFilledFrameId(spread: AlbumSpread): string | undefined {
  return (spread.frames.find((frame) => frame.photoId) ?? spread.frames[0])?.id;
}

export function firstEmptyFrameId(spread: AlbumSpread): string | undefined {
  return (spread.frames.find((frame) => !frame.photoId) ?? spread.frames[0])?.id;
}

const firstOnSide = (spread: AlbumSpread, side: "left" | "right") =>
  spread.frames.find((frame) => frame.pageSide === side);

export function isPanoramaSpread(spread: AlbumSpread): boolean {
  if (spread.isCover) return false;
  if (spread.leftLayout !== "panorama_spread" || spread.rightLayout !== "panorama_spread")
    return false;
  const left = firstOnSide(spread, "left");
  const right = firstOnSide(spread, "right");
  return Boolean(left && right && left.photoId === right.photoId);
}

export function isSplitPanorama(spread: AlbumSpread): boolean {
  if (spread.leftLayout !== "panorama_spread" || spread.rightLayout !== "panorama_spread")
    return false;
  const left = firstOnSide(spread, "left");
  const right = firstOnSide(spread, "right");
  return Boolean(left && right && left.photoId !== right.photoId);
}

export function isFullSpreadImage(spread: AlbumSpread): boolean {
  if (isPanoramaSpread(spread)) return true;
  if (spread.leftLayout === "panorama_spread" || spread.rightLayout === "panorama_spread")
    return false;
  return spread.frames.length === 1 && (spread.frames[0].bounds?.w ?? 0) > 0.85;
}

export function spreadTileAspectStyle(spread: AlbumSpread, width: number, height: number): string {
  return spread.isCover || isFullSpreadImage(spread)
    ? aspectRatioStyle(width, height)
    : aspectRatioStyle(2 * width, height);
}

export function visibleFrames(spread: AlbumSpread): SpreadFrame[] {
  const { frames } = spread;
  if (spread.isCover) {
    const cover =
      frames.find((frame) => frame.pageSide === "cover" || !frame.pageSide) ??
      frames.find((frame) => frame.photoId) ??
      frames[0];
    return cover ? [cover] : [];
  }
  if (isPanoramaSpread(spread)) {
    const left = frames.filter((frame) => frame.pageSide === "left");
    const shown = left.find((frame) => frame.photoId) ?? left[0] ?? frames[0];
    return shown ? [shown] : [];
  }
  return frames;
}

export function newFrame(
  photoId: string | null,
  role: FrameRole = "standard",
  fields: Partial<SpreadFrame> = {},
): SpreadFrame {
  return { id: newFrameId(), photoId, crop: defaultCrop(), role, ...fields };
}

interface SpacedAlbum {
  spacing?: number;
  spacingIn?: number;
  spineGapIn?: number;
  albumSize?: { width_in?: number; height_in?: number } | null;
}

const finite = (value: unknown): value is number =>
  typeof value === "number" && Number.isFinite(value);
const positive = (value: unknown) => (finite(value) && value > 0 ? value : null);

/**
 * The gap the templates are laid with, from the album's spacing in inches or as a fraction. An
 * album without a known size keeps the fraction: inches cannot be turned into one.
 */
export function bookGap(album: SpacedAlbum): GapValue {
  const spacing = finite(album.spacing) ? album.spacing : DEFAULT_FRAME_GAP;
  const spacingIn = finite(album.spacingIn) ? album.spacingIn : undefined;
  const spineGapIn = finite(album.spineGapIn) ? album.spineGapIn : 0;
  if (spacingIn === undefined && !spineGapIn) return spacing;
  const width = positive(album.albumSize?.width_in);
  const height = positive(album.albumSize?.height_in);
  return {
    x: spacingIn !== undefined && width ? spacingIn / Math.max(width, 0.000001) : spacing,
    y: spacingIn !== undefined && height ? spacingIn / Math.max(height, 0.000001) : spacing,
    spine: width ? spineGapIn / 2 / Math.max(width, 0.000001) : 0,
  };
}

export function bookSpacingIn(album: SpacedAlbum): number {
  if (finite(album.spacingIn)) return album.spacingIn;
  const height = finite(album.albumSize?.height_in) ? album.albumSize.height_in : 0;
  return (finite(album.spacing) ? album.spacing : DEFAULT_FRAME_GAP) * height;
}

/** The fraction of the album height a gap in inches makes (the stored `spacing`). */
export function spacingForInches(inches: number, album: SpacedAlbum): number {
  return inches / Math.max(positive(album.albumSize?.height_in) ?? 0, 0.000001);
}

/** The spread a focus request names: "cover" is the front cover, any other key a spread id. */
export function resolveFocusSpreadId(
  spreads: readonly AlbumSpread[],
  target: Pick<AlbumFocusTarget, "spreadKey"> | null | undefined,
): string | null {
  const key = target?.spreadKey;
  if (!key) return null;
  if (key === "cover") return findFrontCover(spreads)?.id ?? null;
  return spreads.find((spread) => spread.id === key)?.id ?? null;
}
