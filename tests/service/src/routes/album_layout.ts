// A laid-out album in the spreads format, built from the chosen photos in capture order: both
// covers, an opening panorama, a split panorama, a hero spanning the gutter and a matted page,
// then pages filled as densely as the page budget needs. Photos beyond the budget stay unused.
import type { ServiceRecord } from "../state.ts";

/** Page fractions (w, h) of each slot of the templates used here; gaps are left out. */
const SLOT_SHAPES: Record<string, Record<string, [number, number]>> = {
  cover_full_bleed: { main: [1, 1] },
  cover_matted: { main: [0.84, 0.84] },
  single_full_bleed: { main: [1, 1] },
  single_matted: { main: [0.84, 0.84] },
  panorama_spread: { main: [2, 1] },
  collage_2_vertical: { top: [1, 0.5], bottom: [1, 0.5] },
  collage_2_horizontal: { left: [0.5, 1], right: [0.5, 1] },
  portrait_diptych: { left_portrait: [0.5, 1], right_portrait: [0.5, 1] },
  portrait_triptych: { left: [1 / 3, 1], center: [1 / 3, 1], right: [1 / 3, 1] },
  collage_1_over_2: { top: [1, 0.5], bottom_left: [0.5, 0.5], bottom_right: [0.5, 0.5] },
  collage_4_grid: {
    top_left: [0.5, 0.5],
    top_right: [0.5, 0.5],
    bottom_left: [0.5, 0.5],
    bottom_right: [0.5, 0.5],
  },
  span_2_2_left: { hero: [0.96, 1], l1: [0.4, 0.5], l2: [0.4, 0.5] },
  span_2_2_right: { r1: [0.64, 0.5], r2: [0.64, 0.5] },
};

export const MAX_PHOTOS_PER_PAGE = 4;
const PORTRAIT_SLOT_LIMIT = 1.2;

type Photo = ServiceRecord;
interface Page {
  layout: string;
  slots: ServiceRecord[];
}

export interface LayoutInput {
  photos: Photo[];
  maxPages: number;
  albumSize: ServiceRecord;
  options: ServiceRecord;
  title: string;
  generatedAt: string;
}

const idOf = (photo: Photo) => String(photo.photo_id);
const aspectOf = (photo: Photo) => Number(photo.width ?? 3) / Number(photo.height ?? 2);
const isPortrait = (photo: Photo) => aspectOf(photo) < 0.95;
const isLandscape = (photo: Photo) => aspectOf(photo) > 1.05;
const round = (n: number) => Math.round(n * 10000) / 10000;

/** The part of the photo a slot of this shape shows, centred on the first face when known. */
export function cropFor(photo: Photo, slotAspect: number): ServiceRecord {
  const aspect = aspectOf(photo);
  const face = photo.primary_face_box as { x: number; y: number; w: number; h: number } | null;
  const centreX = face ? face.x + face.w / 2 : 0.5;
  const centreY = face ? face.y + face.h / 2 : 0.5;
  const clamp = (start: number, size: number) => Math.min(Math.max(start, 0), 1 - size);
  if (aspect > slotAspect) {
    const w = slotAspect / aspect;
    return { x: round(clamp(centreX - w / 2, w)), y: 0, w: round(w), h: 1 };
  }
  const h = aspect / slotAspect;
  return { x: 0, y: round(clamp(centreY - h / 2, h)), w: 1, h: round(h) };
}

function sigOf(text: string): string {
  let hash = 2166136261;
  for (const c of text) hash = Math.imul(hash ^ c.charCodeAt(0), 16777619);
  return `sig-${(hash >>> 0).toString(16)}`;
}

class AlbumBuilder {
  readonly warnings: string[] = [];
  private readonly pageAspect: number;

  constructor(albumSize: ServiceRecord) {
    const width = Number(albumSize.width_in) || 12;
    const height = Number(albumSize.height_in) || 12;
    this.pageAspect = width / height;
  }

