// What an album export prints: the list of sides ("print-sides") or whole spreads ("spreads"),
// their sizes at the export resolution and their file names.
import {
  COVER_BLEED_IN,
  coverRole,
  coverTitle,
  findFrontCover,
  findCover,
  isFullSpreadImage,
  spreadPageLabels,
  type AlbumSpread,
} from "../model";

export const EXPORT_DPI = 300;
export const EXPORT_JPEG_QUALITY = 0.97;
export const PRINT_SPEC_FILE_NAME = "print-spec.txt";

export type ExportLayout = "print-sides" | "spreads";
export type ExportFormat = "jpeg" | "pdf";
export type ExportSideKind = "cover" | "sheet-front" | "sheet-back";

export interface CoverWrap {
  spineIn: number;
  backSpreadId?: string;
}

export interface ExportSide {
  id: string;
  spreadId: string;
  spreadIndex: number;
  kind: ExportSideKind;
  label: string;
  sheetLabel: string;
  coverWrap?: CoverWrap;
  boardOverhangIn?: number;
}

/** One output image of the "spreads" layout: the cover wrap, a cover or a whole page spread. */
export interface ExportSpreadItem {
  id: string;
  spreadId: string;
  spreadIndex: number;
  label: string;
  sheetLabel: string;
  isCover: boolean;
  coverWrap?: CoverWrap;
  /** Both page numbers, when the spread has them. */
  pages?: [number, number];
}

export interface SizeIn {
  widthIn: number;
  heightIn: number;
}

export interface PixelSize {
  pixelWidth: number;
  pixelHeight: number;
}

/** A stored page number; the service's records may leave one out. */
const pageNumber = (value: unknown) =>
  typeof value === "number" && Number.isFinite(value) ? value : undefined;

const COVER_WRAP_LABEL = "Cover wrap";
const COVER_WRAP_SHEET_LABEL = "Cover wrap (back · spine · front)";

interface WrapOptions {
  coverWrapSpineIn?: number;
}

function wrapFor(spreads: readonly AlbumSpread[], spineIn: number | undefined) {
  if (spineIn === undefined) return null;
  const front = findFrontCover(spreads);
  if (!front) return null;
  const back = findCover(spreads, "back-cover");
  return { front, coverWrap: { spineIn, ...(back ? { backSpreadId: back.id } : {}) } };
}

export function exportPageList(
  spreads: readonly AlbumSpread[],
  boardOverhangIn: number,
  { coverWrapSpineIn }: WrapOptions = {},
): ExportSide[] {
  const wrap = wrapFor(spreads, coverWrapSpineIn);
  const sides: ExportSide[] = [];
  let sheet = 0;
  spreads.forEach((spread, spreadIndex) => {
    const base = { spreadId: spread.id, spreadIndex };
    const role = coverRole(spread);
    if (role) {
      if (wrap && spread === wrap.front) {
        sides.push({
          ...base,
          id: `${spread.id}-wrap`,
          kind: "cover",
          label: COVER_WRAP_LABEL,
          sheetLabel: COVER_WRAP_SHEET_LABEL,
          coverWrap: wrap.coverWrap,
        });
      } else if (!(wrap && role === "back-cover")) {
        const title = coverTitle(spread) ?? "Cover";
        sides.push({
          ...base,
          id: `${spread.id}-cover`,
          kind: "cover",
          label: title,
          sheetLabel: title,
          boardOverhangIn,
        });
      }
      return;
    }
    sheet += 1;
    const labels = spreadPageLabels(spread, spreadIndex);
    const left = pageNumber(labels.left) ?? 2 * spreadIndex;
    const right = pageNumber(labels.right) ?? 2 * spreadIndex + 1;
    sides.push({
      ...base,
      id: `${spread.id}-front`,
      kind: "sheet-front",
      label: `Page ${left}`,
      sheetLabel: `Sheet ${sheet} · front (page ${left})`,
    });
    if (!isFullSpreadImage(spread)) {
      sides.push({
        ...base,
        id: `${spread.id}-back`,
        kind: "sheet-back",
        label: `Page ${right}`,
        sheetLabel: `Sheet ${sheet} · back (page ${right})`,
      });
    }
  });
  return sides;
}

