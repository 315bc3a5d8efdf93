// A small album for the editor's tests and bench: a front cover, page spreads, a back cover.
import { framesForPageTemplate } from "../layout";
import {
  defaultCrop,
  pageTemplateForCount,
  type AlbumDocument,
  type AlbumPhoto,
  type AlbumSpread,
} from "../model";

export const editorPhoto = (id: string, index: number): AlbumPhoto => ({
  photo_id: id,
  event_id: "e1",
  event_name: "Wedding",
  event_sort_order: 0,
  file_name: `${id}.jpg`,
  file_type: "image/jpeg",
  aspect_ratio: index % 3 === 0 ? 2 / 3 : 1.5,
  captured_at: new Date(Date.UTC(2026, 5, 6, 12, 0, index)).toISOString(),
  client_selected: true,
  analysis_status: "done",
  scene: index % 4 < 2 ? "ceremony" : "party",
});

export function editorDocument(pageSpreads = 3, photosPerPage = 1): AlbumDocument {
  const perSpread = 2 * photosPerPage;
  const photos = Array.from({ length: pageSpreads * perSpread + 4 }, (_, i) =>
    editorPhoto(`p${i}`, i),
  );
  const byId = new Map(photos.map((photo) => [photo.photo_id, photo]));
  const template = photosPerPage === 1 ? "single_full_bleed" : pageTemplateForCount(photosPerPage);
  const pages: AlbumSpread[] = Array.from({ length: pageSpreads }, (_, s) => {
    const ids = photos.slice(s * perSpread, (s + 1) * perSpread).map((photo) => photo.photo_id);
    return {
      id: `s${s + 1}`,
      layout: "custom",
      leftLayout: template,
      rightLayout: template,
      origin: "ai",
      frames: [
        ...framesForPageTemplate("left", template, ids.slice(0, photosPerPage), byId, 0.006),
        ...framesForPageTemplate("right", template, ids.slice(photosPerPage), byId, 0.006),
      ],
    };
  });
  const cover = (id: string, back: boolean): AlbumSpread => ({
    id,
    isCover: true,
    ...(back ? { pageRole: "back-cover" as const } : {}),
    coverPageCoords: true,
    coverLayout: "cover_full_bleed",
    layout: "custom",
    frames: [
      {
        id: `${id}-frame`,
        photoId: back ? null : photos[photos.length - 1].photo_id,
        crop: defaultCrop(),
        role: "hero",
        slot: "main",
        pageSide: "cover",
        bounds: { x: 0, y: 0, w: 1, h: 1 },
      },
    ],
  });
  const placed = pages.flatMap((spread) => spread.frames.map((frame) => frame.photoId!));
  return {
    sessionId: "session-1",
    bookingId: "booking-1",
    albumId: "album-1",
    clientName: "Ada",
    title: "Ada — Album",
    coverPhotoId: "",
    albumSize: { preset: "12x12", width_in: 12, height_in: 12, orientation: "square" },
    options: {},
    pageBudget: { max_pages: 20 },
    spreads: [cover("front", false), ...pages, cover("back", true)],
    photos,
    unusedPhotoIds: [],
    selectedPhotoIds: [...placed, photos[photos.length - 1].photo_id],
    style: "classic",
  };
}