  slot(photo: Photo, layout: string, slot: string, where: string): ServiceRecord {
    const [w, h] = SLOT_SHAPES[layout][slot];
    const slotAspect = (w / h) * this.pageAspect;
    if (isPortrait(photo) && slotAspect > PORTRAIT_SLOT_LIMIT) {
      this.warnings.push(
        `Portrait photo ${String(photo.file_name ?? idOf(photo))} is cropped to fit a wide frame on ${where}.`,
      );
    }
    return { photo_id: idOf(photo), slot, crop: cropFor(photo, slotAspect) };
  }

  page(layout: string, photos: Photo[], where: string): Page {
    const names = Object.keys(SLOT_SHAPES[layout]);
    return {
      layout,
      slots: photos.map((photo, i) => this.slot(photo, layout, names[i], where)),
    };
  }

  cover(layout: string, photo: Photo | undefined, extra: ServiceRecord): ServiceRecord {
    return {
      layout,
      photo_id: photo ? idOf(photo) : "",
      ...(photo ? { crop: this.slot(photo, layout, "main", "the cover").crop } : {}),
      ai_sig: sigOf(`${layout}:${photo ? idOf(photo) : ""}`),
      ...extra,
    };
  }

  /** A page of the next photos, as many as `count`, in the template that suits them. */
  fillPage(queue: Photo[], count: number, where: string): Page {
    const take = queue.splice(0, Math.min(count, MAX_PHOTOS_PER_PAGE, queue.length));
    if (take.length === 0) return { layout: "single_full_bleed", slots: [] };
    if (take.length === 1) return this.page("single_full_bleed", take, where);
    if (take.length === 2) {
      if (take.every(isLandscape)) return this.page("collage_2_vertical", take, where);
      if (take.every(isPortrait)) return this.page("portrait_diptych", take, where);
      return this.page("collage_2_horizontal", take, where);
    }
    if (take.length === 3) {
      if (take.every(isPortrait)) return this.page("portrait_triptych", take, where);
      // The widest photo takes the full-width top.
      const top = take.reduce((a, b) => (aspectOf(b) > aspectOf(a) ? b : a));
      return this.page("collage_1_over_2", [top, ...take.filter((p) => p !== top)], where);
    }
    return this.page("collage_4_grid", take, where);
  }
}

/** Takes the first photo that passes the test out of the queue (or the first one). */
function takeFirst(queue: Photo[], test: (p: Photo) => boolean): Photo {
  const at = Math.max(0, queue.findIndex(test));
  return queue.splice(at, 1)[0];
}

const sectionOf = (photo: Photo | undefined) =>
  photo && typeof photo.scene === "string"
    ? photo.scene.replace(/_/g, " ").replace(/^./, (c) => c.toUpperCase())
    : null;

