// One album export from start to end: every side (or spread) rendered at 300 DPI, at most two
// at a time, each written as soon as it is encoded; the PDF built by the shell from the staged
// JPEGs; the lab's print-spec sheet last. Photos are held as compressed bytes only while a side
// still needs them, decoded per layer and released once drawn, and every canvas is emptied
// after encoding, so a long album never holds more than two sides in memory.
import type { AlbumDocument, AlbumPhoto } from "../../model";
import { albumSizeIn, spineWidthIn } from "../../model";
import {
  albumFolderName,
  EXPORT_DPI,
  EXPORT_JPEG_QUALITY,
  exportPageList,
  exportSideSizeIn,
  exportSpreadList,
  exportSpreadSizeIn,
  exportSummary,
  isJpegBytes,
  joinExportPath,
  paintAreas,
  pdfFileName,
  pdfSideRecordName,
  pdfSpreadRecordName,
  photoUses,
  pixelSize,
  PRINT_SPEC_FILE_NAME,
  printSpecText,
  requireSurface,
  setJpegDensity,
  sideFileName,
  sidePaintAreas,
  spreadFileName,
  spreadPaintAreas,
  zeroSurface,
  type ExportedPage,
  type ExportFormat,
  type ExportLayout,
  type PaintArea,
  type SizeIn,
} from "../../print";
import { shellExportIo, type ExportIo } from "./export_io";
import { PhotoBytesPool, runWeighted } from "./photo_bytes";

export const SIDES_AT_ONCE = 2;
/** A side above this many pixels is rendered alone. */
export const LARGE_SIDE_PIXELS = 50_000_000;

export interface ExportProgress {
  current: number;
  total: number;
  message: string;
}

export interface ExportAlbumOptions {
  doc: AlbumDocument;
  photoById: ReadonlyMap<string, AlbumPhoto>;
  destinationFolder: string;
  format?: ExportFormat;
  layout?: ExportLayout;
  /** The album size as the app shows it, for the print-spec sheet ("12×12″"). */
  sizeLabel?: string;
  onProgress?: (progress: ExportProgress) => void;
  io?: ExportIo;
}

export interface ExportResult {
  folder: string;
  pageCount: number;
  files: string[];
  format: ExportFormat;
  specFile: string;
  pages: ExportedPage[];
  summary: string;
  blankFrames: number;
}

/** One image to print, whichever the layout. */
interface PrintItem {
  label: string;
  sheetLabel: string;
  isCover: boolean;
  fileName: string;
  size: SizeIn;
  pixelWidth: number;
  pixelHeight: number;
  areas: PaintArea[];
}

function printItems(doc: AlbumDocument, format: ExportFormat, layout: ExportLayout): PrintItem[] {
  const album = albumSizeIn(doc);
  const spineIn = spineWidthIn(doc);
  const spreadsLayout = layout === "spreads";
  if (!spreadsLayout) {
    return exportPageList(doc.spreads, 0, { coverWrapSpineIn: spineIn }).map((side, i) => {
      const size = exportSideSizeIn(side, album);
      const pixels = pixelSize(size);
      return {
        label: side.label,
        sheetLabel: side.sheetLabel,
        isCover: side.kind === "cover",
        fileName: format === "pdf" ? pdfSideRecordName(side, i) : sideFileName(side, i),
        size,
        ...pixels,
        areas: sidePaintAreas(
          side,
          doc.spreads,
          album.width,
          EXPORT_DPI,
          pixels.pixelWidth,
          pixels.pixelHeight,
        ),
      };
    });
  }
  return exportSpreadList(doc.spreads, { coverWrapSpineIn: spineIn }).map((item, i) => {
    const spread = doc.spreads[item.spreadIndex];
    const pixels = pixelSize(exportSpreadSizeIn(item, album, 0));
    const areas = item.coverWrap
      ? sidePaintAreas(
          { ...item, kind: "cover", coverWrap: item.coverWrap },
          doc.spreads,
          album.width,
          EXPORT_DPI,
          pixels.pixelWidth,
          pixels.pixelHeight,
        )
      : spreadPaintAreas(spread, pixels.pixelWidth, pixels.pixelHeight);
    return {
      label: item.label,
      sheetLabel: item.sheetLabel,
      isCover: item.isCover,
      fileName: format === "pdf" ? pdfSpreadRecordName(item, i) : spreadFileName(item, i),
      // Inches of whole spreads are what their rounded pixels make at 300 DPI.
      size: { widthIn: pixels.pixelWidth / EXPORT_DPI, heightIn: pixels.pixelHeight / EXPORT_DPI },
      ...pixels,
      areas,
    };
  });
}

const hasStorageKey = (photo: AlbumPhoto) =>
  Boolean(photo.storage_key?.trim() || photo.export_storage_key?.trim());

