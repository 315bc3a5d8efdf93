// The viewer's page images, rendered from the document with the export's painter at screen
// resolution (220 pixels per inch) and kept as JPEG blobs: covers, endpapers and each inner page
// cut from its whole spread. At most three are rendered at once; every canvas is emptied after.
import {
  BACK_COVER_BACKGROUND,
  albumSizeIn,
  findCover,
  findFrontCover,
  frameLayers,
  type AlbumDocument,
  type AlbumPhoto,
  type AlbumSpread,
} from "../../model";
import {
  paintAreas,
  pixelSize,
  requireSurface,
  sidePaintAreas,
  spreadPaintAreas,
  zeroSurface,
  type LayerImage,
  type MakeSurface,
  type Surface,
} from "../../print";
import { runWeighted } from "../../export/lib/photo_bytes";
import { bookSides, type BookSide } from "./book";

export const VIEWER_DPI = 220;
export const VIEWER_JPEG_QUALITY = 0.9;
export const TEXTURES_AT_ONCE = 3;
const BOARD_COLOUR = "#E8E2D9";
const ENDPAPER_COLOUR = "#F7F5F2";

export interface TextureIo {
  makeSurface: MakeSurface;
  encode(surface: Surface, quality: number): Promise<Blob>;
  /** The photo's display image, decoded; null when it has none. */
  loadImage(photo: AlbumPhoto): Promise<LayerImage | null>;
}

const hasPhoto = (spread: AlbumSpread | undefined) =>
  Boolean(
    spread?.frames.some((frame) =>
      frameLayers(frame).some((layer) => layer.visible !== false && layer.photoId),
    ),
  );

function plain(
  io: TextureIo,
  width: number,
  height: number,
  colour: string,
  title?: string,
): Surface {
  const surface = requireSurface(io.makeSurface, width, height);
  surface.context.fillStyle = colour;
  surface.context.fillRect(0, 0, width, height);
  if (title) {
    const size = 0.13 * 0.62 * Math.min(width, height);
    surface.context.fillStyle = "#cbb888";
    surface.context.font = `italic ${size}px Georgia, "Times New Roman", serif`;
    surface.context.textAlign = "center";
    surface.context.textBaseline = "middle";
    surface.context.fillText(title, width / 2, height / 2, 0.78 * 0.62 * Math.min(width, height));
  }
  return surface;
}

export async function renderFlipbookTextures(
  doc: AlbumDocument,
  photoById: ReadonlyMap<string, AlbumPhoto>,
  io: TextureIo,
  onProgress?: (done: number, total: number) => void,
): Promise<{ sides: BookSide[]; blobs: Blob[] }> {
  const sides = bookSides(doc.spreads);
  const album = albumSizeIn(doc);
  const { pixelWidth: w, pixelHeight: h } = pixelSize(
    { widthIn: album.width, heightIn: album.height },
    VIEWER_DPI,
  );
  const known = (id: string) => photoById.has(id);
  const load = (id: string) => io.loadImage(photoById.get(id)!);
  const front = findFrontCover(doc.spreads);
  const back = findCover(doc.spreads, "back-cover");
  const wholeSpreads = new Map<number, Promise<Surface>>();

  const coverSide = async (spread: AlbumSpread) => {
    const surface = requireSurface(io.makeSurface, w, h);
    const side = {
      id: spread.id,
      spreadId: spread.id,
      spreadIndex: 0,
      kind: "cover" as const,
      label: "",
      sheetLabel: "",
    };
    await paintAreas(
      surface,
      io.makeSurface,
      sidePaintAreas(side, doc.spreads, album.width, VIEWER_DPI, w, h),
      known,
      load,
    );
    return surface;
  };
  const half = async (spreadIndex: number, part: "left" | "right") => {
    let whole = wholeSpreads.get(spreadIndex);
    if (!whole) {
      whole = (async () => {
        const surface = requireSurface(io.makeSurface, 2 * w, h);
        await paintAreas(
          surface,
          io.makeSurface,
          spreadPaintAreas(doc.spreads[spreadIndex], 2 * w, h),
          known,
          load,
        );
        return surface;
      })();
      wholeSpreads.set(spreadIndex, whole);
    }
    const source = await whole;
    const surface = requireSurface(io.makeSurface, w, h);
    surface.context.drawImage(source.canvas, part === "left" ? 0 : -w, 0);
    return surface;
  };
  const render = (side: BookSide): Promise<Surface> => {
    if (side.kind === "cover") {
      return front && hasPhoto(front)
        ? coverSide(front)
        : Promise.resolve(plain(io, w, h, BOARD_COLOUR, doc.title));
    }
    if (side.kind === "back-cover") {
      if (back && hasPhoto(back)) return coverSide(back);
      const colour = back?.backgroundColor?.trim() || BACK_COVER_BACKGROUND;
      return Promise.resolve(
        plain(
          io,
          w,
          h,
          colour.toLowerCase() === BACK_COVER_BACKGROUND.toLowerCase() ? BOARD_COLOUR : colour,
        ),
      );
    }
    if (side.kind === "endpaper") return Promise.resolve(plain(io, w, h, ENDPAPER_COLOUR));
    return half(side.spreadIndex!, side.half!);
  };

  const blobs: Blob[] = [];
  const halvesLeft = new Map<number, number>();
  for (const side of sides) {
    if (side.spreadIndex !== undefined)
      halvesLeft.set(side.spreadIndex, (halvesLeft.get(side.spreadIndex) ?? 0) + 1);
  }
  let done = 0;
  try {
    await runWeighted(
      sides,
      TEXTURES_AT_ONCE,
      () => 1,
      async (side, index) => {
        const surface = await render(side);
        try {
          blobs[index] = await io.encode(surface, VIEWER_JPEG_QUALITY);
        } finally {
          zeroSurface(surface);
        }
        if (side.spreadIndex !== undefined) {
          const left = (halvesLeft.get(side.spreadIndex) ?? 1) - 1;
          halvesLeft.set(side.spreadIndex, left);
          if (left === 0) {
            zeroSurface(await wholeSpreads.get(side.spreadIndex));
            wholeSpreads.delete(side.spreadIndex);
          }
        }
        onProgress?.(++done, sides.length);
      },
    );
  } finally {
    for (const whole of wholeSpreads.values()) zeroSurface(await whole.catch(() => null));
  }
  return { sides, blobs };
}
