import { describe, expect, it } from "vitest";
import { editorDocument } from "../../editor/fixtures";
import { photoIndex, type AlbumDocument } from "../../model";
import { exportAlbum, type ExportProgress } from "./export_run";
import { fakeExportIo, SMALL_JPEG } from "./testing";

/** A 12 × 8 in album: front cover (photo in an inset frame), page spreads of two photos a page, an empty back cover. */
function album(pageSpreads = 3): AlbumDocument {
  const doc = editorDocument(pageSpreads, 2);
  const [front, ...rest] = doc.spreads;
  return {
    ...doc,
    title: "Ada & Ben",
    albumSize: { preset: "12x8", width_in: 12, height_in: 8, orientation: "landscape" },
    spineWidthIn: 0.5,
    photos: doc.photos.map((photo) => ({ ...photo, storage_key: `albums/${photo.photo_id}.jpg` })),
    spreads: [
      { ...front, frames: [{ ...front.frames[0], bounds: { x: 0.1, y: 0.1, w: 0.8, h: 0.8 } }] },
      ...rest,
    ],
  };
}

async function run(doc: AlbumDocument, fake = fakeExportIo(), extra = {}) {
  const progress: ExportProgress[] = [];
  const result = await exportAlbum({
    doc,
    photoById: photoIndex(doc.photos),
    destinationFolder: "/home/ada/Exports/",
    onProgress: (report) => progress.push(report),
    io: fake.io,
    ...extra,
  });
  return { result, progress, fake };
}

const SIDE_SIZES = new Set(["3600×2400", "7350×2400"]);

describe("an album export to JPEG sides", () => {
  it("writes each side with its density, then the print-spec sheet, and sums up", async () => {
    const { result, progress, fake } = await run(album());
    const folder = "/home/ada/Exports/Ada & Ben";
    expect(result.files).toEqual([
      `${folder}/01-cover-wrap.jpg`,
      `${folder}/02-page-2-front.jpg`,
      `${folder}/03-page-3-back.jpg`,
      `${folder}/04-page-4-front.jpg`,
      `${folder}/05-page-5-back.jpg`,
      `${folder}/06-page-6-front.jpg`,
      `${folder}/07-page-7-back.jpg`,
      `${folder}/print-spec.txt`,
    ]);
    const jpeg = fake.files.get(`${folder}/01-cover-wrap.jpg`)!;
    expect([...jpeg.subarray(13, 18)]).toEqual([0x01, 0x01, 0x2c, 0x01, 0x2c]);
    expect(jpeg.length).toBe(SMALL_JPEG.length);
    expect(result.pages[0]).toMatchObject({ pixelWidth: 7350, pixelHeight: 2400, widthIn: 24.5 });
    expect(result.summary).toBe(
      "7 sheet sides @ 300 DPI (JPEG, e.g. Cover wrap: 7350×2400 px). See print-spec.txt.",
    );
    const spec = new TextDecoder().decode(fake.files.get(`${folder}/print-spec.txt`));
    expect(spec).toContain("01-cover-wrap.jpg: 7350×2400 px = 24.5×8″ @ 300 DPI");
    expect(spec).toContain("Exported: 2026-12-18T09:00:00.000Z");
    expect(progress[0]).toEqual({
      current: 0,
      total: 7,
      message: "Downloading full-resolution photos…",
    });
    expect(progress.filter((p) => p.message.startsWith("Rendering")).map((p) => p.current)).toEqual(
      [1, 2, 3, 4, 5, 6, 7],
    );
    expect(progress.at(-1)).toEqual({ current: 7, total: 7, message: "Export complete" });
  });

  it("renders two sides at once, never more, and empties every canvas", async () => {
    const { fake } = await run(album(8));
    const sidesAlive = fake.aliveAtEachMake.map(
      (alive) => alive.filter((size) => SIDE_SIZES.has(size)).length,
    );
    expect(Math.max(...sidesAlive)).toBe(2);
    expect(fake.canvases.every((canvas) => canvas.width === 0 && canvas.height === 0)).toBe(true);
    const { decoded, released } = fake.counts();
    expect(released).toBe(decoded);
  });

  it("renders a side above 50 megapixels alone", async () => {
    const doc = {
      ...album(2),
      albumSize: {
        preset: "custom",
        width_in: 30,
        height_in: 12,
        orientation: "landscape" as const,
      },
    };
    const { fake } = await run(doc);
    const wrap = "18150×3600";
    for (const alive of fake.aliveAtEachMake) {
      if (alive.includes(wrap)) expect(alive.filter((size) => size === "9000×3600")).toEqual([]);
    }
    expect(fake.aliveAtEachMake.some((alive) => alive.includes(wrap))).toBe(true);
  });

  it("reads each photo once while it is still needed, and again only after its last use", async () => {
    const doc = album(3);
    // The first page's photo also fills the last page's first frame.
    const reused = doc.spreads[1].frames[0].photoId!;
    const last = doc.spreads[3];
    doc.spreads[3] = {
      ...last,
      frames: [{ ...last.frames[0], photoId: reused, layers: undefined }, ...last.frames.slice(1)],
    };
    const { fake } = await run(doc);
    expect(fake.reads.filter((id) => id === reused)).toHaveLength(1);
    expect(new Set(fake.reads).size).toBe(fake.reads.length);
  });

  it("caches and reads only the photos of visible layers", async () => {
    const doc = album(1);
    const spread = doc.spreads[1];
    const [first, ...others] = spread.frames;
    const hidden = "p-hidden";
    doc.photos.push({ ...doc.photos[0], photo_id: hidden, storage_key: "k-hidden" });
    doc.spreads[1] = {
      ...spread,
      frames: [
        {
          ...first,
          layers: [
            {
              id: "l1",
              photoId: first.photoId,
              crop: first.crop,
              adjustments: { brightness: 0, contrast: 0, saturation: 0 },
              blendMode: "normal",
              opacity: 1,
              visible: true,
            },
            {
              id: "l2",
              photoId: hidden,
              crop: first.crop,
              adjustments: { brightness: 0, contrast: 0, saturation: 0 },
              blendMode: "multiply",
              opacity: 0.5,
              visible: false,
            },
          ],
        },
        ...others,
      ],
    };
    const { fake } = await run(doc);
    expect(fake.reads).not.toContain(hidden);
    expect(fake.cached.flat()).not.toContain(hidden);
  });

  it("counts frames left white by a missing photo in the summary and the print-spec sheet", async () => {
    const doc = album(1);
    const missing = doc.spreads[1].frames[1].photoId!;
    const fake = fakeExportIo();
    const read = fake.io.readPhotoBytes;
    fake.io.readPhotoBytes = (photo, booking) =>
      photo.photo_id === missing ? Promise.resolve(null) : read(photo, booking);
    const unknown = { ...doc.spreads[1], frames: [...doc.spreads[1].frames] };
    unknown.frames[2] = { ...unknown.frames[2], photoId: "not-in-the-album", layers: undefined };
    doc.spreads[1] = unknown;
    const { result } = await run(doc, fake);
    expect(result.blankFrames).toBe(2);
    expect(result.summary).toMatch(
      /See print-spec\.txt\. 2 frames left blank \(photo missing\)\.$/,
    );
    const spec = new TextDecoder().decode(fake.files.get(result.specFile));
    expect(spec).toContain(
      "- 2 frames left blank (photo missing): check these pages before printing.",
    );
  });
});

