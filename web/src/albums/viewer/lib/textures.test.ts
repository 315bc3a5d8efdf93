import { editorDocument } from "../../editor/fixtures";
import { fakeExportIo } from "../../export/lib/testing";
import { photoIndex } from "../../model";
import type { Surface } from "../../print";
import { renderFlipbookTextures, type TextureIo } from "./textures";

function textureIo() {
  const fake = fakeExportIo();
  const surfaces: Surface[] = [];
  const io: TextureIo = {
    makeSurface: (width, height) => {
      const surface = fake.io.makeSurface(width, height)!;
      Object.assign(surface.context, { fillText() {} });
      surfaces.push(surface);
      return surface;
    },
    encode: async () => new Blob(["jpeg"], { type: "image/jpeg" }),
    loadImage: async (photo) => fake.io.decode(new TextEncoder().encode(photo.photo_id)),
  };
  return { io, fake, surfaces };
}

const fills = (surface: Surface) =>
  (surface.context as unknown as { fills: { style: string }[] }).fills.map((fill) => fill.style);

describe("the viewer's page images", () => {
  it("renders eight sides for one page spread, the spread once, and empties every canvas", async () => {
    const doc = {
      ...editorDocument(1),
      albumSize: { preset: "10x10", width_in: 10, height_in: 10, orientation: "square" as const },
    };
    const { io, fake, surfaces } = textureIo();
    const progress: number[] = [];
    const { sides, blobs } = await renderFlipbookTextures(doc, photoIndex(doc.photos), io, (done) =>
      progress.push(done),
    );
    expect(sides).toHaveLength(8);
    expect(blobs.filter(Boolean)).toHaveLength(8);
    expect(progress.at(-1)).toBe(8);
    expect(fake.canvases.filter((canvas) => canvas.made === "4400×2200")).toHaveLength(1);
    expect(fake.canvases.every((canvas) => canvas.width === 0)).toBe(true);
    // The back cover has no photo: a plain board.
    expect(fills(surfaces.at(-1)!).length).toBeGreaterThan(0);
  });

  it("draws a back cover without a photo and with its own colour as that plain colour", async () => {
    const base = editorDocument(1);
    const spreads = base.spreads.map((spread) =>
      spread.pageRole === "back-cover" ? { ...spread, backgroundColor: "#123456" } : spread,
    );
    const { io, surfaces } = textureIo();
    await renderFlipbookTextures({ ...base, spreads }, photoIndex(base.photos), io);
    expect(surfaces.some((surface) => fills(surface).includes("#123456"))).toBe(true);
  });
});
