// Saved versions of an album, each counted from its own layout: spreads and placed photos in
// the spreads format, and the older sections and photo-order forms as they would be laid out.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { placedPhotoIds } from "./album_layout.ts";
import { albumOf, albumPath, idList } from "./album_records.ts";
import { bodyOf, fail, findIn, newId, nowIso, text } from "./store.ts";

/** Older albums put their photos four to a spread. */
const LEGACY_PHOTOS_PER_SPREAD = 4;

const versions = (album: ServiceRecord) => (album.versions ??= []) as ServiceRecord[];

const summaryOf = (v: ServiceRecord) => {
  const { album: _album, ...rest } = v;
  void _album;
  return rest;
};

/** How many spreads and photos the layout holds, and its cover photo. */
export function layoutCounts(layout: ServiceRecord): {
  spread_count: number;
  photo_count: number;
  cover_photo_id: string | null;
} {
  const cover = layout.cover as ServiceRecord | null | undefined;
  const coverId = text(cover?.photo_id) ?? text(layout.cover_photo_id) ?? null;
  const spreads = Array.isArray(layout.spreads) ? layout.spreads : [];
  const sections = Array.isArray(layout.sections) ? (layout.sections as ServiceRecord[]) : [];
  if (spreads.length > 0 || sections.length === 0) {
    const order = idList(layout.photo_order);
    if (spreads.length === 0 && order.length > 0) {
      return {
        spread_count: Math.ceil(order.length / LEGACY_PHOTOS_PER_SPREAD),
        photo_count: new Set([...order, ...(coverId ? [coverId] : [])]).size,
        cover_photo_id: coverId,
      };
    }
    return {
      spread_count: spreads.length,
      photo_count: placedPhotoIds(layout).length,
      cover_photo_id: coverId,
    };
  }
  const ids = sections.flatMap((s) => idList(s.photo_ids));
  return {
    spread_count: sections.reduce(
      (sum, s) => sum + Math.ceil(idList(s.photo_ids).length / LEGACY_PHOTOS_PER_SPREAD),
      0,
    ),
    photo_count: new Set([...ids, ...(coverId ? [coverId] : [])]).size,
    cover_photo_id: coverId,
  };
}

function getVersions(ctx: RouteContext): RouteAnswer {
  return [200, { versions: versions(albumOf(ctx, false)[1]).map(summaryOf) }];
}

function postVersion(ctx: RouteContext): RouteAnswer {
  const [, album] = albumOf(ctx);
  const body = bodyOf(ctx);
  const layout = body.album as ServiceRecord | undefined;
  if (!layout || typeof layout !== "object" || Array.isArray(layout))
    fail(400, "album is required");
  const version = {
    ...body,
    version_id: newId("version"),
    // Without a label the page names the version after its reason.
    label: text(body.label) ?? null,
    reason: text(body.reason) ?? "manual",
    created_at: nowIso(ctx.state),
    ...layoutCounts(layout),
    album: layout,
  };
  versions(album).push(version);
  return [201, { version: summaryOf(version) }];
}

function getVersion(ctx: RouteContext): RouteAnswer {
  const [, album] = albumOf(ctx, false);
  const found = findIn(
    versions(album).map((v) => ({ ...v, id: v.version_id })),
    ctx.params.versionId,
    "Version",
  );
  return [200, { version: found }];
}

export const albumVersionRoutes: RouteFamily = (router) => {
  router.get(`${albumPath}/versions`, getVersions);
  router.post(`${albumPath}/versions`, postVersion);
  router.get(`${albumPath}/versions/:versionId`, getVersion);
};