export function buildAlbumLayout(input: LayoutInput): { album: ServiceRecord; warnings: string[] } {
  const builder = new AlbumBuilder(input.albumSize);
  const ordered = [...input.photos].sort(
    (a, b) =>
      String(a.captured_at ?? "").localeCompare(String(b.captured_at ?? "")) ||
      Number(a.sequence ?? 0) - Number(b.sequence ?? 0),
  );
  const byScore = [...ordered].sort(
    (a, b) => Number(b.emotion_score ?? 0) - Number(a.emotion_score ?? 0),
  );
  const coverPhoto = byScore.find((p) => !isPortrait(p)) ?? byScore[0];
  const backPhoto = byScore.find((p) => p !== coverPhoto);
  const rest = ordered.filter((p) => p !== coverPhoto && p !== backPhoto);
  // Two photos or fewer would leave the pages empty: they go inside as well as on the covers.
  const queue = rest.length > 0 ? rest : [...ordered];
  const maxSpreads = Math.max(1, Math.floor(input.maxPages / 2));
  const spreads: ServiceRecord[] = [];

  const addSpread = (left: Page, right: Page, first: Photo | undefined) => {
    const i = spreads.length;
    spreads.push({
      key: `ai-spread-${i + 1}`,
      ai_sig: sigOf(JSON.stringify([left, right])),
      spread_index: i,
      page_numbers: [2 * i + 2, 2 * i + 3],
      section: sectionOf(first),
      left,
      right,
    });
  };
  const where = () => `spread ${spreads.length + 1}`;

  // The opening spreads show what the album can do, while there are photos for them.
  if (queue.length >= 1 && spreads.length < maxSpreads) {
    const photo = takeFirst(queue, isLandscape);
    const page = builder.page("panorama_spread", [photo], where());
    addSpread(page, structuredClone(page), photo);
  }
  if (queue.length >= 2 && spreads.length < maxSpreads) {
    const a = takeFirst(queue, isLandscape);
    const b = takeFirst(queue, isLandscape);
    addSpread(
      builder.page("panorama_spread", [a], where()),
      builder.page("panorama_spread", [b], where()),
      a,
    );
  }
  if (queue.length >= 5 && spreads.length < maxSpreads) {
    const hero = takeFirst(queue, isLandscape);
    const left = builder.page("span_2_2_left", [hero, ...queue.splice(0, 2)], where());
    addSpread(left, builder.page("span_2_2_right", queue.splice(0, 2), where()), hero);
  }
  if (queue.length >= 2 && spreads.length < maxSpreads) {
    const first = queue[0];
    const left = builder.page("single_matted", queue.splice(0, 1), where());
    addSpread(left, builder.fillPage(queue, 2, where()), first);
  }
  // The rest: each page takes its share of what is left, up to four photos.
  while (queue.length > 0 && spreads.length < maxSpreads) {
    const pagesLeft = (maxSpreads - spreads.length) * 2;
    const perPage = Math.max(1, Math.ceil(queue.length / pagesLeft));
    const first = queue[0];
    const left = builder.fillPage(queue, perPage, where());
    const right = builder.fillPage(queue, perPage, where());
    addSpread(left, right, first);
  }

  const album: ServiceRecord = {
    title: input.title,
    album_size: input.albumSize,
    options: input.options,
    page_budget: {
      max_pages: input.maxPages,
      pages: spreads.length * 2,
      spreads: spreads.length,
      photos_per_page_max: MAX_PHOTOS_PER_PAGE,
    },
    generated_at: input.generatedAt,
    quality_status: "pending",
    unused_photo_ids: queue.map(idOf),
    spine_width_in: 0.5,
    cover_overhang_in: 0,
    cover: builder.cover("cover_full_bleed", coverPhoto, {}),
    cover_photo_id: coverPhoto ? idOf(coverPhoto) : "",
    back_cover: builder.cover("cover_matted", backPhoto, { background_color: "#E8E2D9" }),
    spreads,
  };
  return { album, warnings: builder.warnings };
}

/** Every photo id the layout places: covers, page slots and their layers. */
export function placedPhotoIds(album: ServiceRecord): string[] {
  const ids = new Set<string>();
  const addSlot = (slot: ServiceRecord | undefined) => {
    if (!slot) return;
    if (typeof slot.photo_id === "string" && slot.photo_id) ids.add(slot.photo_id);
    for (const layer of (slot.layers as ServiceRecord[] | undefined) ?? []) addSlot(layer);
  };
  addSlot(album.cover as ServiceRecord | undefined);
  addSlot(album.back_cover as ServiceRecord | undefined);
  for (const spread of (album.spreads as ServiceRecord[] | undefined) ?? []) {
    for (const side of ["left", "right"]) {
      const page = spread[side] as ServiceRecord | undefined;
      for (const slot of (page?.slots as ServiceRecord[] | undefined) ?? []) addSlot(slot);
    }
  }
  return [...ids];
}
