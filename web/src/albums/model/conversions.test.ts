import { findFrontCover } from "./covers";
import { defaultCrop } from "./crop";
import { storedAlbum } from "./fixtures";
import { albumDocumentFromGeneration, type GenerationInput } from "./from_server";
import { albumDocumentToServer } from "./to_server";
import { isPanoramaSpread, newFrame, visibleFrames } from "./spreads";
import type { AlbumDocument, AlbumSpread, StoredAlbumLayout } from "./types";

type StoredPhoto = Record<string, unknown>;

const input = (
  album: StoredAlbumLayout,
  photos: StoredPhoto[],
  fields: Partial<GenerationInput> = {},
): GenerationInput => ({
  sessionId: "session",
  bookingId: "booking",
  albumId: "album",
  clientName: "Ada",
  response: { album, photos },
  pickerPhotos: [],
  selectedPhotoIds: photos.map((entry) => String(entry.id)),
  preferSpreads: true,
  ...fields,
});

const load = (
  album: StoredAlbumLayout,
  photos: StoredPhoto[] = storedAlbum().photos,
  fields: Partial<GenerationInput> = {},
) => albumDocumentFromGeneration(input(album, photos, fields));

/** What the service would store, as plain data. */
const save = (document: AlbumDocument) =>
  JSON.parse(JSON.stringify(albumDocumentToServer(document)));

const pageSpreads = (document: AlbumDocument) =>
  document.spreads.filter((spread) => !spread.isCover);

describe("a stored album read and written again", () => {
  it("is identical, with covers, a panorama, a spanning hero, matted pages, layers and moved frames", () => {
    const stored = storedAlbum();
    expect(save(load(stored.album, stored.photos))).toEqual(stored);
  });

  it("is identical with a gap in inches and a spine gap", () => {
    const stored = storedAlbum();
    stored.album.spacing = 0.25 / 8;
    stored.album.spacing_in = 0.25;
    stored.album.spine_gap_in = 0.5;
    const document = load(stored.album, stored.photos);
    expect(save(document)).toEqual(stored);
    // The spanning hero's slots were laid with that gap, not the default one.
    const span = pageSpreads(document)[1];
    expect(span.frames.find((frame) => frame.slot === "l1")!.bounds!.w).not.toBeCloseTo(
      0.19 - 0.003,
      3,
    );
  });

  it("keeps the stored crop of a photo missing from the album's photos", () => {
    const stored = storedAlbum();
    const photos = stored.photos.filter((entry) => entry.id !== "moved-a");
    const saved = save(
      load(stored.album, photos, { selectedPhotoIds: photos.map((entry) => entry.id) }),
    );
    expect(saved.album.spreads[3].left.slots[0]).toEqual(stored.album.spreads![3].left!.slots[0]);
  });

  it("stays the same through a second load and save", () => {
    const stored = storedAlbum();
    const once = save(load(stored.album, stored.photos));
    expect(save(load(once.album, once.photos))).toEqual(once);
  });
});

