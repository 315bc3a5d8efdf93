// Front and back covers: their place in the spread list, the spine and the cover sizes.
import { clamp, defaultCrop } from "./crop";
import { newFrameId, newSpreadId } from "./ids";
import { FULL_PAGE, slotBounds } from "./slots";
import { PAGE_BACKGROUND_WHITE, templateFit } from "./templates";
import type { AlbumSpread, CoverRole } from "./types";

export const COVER_TITLES: Record<CoverRole, string> = {
  "front-cover": "Cover",
  "back-cover": "Back cover",
};
export const DEFAULT_SPINE_WIDTH_IN = 0.5;
export const MAX_SPINE_WIDTH_IN = 4;
export const BACK_COVER_BACKGROUND = "#E8E2D9";
export const COVER_OVERHANG_IN = 0;

export const coverOverhangIn = () => COVER_OVERHANG_IN;

type CoverFields = Pick<AlbumSpread, "isCover" | "pageRole">;

export function coverRole(spread: CoverFields): CoverRole | null {
  if (!spread.isCover) return null;
  return spread.pageRole === "back-cover" ? "back-cover" : "front-cover";
}

export const isCoverSpread = (spread: CoverFields) => coverRole(spread) !== null;

export function coverTitle(spread: CoverFields): string | null {
  const role = coverRole(spread);
  return role ? COVER_TITLES[role] : null;
}

export function findFrontCover<S extends CoverFields>(spreads: readonly S[]): S | undefined {
  return spreads.find((spread) => spread.isCover && spread.pageRole == null);
}

export function findCover<S extends CoverFields>(
  spreads: readonly S[],
  role: CoverRole,
): S | undefined {
  if (role === "front-cover") return findFrontCover(spreads);
  return spreads.find((spread) => spread.isCover && spread.pageRole === "back-cover");
}

export function oppositeCover<S extends CoverFields>(
  spreads: readonly S[],
  cover: S,
): S | undefined {
  const role = coverRole(cover);
  if (!role) return undefined;
  return findCover(spreads, role === "front-cover" ? "back-cover" : "front-cover");
}

interface SizedDocument {
  albumSize?: { width_in?: number; height_in?: number } | null;
  spineWidthIn?: number;
}

export function spineWidthIn(document: SizedDocument): number {
  const width = document.spineWidthIn;
  return typeof width === "number" && Number.isFinite(width)
    ? clamp(width, 0, MAX_SPINE_WIDTH_IN)
    : DEFAULT_SPINE_WIDTH_IN;
}

/** The album's page size in inches, width first; a missing or unreadable side counts as 0. */
export function albumSizeIn(document: SizedDocument): { width: number; height: number } {
  const side = (value: unknown) =>
    typeof value === "number" && Number.isFinite(value) && value > 0 ? value : 0;
  return { width: side(document.albumSize?.width_in), height: side(document.albumSize?.height_in) };
}

export function coverSpreadSizeIn(document: SizedDocument) {
  const { width, height } = albumSizeIn(document);
  return { width: 2 * width + spineWidthIn(document), height };
}

/** The board reaches past the page block at the top, the bottom and the fore-edge. */
export function coverSizeWithWrapIn(width: number, height: number, overhang: number) {
  return { width: width + overhang, height: height + 2 * overhang };
}

export function spreadPageSizeIn(spread: CoverFields, document: SizedDocument) {
  const size = albumSizeIn(document);
  if (!isCoverSpread(spread)) return size;
  return coverSizeWithWrapIn(size.width, size.height, coverOverhangIn());
}

export function newCoverSpread(role: CoverRole): AlbumSpread {
  const back = role === "back-cover";
  return {
    id: newSpreadId(),
    title: COVER_TITLES[role],
    isCover: true,
    ...(back ? { pageRole: "back-cover" as const } : {}),
    coverPageCoords: true,
    coverLayout: "cover_full_bleed",
    layout: "custom",
    origin: "user",
    backgroundColor: back ? BACK_COVER_BACKGROUND : PAGE_BACKGROUND_WHITE,
    frames: [
      {
        id: newFrameId(),
        photoId: null,
        role: "hero",
        slot: "main",
        pageSide: "cover",
        bounds: slotBounds("cover_full_bleed", "main") ?? FULL_PAGE,
        crop: defaultCrop(templateFit("cover_full_bleed")),
      },
    ],
  };
}

/** Front cover, page spreads, back cover; the same list when it is already in that order. */
export function normalizeCoverOrder(spreads: AlbumSpread[]): AlbumSpread[] {
  const front = findFrontCover(spreads);
  if (!front) return spreads;
  const back = findCover(spreads, "back-cover") ?? newCoverSpread("back-cover");
  const ordered = [front, ...spreads.filter((spread) => !spread.isCover), back];
  const same =
    ordered.length === spreads.length && ordered.every((spread, i) => spread === spreads[i]);
  return same ? spreads : ordered;
}
