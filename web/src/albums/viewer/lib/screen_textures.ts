// The viewer's page images drawn in this window: canvases of the page, JPEG blobs, and each
// photo's display image read as bytes (the local copy first) and decoded, so no picture from
// another address ever taints a canvas. A photo that cannot be had leaves its frame white.
import { fetchRemoteBytes } from "../../../lib";
import type { AlbumPhoto } from "../../model";
import { albumPhotoDisplayUrl, readCachedAlbumImage } from "../../data";
import { shellExportIo } from "../../export/lib/export_io";
import type { Surface } from "../../print";
import type { TextureIo } from "./textures";

function encode(surface: Surface, quality: number): Promise<Blob> {
  const { canvas } = surface;
  const made: Promise<Blob | null> =
    "convertToBlob" in canvas
      ? canvas.convertToBlob({ type: "image/jpeg", quality })
      : new Promise((resolve) => canvas.toBlob(resolve, "image/jpeg", quality));
  return made.then((blob) => {
    if (!blob) throw new Error("Failed to encode page image");
    return blob;
  });
}

export function screenTextureIo(bookingId: string): TextureIo {
  return {
    makeSurface: shellExportIo.makeSurface,
    encode,
    loadImage: async (photo: AlbumPhoto) => {
      const url = albumPhotoDisplayUrl(photo, bookingId);
      if (!url) return null;
      try {
        const bytes = (await readCachedAlbumImage(url)) ?? (await fetchRemoteBytes(url));
        return bytes ? await shellExportIo.decode(bytes) : null;
      } catch {
        return null;
      }
    },
  };
}