export async function exportAlbum(options: ExportAlbumOptions): Promise<ExportResult> {
  const { doc, photoById } = options;
  const io = options.io ?? shellExportIo;
  const format = options.format ?? "jpeg";
  const layout = options.layout ?? "print-sides";
  const report = (current: number, total: number, message: string) =>
    options.onProgress?.({ current, total, message });
  if (!io.isDesktop()) throw new Error("Export is only available in the desktop app");

  const items = printItems(doc, format, layout);
  if (items.length === 0) throw new Error("No pages to export");
  const total = items.length;
  const folderName = albumFolderName(doc.title);
  const folder = joinExportPath(options.destinationFolder, folderName);
  const pdfPath = joinExportPath(folder, pdfFileName(folderName));

  // Only the photos that visible layers draw are cached and read.
  const uses = items.flatMap((item) => photoUses(item.areas)).filter((id) => photoById.has(id));
  const used = [...new Set(uses)].map((id) => photoById.get(id)!);
  const toCache = used.filter(hasStorageKey);
  if (toCache.length > 0) {
    report(0, total, "Downloading full-resolution photos…");
    await io.cachePhotos(doc.bookingId, doc.albumId, toCache, (done, all) =>
      report(0, total, `Downloading photos ${done}/${all}…`),
    );
  }

  const pool = new PhotoBytesPool(
    (id) => io.readPhotoBytes(photoById.get(id)!, doc.bookingId),
    uses,
  );
  const loadImage = async (photoId: string) => {
    const bytes = await pool.get(photoId);
    return bytes ? io.decode(bytes) : null;
  };
  const knownPhoto = (photoId: string) => photoById.has(photoId);
  const exportedAt = io.now();
  const jpegFiles: string[] = [];
  let blankFrames = 0;
  let done = 0;

  try {
    await runWeighted(
      items,
      SIDES_AT_ONCE,
      (item) => (item.pixelWidth * item.pixelHeight > LARGE_SIDE_PIXELS ? SIDES_AT_ONCE : 1),
      async (item, index) => {
        const surface = requireSurface(io.makeSurface, item.pixelWidth, item.pixelHeight);
        let encoded: { type: string; bytes: Uint8Array };
        try {
          const painted = await paintAreas(
            surface,
            io.makeSurface,
            item.areas,
            knownPhoto,
            loadImage,
          );
          blankFrames += painted.blankFrames;
          pool.done(photoUses(item.areas).filter(knownPhoto));
          encoded = await io.encodeJpeg(surface, EXPORT_JPEG_QUALITY);
        } finally {
          zeroSurface(surface);
        }
        // An encoder that falls back to another format would write PNG bytes under a .jpg name
        // and break the PDF: only real JPEG data goes on.
        if (encoded.type !== "image/jpeg" || !isJpegBytes(encoded.bytes)) {
          throw new Error(
            `The JPEG encoder failed for ${item.sheetLabel} (got ${encoded.type || "no type"})`,
          );
        }
        const bytes = setJpegDensity(encoded.bytes, EXPORT_DPI);
        if (format === "jpeg") {
          const path = joinExportPath(folder, item.fileName);
          await io.writeFile(path, bytes);
          jpegFiles[index] = path;
        } else {
          await io.writeFile(io.stagingPath(pdfPath, index), bytes);
        }
        done += 1;
        report(done, total, `Rendering ${item.sheetLabel}…`);
      },
    );
  } catch (error) {
    if (format === "pdf") await io.discardPdf(pdfPath, total).catch(() => undefined);
    throw error;
  } finally {
    pool.clear();
  }

  const pages: ExportedPage[] = items.map((item, index) => ({
    index,
    label: item.label,
    sheetLabel: item.sheetLabel,
    fileName: item.fileName,
    widthIn: item.size.widthIn,
    heightIn: item.size.heightIn,
    pixelWidth: item.pixelWidth,
    pixelHeight: item.pixelHeight,
    dpi: EXPORT_DPI,
    isCover: item.isCover,
  }));
  if (format === "pdf") {
    report(total, total, "Building PDF…");
    await io.writePdf(
      pdfPath,
      items.map((item) => item.size),
    );
  }

  const album = albumSizeIn(doc);
  const specFile = joinExportPath(folder, PRINT_SPEC_FILE_NAME);
  const spec = printSpecText({
    title: doc.title,
    clientName: doc.clientName,
    sizeLabel: options.sizeLabel ?? `${album.width}×${album.height}″`,
    albumWidthIn: album.width,
    albumHeightIn: album.height,
    spineIn: spineWidthIn(doc),
    layout,
    format,
    pdfFileName: pdfFileName(folderName),
    pages,
    exportedAt,
    blankFrames,
  });
  await io.writeFile(specFile, new TextEncoder().encode(spec));
  report(total, total, "Export complete");
  return {
    folder,
    pageCount: pages.length,
    files: [...(format === "pdf" ? [pdfPath] : jpegFiles), specFile],
    format,
    specFile,
    pages,
    summary: exportSummary(pages, layout, format, blankFrames),
    blankFrames,
  };
}
