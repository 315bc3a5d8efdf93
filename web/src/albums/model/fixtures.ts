// Stored albums for the conversion tests and the bench: every feature the format carries.
import type {
  StoredAlbumLayout,
  AlbumLayoutPhoto,
  AlbumLayoutSlot,
  AlbumLayoutSpread,
} from "./types";

export const photo = (id: string, fields: Partial<AlbumLayoutPhoto> = {}): AlbumLayoutPhoto => ({
  id,
  storage_key: `albums/${id}.jpg`,
  export_storage_key: `albums/${id}-print.jpg`,
  file_name: `${id}.jpg`,
  orientation: "landscape",
  aspect_ratio: 1.5,
  ...fields,
});

const slot = (
  photo_id: string,
  name: string,
  fields: Partial<AlbumLayoutSlot> = {},
): AlbumLayoutSlot => ({
  photo_id,
  slot: name,
  crop: { x: 0.125, y: 0, w: 0.75, h: 1 },
  ...fields,
});

const spread = (index: number, fields: Partial<AlbumLayoutSpread>): AlbumLayoutSpread => ({
  key: `spread-${index}`,
  spread_index: index,
  page_numbers: [2 * index + 2, 2 * index + 3],
  left: { layout: "single_full_bleed", slots: [] },
  right: { layout: "single_full_bleed", slots: [] },
  ...fields,
});

/** One album with covers, a panorama, a spanning hero, matted pages, layers and moved frames. */
export function storedAlbum(): { album: StoredAlbumLayout; photos: AlbumLayoutPhoto[] } {
  const photos = [
    photo("cover", { scene: "portrait", emotion_score: 80, hero: true, brightness: 0.4 }),
    photo("back"),
    photo("pano", { aspect_ratio: 3, shot_type: "wide" }),
    ...["h", "l1", "l2", "l3", "r1", "r2", "r3", "r4"].map((id) => photo(`span-${id}`)),
    photo("mat-a", { orientation: "portrait", aspect_ratio: 0.667 }),
    photo("mat-b", { is_black_and_white: true }),
    photo("moved-a"),
    photo("moved-b"),
    photo("moved-c"),
    photo("layer-base"),
    photo("layer-top"),
    photo("unused-1"),
  ];
  const album: StoredAlbumLayout = {
    title: "Ada & Ben",
    album_size: { preset: "12x8", width_in: 12, height_in: 8, orientation: "landscape" },
    options: { prefer_spreads: true, include_cover: true, style: "classic" },
    page_budget: { max_pages: 30 },
    generated_at: "2026-05-02T10:00:00.000Z",
    quality_status: "ready",
    unused_photo_ids: ["unused-1"],
    spacing: 0.006,
    cover_overhang_in: 0,
    spine_width_in: 0.75,
    cover: {
      layout: "cover_matted",
      photo_id: "cover",
      crop: { x: 0.2, y: 0.1, w: 0.5, h: 0.8 },
      background_color: "#1A2B3C",
      locked: true,
      ai_sig: "sig-cover",
      layers: [
        {
          photo_id: "cover",
          crop: { x: 0.2, y: 0.1, w: 0.5, h: 0.8 },
          blend_mode: "normal",
          opacity: 1,
          visible: true,
          adjustments: { brightness: 10, contrast: 0, saturation: 0 },
        },
      ],
    },
    cover_photo_id: "cover",
    back_cover: {
      layout: "cover_full_bleed",
      photo_id: "back",
      crop: { x: 0, y: 0, w: 1, h: 1 },
      background_color: "#E8E2D9",
    },
    spreads: [
      spread(0, {
        section: "Getting ready",
        ai_sig: "sig-0",
        left: {
          layout: "panorama_spread",
          slots: [slot("pano", "main", { crop: { x: 0, y: 0.2, w: 1, h: 0.6 } })],
        },
        right: {
          layout: "panorama_spread",
          slots: [slot("pano", "main", { crop: { x: 0, y: 0.2, w: 1, h: 0.6 } })],
        },
      }),
      spread(1, {
        locked: true,
        left: {
          layout: "span_3_4_left",
          slots: ["h", "l1", "l2", "l3"].map((id) => slot(`span-${id}`, id === "h" ? "hero" : id)),
        },
        right: {
          layout: "span_3_4_right",
          slots: ["r1", "r2", "r3", "r4"].map((id) => slot(`span-${id}`, id)),
        },
      }),
      spread(2, {
        background_color: "#000000",
        left: {
          layout: "single_matted",
          slots: [slot("mat-a", "main", { crop: { x: 0, y: 0, w: 1, h: 1 } })],
        },
        right: { layout: "single_matted", slots: [slot("mat-b", "main")] },
      }),
      spread(3, {
        left: {
          layout: "collage_2_horizontal",
          slots: [
            slot("moved-a", "left"),
            slot("moved-b", "right", { bounds: { x: 0.6, y: 0.1, w: 0.35, h: 0.5 } }),
          ],
        },
        right: {
          layout: "single_full_bleed",
          slots: [slot("moved-c", "main", { bounds: { x: 0.1, y: 0.1, w: 0.5, h: 0.5 } })],
        },
      }),
      spread(4, {
        left: {
          layout: "single_full_bleed",
          slots: [
            slot("layer-base", "main", {
              crop: { x: 0.1, y: 0.2, w: 0.5, h: 0.5 },
              layers: [
                {
                  photo_id: "layer-base",
                  crop: { x: 0.1, y: 0.2, w: 0.5, h: 0.5 },
                  blend_mode: "normal",
                  opacity: 1,
                  visible: true,
                  adjustments: { brightness: 0, contrast: 0, saturation: 0 },
                },
                {
                  photo_id: "layer-top",
                  crop: { x: 0, y: 0, w: 1, h: 1 },
                  blend_mode: "multiply",
                  opacity: 0.5,
                  visible: true,
                  adjustments: { brightness: 0, contrast: 20, saturation: -30 },
                  mask: {
                    kind: "radial",
                    inset: 0.2,
                    feather: 0.1,
                    shape: "rect-rounded",
                    inverted: false,
                  },
                },
              ],
            }),
          ],
        },
      }),
    ],
  };
  return { album, photos };
}

/** A long album: `spreads` page spreads of five photos each, on two collages. */
export function longStoredAlbum(spreads: number): {
  album: StoredAlbumLayout;
  photos: AlbumLayoutPhoto[];
} {
  const photos: AlbumLayoutPhoto[] = [];
  const stored = Array.from({ length: spreads }, (_, index) => {
    const ids = Array.from({ length: 5 }, (_, i) => `p${index * 5 + i}`);
    photos.push(...ids.map((id) => photo(id)));
    return spread(index, {
      left: { layout: "collage_2_vertical", slots: [slot(ids[0], "top"), slot(ids[1], "bottom")] },
      right: {
        layout: "collage_3_row",
        slots: [slot(ids[2], "left"), slot(ids[3], "center"), slot(ids[4], "right")],
      },
    });
  });
  const { album } = storedAlbum();
  return {
    album: {
      ...album,
      cover: { layout: "cover_full_bleed", photo_id: "p0" },
      cover_photo_id: "p0",
      back_cover: undefined,
      spreads: stored,
      unused_photo_ids: [],
    },
    photos,
  };
}