describe("reading a stored album", () => {
  it("reads a moved frame on the right page into spread coordinates and writes it back", () => {
    const document = load(storedAlbum().album);
    const moved = pageSpreads(document)[3].frames.find((frame) => frame.photoId === "moved-c")!;
    expect(moved.bounds).toEqual({ x: 0.55, y: 0.1, w: 0.25, h: 0.5 });
    expect(save(document).album.spreads[3].right.slots[0].bounds).toEqual({
      x: 0.1,
      y: 0.1,
      w: 0.5,
      h: 0.5,
    });
  });

  it("shows a panorama of one photo through its left frame", () => {
    const panorama = pageSpreads(load(storedAlbum().album))[0];
    expect(isPanoramaSpread(panorama)).toBe(true);
    expect(visibleFrames(panorama)).toEqual([
      expect.objectContaining({ pageSide: "left", photoId: "pano" }),
    ]);
  });

  it("reads two panorama pages with different photos as two single pages", () => {
    const { album } = storedAlbum();
    album.spreads![0].right!.slots[0].photo_id = "back";
    const spread = pageSpreads(load(album))[0];
    expect([spread.leftLayout, spread.rightLayout]).toEqual([
      "single_full_bleed",
      "single_full_bleed",
    ]);
    expect(spread.frames.map((frame) => frame.photoId)).toEqual(["pano", "back"]);
  });

  it("ends with the back cover and has no front cover when the cover is left out", () => {
    const { album } = storedAlbum();
    album.options = { ...album.options, include_cover: false };
    const document = load(album);
    expect(findFrontCover(document.spreads)).toBeUndefined();
    expect(document.spreads.at(-1)).toMatchObject({ isCover: true, pageRole: "back-cover" });
  });

  it("takes the document's fields from the album", () => {
    const document = load(storedAlbum().album);
    expect(document).toMatchObject({
      title: "Ada & Ben",
      coverPhotoId: "cover",
      style: "classic",
      spineWidthIn: 0.75,
      aiBaselinePending: true,
      qualityStatus: "ready",
      albumSize: { width_in: 12, height_in: 8 },
    });
    expect(document.spreads[0]).toMatchObject({
      isCover: true,
      coverLayout: "cover_matted",
      locked: true,
      origin: "ai",
    });
  });
});

describe("stored values that cannot be trusted", () => {
  const withFirstSlot = (fields: Record<string, unknown>) => {
    const { album } = storedAlbum();
    Object.assign(album.spreads![3].left!.slots[1], fields);
    return pageSpreads(load(album))[3].frames.find((frame) => frame.slot === "right")!;
  };

  it.each([
    ["non-finite bounds", { bounds: { x: Number.NaN, y: 0, w: 0.5, h: 0.5 } }],
    ["bounds of text", { bounds: { x: "0", y: 0, w: 0.5, h: 0.5 } }],
    ["bounds without size", { bounds: { x: 0, y: 0, w: 0, h: 0.5 } }],
  ])("a slot with %s sits on its slot", (_label, fields) => {
    expect(withFirstSlot(fields).bounds).toEqual({ x: 0.2515, y: 0, w: 0.2485, h: 1 });
  });

  it("clamps a crop reaching past the photo and ignores a non-finite one", () => {
    const crop = withFirstSlot({ crop: { x: 3, y: -1, w: 9, h: 0.5 } }).crop;
    expect([crop.panX, crop.panY, crop.cropScaleX, crop.cropScaleY]).toEqual([0.5, 0.25, 1, 0.5]);
    const centred = withFirstSlot({ crop: { x: Infinity, y: 0, w: 0.5, h: 0.5 } }).crop;
    expect([centred.panX, centred.panY]).toEqual([0.5, 0.5]);
  });

  it.each([
    ["#abc", "#abc"],
    ["rgb(10, 20, 30)", "rgb(10, 20, 30)"],
    ["rgba(10,20,30,0.5)", "rgba(10,20,30,0.5)"],
    ["navy", "navy"],
    ["url(https://example.invalid/x.png)", "#FFFFFF"],
    ["red; background-image: url(x)", "#FFFFFF"],
    [42, "#FFFFFF"],
  ])("background colour %j reads as %s", (colour, expected) => {
    const { album } = storedAlbum();
    album.spreads![2].background_color = colour as string;
    expect(pageSpreads(load(album))[2].backgroundColor).toBe(expected);
  });

  it("keeps only known blend modes and opacities in range", () => {
    const { album } = storedAlbum();
    const [, top] = album.spreads![4].left!.slots[0].layers!;
    Object.assign(top, {
      blend_mode: "expression(alert(1))",
      opacity: 7,
      adjustments: { contrast: Number.NaN },
    });
    const layers = pageSpreads(load(album))[4].frames[0].layers!;
    expect(layers[1]).toMatchObject({
      blendMode: "normal",
      opacity: 1,
      adjustments: { brightness: 0, contrast: 0, saturation: 0 },
    });
  });

  it("reads an album without a size without NaN in its geometry", () => {
    const { album } = storedAlbum();
    album.album_size = undefined;
    album.spacing_in = 0.25;
    album.spine_gap_in = 0.5;
    const document = load(album);
    const numbers: number[] = [];
    JSON.stringify(
      document.spreads,
      (_key, value) => (typeof value === "number" && numbers.push(value), value),
    );
    expect(numbers.length).toBeGreaterThan(100);
    expect(numbers.every(Number.isFinite)).toBe(true);
    expect(document.albumSize).toMatchObject({ width_in: 0, height_in: 0 });
    expect(pageSpreads(document)[2].frames[0].bounds!.x).toBeCloseTo(0.04, 9);
  });

  it("writes an album without a size back without inventing sides", () => {
    const { album } = storedAlbum();
    album.album_size = undefined;
    expect(save(load(album)).album.album_size).toEqual({ preset: "custom", orientation: "square" });
  });

  it("reads a preset's sides width first", () => {
    const { album } = storedAlbum();
    album.album_size = { preset: "12x8" };
    expect(load(album).albumSize).toEqual({
      preset: "12x8",
      width_in: 12,
      height_in: 8,
      orientation: "landscape",
    });
  });
});