describe("an album export to PDF", () => {
  it("stages each side, has the shell build the PDF with the sides' inches, then writes the print-spec sheet", async () => {
    const { result, fake, progress } = await run(album(1), fakeExportIo(), { format: "pdf" });
    const pdf = "/home/ada/Exports/Ada & Ben/Ada & Ben-print-ready.pdf";
    expect(fake.pdfs).toEqual([
      {
        path: pdf,
        pages: [
          { widthIn: 24.5, heightIn: 8 },
          { widthIn: 12, heightIn: 8 },
          { widthIn: 12, heightIn: 8 },
        ],
      },
    ]);
    expect([...fake.files.keys()].sort()).toEqual([
      `${pdf}.side-1`,
      `${pdf}.side-2`,
      `${pdf}.side-3`,
      "/home/ada/Exports/Ada & Ben/print-spec.txt",
    ]);
    expect(result.files).toEqual([pdf, "/home/ada/Exports/Ada & Ben/print-spec.txt"]);
    expect(result.pages.map((page) => page.fileName)).toEqual([
      "PDF page 1 · Cover wrap (back · spine · front)",
      "PDF page 2 · Sheet 1 · front (page 2)",
      "PDF page 3 · Sheet 1 · back (page 3)",
    ]);
    expect(progress.at(-2)).toEqual({ current: 3, total: 3, message: "Building PDF…" });
  });
});

describe("an export that cannot go on", () => {
  it.each([
    [
      "an encoder that falls back to PNG",
      {
        encodeJpeg: async () => ({
          type: "image/png",
          bytes: new Uint8Array([0x89, 0x50, 0x4e, 0x47]),
        }),
      },
      /^The JPEG encoder failed for .* \(got image\/png\)$/,
    ],
    [
      "JPEG type on bytes that are not JPEG",
      {
        encodeJpeg: async () => ({
          type: "image/jpeg",
          bytes: new Uint8Array([0xff, 0xd8, 0x00, 0x00]),
        }),
      },
      /^The JPEG encoder failed for /,
    ],
    ["no canvas at all", { makeSurface: () => null }, /^Canvas not supported$/],
    [
      "a canvas smaller than asked for",
      { makeSurface: () => ({ canvas: { width: 0, height: 0 }, context: {} }) as never },
      /^Could not make a 7350×2400 canvas$/,
    ],
    ["the browser", { isDesktop: () => false }, /^Export is only available in the desktop app$/],
  ])("fails clearly on %s and builds no PDF", async (_, overrides, message) => {
    const fake = fakeExportIo(overrides);
    await expect(run(album(1), fake, { format: "pdf" })).rejects.toThrow(message);
    expect(fake.pdfs).toEqual([]);
    expect([...fake.files.keys()].some((path) => path.endsWith("print-spec.txt"))).toBe(false);
  });

  it("discards the staged sides of a PDF that failed half way", async () => {
    let encodes = 0;
    const fake = fakeExportIo();
    const encode = fake.io.encodeJpeg;
    fake.io.encodeJpeg = async (surface, quality) => {
      if (++encodes === 3) throw new Error("Failed to encode JPEG");
      return encode(surface, quality);
    };
    await expect(run(album(3), fake, { format: "pdf" })).rejects.toThrow("Failed to encode JPEG");
    expect(fake.discarded).toEqual(["/home/ada/Exports/Ada & Ben/Ada & Ben-print-ready.pdf"]);
    expect(fake.canvases.every((canvas) => canvas.width === 0)).toBe(true);
  });

  it("has nothing to export without spreads", async () => {
    await expect(run({ ...album(1), spreads: [] })).rejects.toThrow("No pages to export");
  });
});