export function exportSpreadList(
  spreads: readonly AlbumSpread[],
  { coverWrapSpineIn }: WrapOptions = {},
): ExportSpreadItem[] {
  const wrap = wrapFor(spreads, coverWrapSpineIn);
  const items: ExportSpreadItem[] = [];
  spreads.forEach((spread, spreadIndex) => {
    const base = { id: spread.id, spreadId: spread.id, spreadIndex };
    const role = coverRole(spread);
    if (role) {
      if (wrap && spread === wrap.front) {
        items.push({
          ...base,
          id: `${spread.id}-wrap`,
          label: COVER_WRAP_LABEL,
          sheetLabel: COVER_WRAP_SHEET_LABEL,
          isCover: true,
          coverWrap: wrap.coverWrap,
        });
      } else if (!(wrap && role === "back-cover")) {
        const title = coverTitle(spread) ?? "Cover";
        items.push({ ...base, label: title, sheetLabel: title, isCover: true });
      }
      return;
    }
    const labels = spreadPageLabels(spread, spreadIndex);
    const left = pageNumber(labels.left);
    const right = pageNumber(labels.right);
    const pages: [number, number] | undefined =
      left !== undefined && right !== undefined ? [left, right] : undefined;
    items.push({
      ...base,
      label: labels.range,
      sheetLabel: `${labels.range} · spread`,
      isCover: false,
      ...(pages ? { pages } : {}),
    });
  });
  return items;
}

export const toPixels = (inches: number, dpi = EXPORT_DPI) => Math.max(1, Math.round(inches * dpi));

export function pixelSize(size: SizeIn, dpi = EXPORT_DPI): PixelSize {
  return { pixelWidth: toPixels(size.widthIn, dpi), pixelHeight: toPixels(size.heightIn, dpi) };
}

interface AlbumInches {
  width: number;
  height: number;
}

function coverWrapSizeIn(album: AlbumInches, spineIn: number, bleedIn: number): SizeIn {
  return { widthIn: 2 * album.width + spineIn + bleedIn, heightIn: album.height + bleedIn };
}

function coverBoardSizeIn(album: AlbumInches, overhangIn: number, bleedIn: number): SizeIn {
  return {
    widthIn: album.width + overhangIn + bleedIn,
    heightIn: album.height + 2 * overhangIn + bleedIn,
  };
}

export function exportSideSizeIn(
  side: ExportSide,
  album: AlbumInches,
  bleedIn = COVER_BLEED_IN,
): SizeIn {
  if (side.coverWrap) return coverWrapSizeIn(album, side.coverWrap.spineIn, bleedIn);
  if (side.kind === "cover" && side.boardOverhangIn !== undefined) {
    return coverBoardSizeIn(album, side.boardOverhangIn, bleedIn);
  }
  return { widthIn: album.width, heightIn: album.height };
}

export function exportSpreadSizeIn(
  item: ExportSpreadItem,
  album: AlbumInches,
  overhangIn: number,
  bleedIn = COVER_BLEED_IN,
): SizeIn {
  if (item.coverWrap) return coverWrapSizeIn(album, item.coverWrap.spineIn, bleedIn);
  if (item.isCover) return coverBoardSizeIn(album, overhangIn, bleedIn);
  return { widthIn: 2 * album.width, heightIn: album.height };
}

const twoDigits = (n: number) => String(n).padStart(2, "0");

/** `position` counts from 0 in the export list. */
export function sideFileName(side: ExportSide, position: number): string {
  const nn = twoDigits(position + 1);
  if (side.coverWrap) return `${nn}-cover-wrap.jpg`;
  if (side.kind === "cover") return `${nn}-cover.jpg`;
  const page = side.label.replace("Page ", "page-");
  return `${nn}-${page}-${side.kind === "sheet-front" ? "front" : "back"}.jpg`;
}

export function spreadFileName(item: ExportSpreadItem, position: number): string {
  if (item.coverWrap) return `${twoDigits(position + 1)}-cover-wrap.jpg`;
  const nn = twoDigits(item.spreadIndex + 1);
  if (item.isCover) return `${nn}-${item.label.toLowerCase().replace(/\s+/g, "-")}.jpg`;
  if (!item.pages) return `${nn}-spread-${item.spreadIndex + 1}.jpg`;
  return `${nn}-pages-${item.pages[0]}-${item.pages[1]}-spread.jpg`;
}

/** How a page of the PDF is named in the page records. */
export function pdfSideRecordName(side: ExportSide, position: number): string {
  return `PDF page ${position + 1} · ${side.sheetLabel}`;
}

export function pdfSpreadRecordName(item: ExportSpreadItem, position: number): string {
  if (item.coverWrap) return `PDF spread ${position + 1} · ${COVER_WRAP_LABEL}`;
  return `PDF spread ${item.spreadIndex + 1} · ${item.label}`;
}