describe("the document's photos", () => {
  it("merges the picker's records with the answer's analysis and keeps selected photos", () => {
    const document = load(
      { spreads: [], unused_photo_ids: [] },
      [{ id: "a", storage_key: "k-a", scene: "dance", orientation: "portrait" }, { id: "gone" }],
      {
        pickerPhotos: [
          {
            photo_id: "a",
            event_id: "e1",
            event_name: "Party",
            event_sort_order: 2,
            file_name: "a.jpg",
            width: 4000,
            scene: "old",
            file_type: "raw",
            client_selected: true,
            analysis_status: "done",
          },
          {
            photo_id: "b",
            event_id: "e1",
            event_name: "Party",
            event_sort_order: 2,
            file_name: "b.jpg",
            storage_key: "k-b",
            file_type: "raw",
            client_selected: false,
            analysis_status: "ready",
          },
        ],
        selectedPhotoIds: ["a", "c"],
      },
    );
    expect(document.photos).toEqual([
      expect.objectContaining({
        photo_id: "a",
        storage_key: "k-a",
        export_storage_key: "k-a",
        scene: "dance",
        orientation: "portrait",
        width: 4000,
        file_type: "raw",
        client_selected: true,
        event_name: "Party",
      }),
      expect.objectContaining({ photo_id: "b", storage_key: "k-b" }),
      expect.objectContaining({
        photo_id: "c",
        storage_key: "",
        file_type: "selection",
        client_selected: false,
      }),
    ]);
  });
});

