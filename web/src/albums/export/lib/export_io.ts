// What an export needs from outside the page's logic: drawing surfaces, the JPEG encoder, photo
// bytes and the shell's file commands. The real ones below; tests pass their own.
import {
  discardPdfStaging,
  fetchRemoteBytes,
  isDesktopShell,
  pdfStagingPath,
  writeBinaryFile,
  writePdfFromJpegs,
  type AlbumPhoto,
} from "../../../lib";
import {
  albumPhotoOriginalUrl,
  cacheAlbumImages,
  loadAlbumImageCacheIndex,
  readCachedAlbumImage,
} from "../../data";
import type { LayerImage, MakeSurface, Surface } from "../../print";

export interface ExportIo {
  isDesktop(): boolean;
  makeSurface: MakeSurface;
  /** The canvas as JPEG bytes, whatever the encoder gave (checked by the caller). */
  encodeJpeg(surface: Surface, quality: number): Promise<{ type: string; bytes: Uint8Array }>;
  decode(bytes: Uint8Array): Promise<LayerImage>;
  /** The photo's full-size bytes; null when it has no address. */
  readPhotoBytes(photo: AlbumPhoto, bookingId: string): Promise<Uint8Array | null>;
  cachePhotos(
    bookingId: string,
    albumId: string,
    photos: AlbumPhoto[],
    onProgress: (done: number, total: number) => void,
  ): Promise<void>;
  writeFile(path: string, bytes: Uint8Array): Promise<void>;
  stagingPath(pdfPath: string, index: number): string;
  writePdf(pdfPath: string, pages: { widthIn: number; heightIn: number }[]): Promise<void>;
  /** Removes what was staged for a PDF that will not be built. */
  discardPdf(pdfPath: string, pageCount: number): Promise<void>;
  now(): Date;
}

function makeCanvasSurface(width: number, height: number): Surface | null {
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d");
  return context ? { canvas, context } : null;
}

function canvasBlob(surface: Surface, quality: number): Promise<Blob | null> {
  const { canvas } = surface;
  if ("convertToBlob" in canvas) return canvas.convertToBlob({ type: "image/jpeg", quality });
  return new Promise((resolve) => canvas.toBlob(resolve, "image/jpeg", quality));
}

async function encodeJpeg(surface: Surface, quality: number) {
  const blob = await canvasBlob(surface, quality);
  if (!blob) throw new Error("Failed to encode JPEG");
  return { type: blob.type, bytes: new Uint8Array(await blob.arrayBuffer()) };
}

async function decode(bytes: Uint8Array): Promise<LayerImage> {
  let bitmap: ImageBitmap;
  try {
    // Decoded from the bytes, not drawn from an address: an image from another origin would
    // taint the canvas and make it unreadable.
    bitmap = await createImageBitmap(new Blob([bytes as BlobPart]));
  } catch {
    throw new Error("Failed to decode image");
  }
  return {
    source: bitmap,
    width: bitmap.width,
    height: bitmap.height,
    release: () => bitmap.close(),
  };
}

async function readPhotoBytes(photo: AlbumPhoto, bookingId: string): Promise<Uint8Array | null> {
  const url = albumPhotoOriginalUrl(photo, bookingId);
  if (!url) return null;
  const cached = await readCachedAlbumImage(url);
  if (cached) return cached;
  const bytes = await fetchRemoteBytes(url);
  if (!bytes) throw new Error("Failed to load image");
  return bytes;
}

async function cachePhotos(
  bookingId: string,
  albumId: string,
  photos: AlbumPhoto[],
  onProgress: (done: number, total: number) => void,
) {
  await loadAlbumImageCacheIndex(bookingId);
  await cacheAlbumImages(bookingId, albumId, photos, { onProgress });
}

export const shellExportIo: ExportIo = {
  isDesktop: isDesktopShell,
  makeSurface: makeCanvasSurface,
  encodeJpeg,
  decode,
  readPhotoBytes,
  cachePhotos,
  writeFile: writeBinaryFile,
  stagingPath: pdfStagingPath,
  writePdf: writePdfFromJpegs,
  discardPdf: discardPdfStaging,
  now: () => new Date(),
};
