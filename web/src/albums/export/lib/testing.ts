// A fake export outside world for tests: canvases that record what is drawn, an encoder that
// gives small JPEGs after a little latency, and files kept in a map.
import type { AlbumPhoto } from "../../model";
import type { LayerImage, Surface } from "../../print";
import type { ExportIo } from "./export_io";

export interface FakeCanvas {
  width: number;
  height: number;
  /** The size it was made with, kept after it is emptied. */
  made: string;
}

/** A JPEG start: SOI, a JFIF header at 72 DPI, then a scan. */
export const SMALL_JPEG = new Uint8Array([
  0xff, 0xd8, 0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0x00, 0x00, 0x48,
  0x00, 0x48, 0x00, 0x00, 0xff, 0xda, 0x00, 0x02, 0xff, 0xd9,
]);

const tick = () => new Promise((resolve) => setTimeout(resolve, 1));

export function fakeExportIo(overrides: Partial<ExportIo> = {}) {
  const canvases: FakeCanvas[] = [];
  const files = new Map<string, Uint8Array>();
  const reads: string[] = [];
  const cached: string[][] = [];
  const pdfs: { path: string; pages: { widthIn: number; heightIn: number }[] }[] = [];
  const discarded: string[] = [];
  let live = 0;
  let released = 0;
  let decoded = 0;
  const liveSides: number[] = [];
  const aliveAtEachMake: string[][] = [];
  const drawn: { photoId: string; canvas: string }[] = [];

  const io: ExportIo = {
    isDesktop: () => true,
    makeSurface: (width, height) => {
      const canvas: FakeCanvas = { width, height, made: `${width}×${height}` };
      canvases.push(canvas);
      aliveAtEachMake.push(canvases.filter((c) => c.width > 0).map((c) => c.made));
      const context = {
        fillStyle: "",
        globalAlpha: 1,
        globalCompositeOperation: "source-over",
        imageSmoothingEnabled: false,
        imageSmoothingQuality: "low",
        fills: [] as { style: string; rect: number[] }[],
        fillRect(x: number, y: number, w: number, h: number) {
          this.fills.push({ style: String(this.fillStyle), rect: [x, y, w, h] });
        },
        drawImage(source: { photoId?: string }) {
          if (source.photoId) drawn.push({ photoId: source.photoId, canvas: canvas.made });
        },
        save() {},
        restore() {},
        beginPath() {},
        rect() {},
        clip() {},
        translate() {},
        rotate() {},
        setTransform() {},
        getImageData: (_x: number, _y: number, w: number, h: number) => ({
          data: new Uint8ClampedArray(w * h * 4),
        }),
        putImageData() {},
        createLinearGradient: () => ({ addColorStop() {} }),
        createRadialGradient: () => ({ addColorStop() {} }),
      };
      return { canvas, context } as unknown as Surface;
    },
    encodeJpeg: async (surface) => {
      live += 1;
      liveSides.push(live);
      await tick();
      live -= 1;
      expectLive(surface);
      return { type: "image/jpeg", bytes: SMALL_JPEG.slice() };
    },
    decode: async (bytes) => {
      decoded += 1;
      const photoId = new TextDecoder().decode(bytes);
      const image: LayerImage = {
        source: { photoId } as unknown as CanvasImageSource,
        width: 600,
        height: 400,
        release: () => {
          released += 1;
        },
      };
      return image;
    },
    readPhotoBytes: async (photo: AlbumPhoto) => {
      reads.push(photo.photo_id);
      await tick();
      return new TextEncoder().encode(photo.photo_id);
    },
    cachePhotos: async (_booking, _album, photos, onProgress) => {
      cached.push(photos.map((photo) => String(photo.photo_id)));
      onProgress(photos.length, photos.length);
    },
    writeFile: async (path, bytes) => {
      await tick();
      files.set(path, bytes);
    },
    stagingPath: (pdfPath, index) => `${pdfPath}.side-${index + 1}`,
    writePdf: async (path, pages) => {
      pdfs.push({ path, pages });
    },
    discardPdf: async (path) => {
      discarded.push(path);
    },
    now: () => new Date(Date.UTC(2026, 11, 18, 9, 0, 0)),
    ...overrides,
  };
  function expectLive(surface: Surface) {
    if (surface.canvas.width === 0) throw new Error("encoded an emptied canvas");
  }
  return {
    io,
    canvases,
    files,
    reads,
    cached,
    pdfs,
    discarded,
    drawn,
    /** How many sides were being encoded at once, at each encode. */
    liveSides,
    /** The sizes of the canvases not yet emptied, each time one was made. */
    aliveAtEachMake,
    counts: () => ({ decoded, released }),
  };
}