describe("photos that must not be lost", () => {
  it("puts a slot of an unknown name into a free slot of its page", () => {
    const { album } = storedAlbum();
    album.spreads![3].left!.slots = [
      { photo_id: "moved-a", slot: "middle", crop: { x: 0, y: 0, w: 1, h: 1 } },
    ];
    const frames = pageSpreads(load(album))[3].frames.filter((frame) => frame.pageSide === "left");
    expect(frames.map((frame) => [frame.slot, frame.photoId])).toEqual([
      ["left", "moved-a"],
      ["right", null],
    ]);
  });

  it("lists a slot that finds no free slot as unused", () => {
    const { album } = storedAlbum();
    album.spreads![2].left!.slots.push({
      photo_id: "moved-a",
      slot: "main",
      crop: { x: 0, y: 0, w: 1, h: 1 },
    });
    expect(load(album).unusedPhotoIds).toEqual(["unused-1", "moved-a"]);
  });

  it("loads the seeded draft's spreads of photo ids as empty pages, their photos unused", () => {
    const { album } = storedAlbum();
    album.spreads = [{ id: "draft-1", photo_ids: ["mat-a", "mat-b"] } as never];
    const [spread] = pageSpreads(load(album));
    expect(spread).toMatchObject({
      id: "draft-1",
      leftLayout: "single_full_bleed",
      rightLayout: "single_full_bleed",
    });
    expect(spread.frames.map((frame) => frame.photoId)).toEqual([null, null]);
    expect(load(album).unusedPhotoIds).toEqual(["unused-1", "mat-a", "mat-b"]);
  });

  it("keeps a photo placed in an added spread through save and load", () => {
    const stored = storedAlbum();
    const document = load(stored.album, stored.photos);
    // An added spread: a whole-spread layout whose frames have no page slot yet.
    const added: AlbumSpread = {
      id: "spread-added",
      layout: "2_photo",
      backgroundColor: "#FFFFFF",
      frames: [
        newFrame("unused-1", "standard", { bounds: { x: 0, y: 0, w: 0.497, h: 1 } }),
        newFrame(null),
      ],
    };
    document.spreads.splice(-1, 0, added);
    const saved = save(document);
    const reloaded = load(saved.album, saved.photos);
    const placed = reloaded.spreads
      .flatMap((spread) => spread.frames)
      .filter((frame) => frame.photoId === "unused-1");
    expect(placed).toHaveLength(1);
    expect(saved.album.spreads.at(-1)).toMatchObject({
      key: "spread-added",
      left: { slots: [{ photo_id: "unused-1" }] },
    });
  });

  it("keeps a photo whose frame lost its slot on a page-pair spread", () => {
    const stored = storedAlbum();
    const document = load(stored.album, stored.photos);
    const matted = pageSpreads(document)[2];
    matted.frames[1] = { ...matted.frames[1], slot: undefined };
    expect(save(document).album.spreads[2].right.slots).toEqual([
      expect.objectContaining({ photo_id: "mat-b", slot: "main" }),
    ]);
  });

  it("keeps all five photos of an older spread of five free frames", () => {
    const stored = storedAlbum();
    const document = load(stored.album, stored.photos);
    const ids = ["span-l1", "span-l2", "span-l3", "span-r1", "span-r2"];
    const legacy: AlbumSpread = {
      id: "spread-free",
      layout: "custom",
      frames: ids.map((id, i) =>
        newFrame(id, "standard", {
          bounds: { x: [0.02, 0.2, 0.3, 0.55, 0.75][i], y: 0.1, w: 0.15, h: 0.3 },
        }),
      ),
    };
    document.spreads.splice(-1, 0, legacy);
    const saved = save(document).album.spreads.at(-1);
    const savedIds = [...saved.left.slots, ...saved.right.slots].map(
      (entry: { photo_id: string }) => entry.photo_id,
    );
    expect(savedIds.sort()).toEqual([...ids].sort());
  });

  it("keeps the second photo of a pair in an older album laid on pages, as unused", () => {
    const album: StoredAlbumLayout = {
      title: "Old",
      sections: [{ title: "Day", photo_ids: ["a", "b"] }],
      unused_photo_ids: [],
    };
    const document = load(album, [], { preferSpreads: false, selectedPhotoIds: ["a", "b"] });
    expect(pageSpreads(document)[0]).toMatchObject({
      layout: "1_photo",
      frames: [{ photoId: "a" }],
    });
    expect(document.unusedPhotoIds).toEqual(["b"]);
  });
});

describe("older albums in sections", () => {
  it("cuts sections of 6 and 1 photos into 4_photo, 2_photo and full_bleed spreads", () => {
    const album: StoredAlbumLayout = {
      cover_photo_id: "c",
      sections: [
        { title: "Ceremony", photo_ids: ["a", "b", "c", "d", "e", "f"] },
        { title: "Party", photo_ids: ["g"] },
      ],
    };
    const document = load(album, []);
    expect(document.spreads.map((spread) => [spread.title, spread.layout])).toEqual([
      ["Cover", "full_bleed"],
      ["Ceremony", "4_photo"],
      ["Ceremony", "2_photo"],
      ["Party", "full_bleed"],
    ]);
  });

  it("lays the photo order when no section gives a spread", () => {
    const album: StoredAlbumLayout = { sections: [], photo_order: ["a", "b", "c"] };
    expect(pageSpreads(load(album, []))).toEqual([expect.objectContaining({ layout: "3_photo" })]);
  });

  it("saves an older album's spreads on page templates without losing photos", () => {
    const album: StoredAlbumLayout = {
      sections: [{ title: "Day", photo_ids: ["a", "b", "c", "d", "e", "f", "g"] }],
    };
    const photos = ["a", "b", "c", "d", "e", "f", "g"].map((id) => ({
      id,
      storage_key: id,
      export_storage_key: id,
    }));
    const saved = save(load(album, photos));
    const placed = saved.album.spreads.flatMap(
      (spread: {
        left: { slots: { photo_id: string }[] };
        right: { slots: { photo_id: string }[] };
      }) => [...spread.left.slots, ...spread.right.slots].map((entry) => entry.photo_id),
    );
    expect(placed.sort()).toEqual(["a", "b", "c", "d", "e", "f", "g"]);
    expect(saved.album.spreads[0]).toMatchObject({
      left: { layout: "collage_2_vertical" },
      right: { layout: "collage_2_vertical" },
    });
  });
});

describe("writing a document", () => {
  const document = () => load(storedAlbum().album);

  it("numbers page spreads past an empty one", () => {
    const edited = document();
    const pages = pageSpreads(edited);
    pages[1].frames = pages[1].frames.map((frame) => ({
      ...frame,
      photoId: null,
      layers: undefined,
    }));
    const spreads = save(edited).album.spreads;
    expect(
      spreads.map((spread: { spread_index: number; page_numbers: number[] }) => [
        spread.spread_index,
        spread.page_numbers,
      ]),
    ).toEqual([
      [0, [2, 3]],
      [2, [6, 7]],
      [3, [8, 9]],
      [4, [10, 11]],
    ]);
  });

  it.each([
    ["#FFFFFF", undefined],
    ["#ffffff", undefined],
    ["#fafafa", "#fafafa"],
  ])("writes a background of %s as %s", (colour, expected) => {
    const edited = document();
    pageSpreads(edited)[0].backgroundColor = colour;
    expect(save(edited).album.spreads[0].background_color).toBe(expected);
  });

  it.each([
    ["within 0.0005 of its slot", 0.0004, undefined],
    ["0.001 off its slot", 0.001, { x: 0.002, y: 0, w: 0.497, h: 1 }],
  ])("writes a frame %s with bounds %j", (_label, shift, expected) => {
    const edited = document();
    const frame = pageSpreads(edited)[3].frames[0];
    frame.bounds = { ...frame.bounds!, x: frame.bounds!.x + shift };
    expect(save(edited).album.spreads[3].left.slots[0].bounds).toEqual(expected);
  });

  it("writes no layers for one plain layer and both of two", () => {
    const edited = document();
    const spread = pageSpreads(edited)[4];
    expect(save(edited).album.spreads[4].left.slots[0].layers).toHaveLength(2);
    spread.frames[0] = { ...spread.frames[0], layers: spread.frames[0].layers!.slice(0, 1) };
    expect(save(edited).album.spreads[4].left.slots[0]).not.toHaveProperty("layers");
  });

  it("writes a cover without a frame photo with the document's cover photo", () => {
    const edited = document();
    edited.spreads[0].frames = [
      newFrame(null, "hero", { slot: "main", pageSide: "cover", crop: defaultCrop() }),
    ];
    expect(save(edited).album).toMatchObject({
      cover: { photo_id: "cover" },
      cover_photo_id: "cover",
    });
    expect(save(edited).album.cover).not.toHaveProperty("crop");
  });
});
