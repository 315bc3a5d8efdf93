// An album's source photos and their analysis: listing (each list is also one poll of the
// analysis under way), download addresses, analysis requests and status, and the automatic
// choice of photos for the album.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import {
  albumOf,
  albumPath,
  fileTypeOf,
  idList,
  pollAnalysis,
  sourceFiles,
  sourcePhotos,
  startAnalysis,
} from "./album_records.ts";
import { bodyOf, fail, queryInt, signedStorageUrl } from "./store.ts";

const DOWNLOAD_BATCH = 100;
/** Photos the automatic choice takes per page when no count is asked for. */
const PICKS_PER_PAGE = 3;

const isDone = (photo: ServiceRecord) =>
  photo.analysis_status === "ready" || photo.analysis_status === "skipped";

function getPhotos(ctx: RouteContext): RouteAnswer {
  const [, album] = albumOf(ctx, false);
  pollAnalysis(ctx.state, album);
  return [200, { photos: sourcePhotos(ctx.state, album, fileTypeOf(ctx)) }];
}

function postDownloadUrls(ctx: RouteContext): RouteAnswer {
  const [booking, album] = albumOf(ctx, false);
  const body = bodyOf(ctx);
  const keys = idList(body.storage_keys);
  const ids = idList(body.photo_ids);
  if (keys.length > DOWNLOAD_BATCH || ids.length > DOWNLOAD_BATCH) {
    fail(400, `At most ${DOWNLOAD_BATCH} keys per request`);
  }
  const prefix = `bookings/${String(booking._id)}/`;
  // A photo asked for by id is sent as its edited copy when there is one: albums print those.
  const photos = sourcePhotos(ctx.state, album, "all").sort(
    (a, b) => Number(b.file_type === "edited") - Number(a.file_type === "edited"),
  );
  const urls: ServiceRecord[] = [];
  const rejected: string[] = [];
  for (const key of keys) {
    if (key.startsWith(prefix)) {
      urls.push({ storage_key: key, presigned_url: signedStorageUrl(ctx, key, "get") });
    } else rejected.push(key);
  }
  for (const id of ids) {
    const photo = photos.find((p) => p.photo_id === id);
    if (photo) {
      const key = String(photo.storage_key);
      urls.push({
        photo_id: id,
        storage_key: key,
        presigned_url: signedStorageUrl(ctx, key, "get"),
      });
    } else rejected.push(id);
  }
  return [
    200,
    { booking_id: booking._id, urls, ...(rejected.length ? { rejected_keys: rejected } : {}) },
  ];
}

function getAnalysisStatus(ctx: RouteContext): RouteAnswer {
  const [, album] = albumOf(ctx, false);
  pollAnalysis(ctx.state, album);
  const wanted = new Set((ctx.query.get("selected_photo_ids") ?? "").split(",").filter(Boolean));
  const photos = sourcePhotos(ctx.state, album, fileTypeOf(ctx, "all")).filter(
    (p) => wanted.size === 0 || wanted.has(String(p.photo_id)),
  );
  const total = new Set(photos.map((p) => p.photo_id)).size;
  const count = (test: (p: ServiceRecord) => boolean) =>
    new Set(photos.filter(test).map((p) => p.photo_id)).size;
  const ready = count(isDone);
  const failed = count((p) => p.analysis_status === "failed");
  // Photos never sent to analysis are not waited for: they would keep the status open forever.
  const notAnalyzed = count((p) => p.analysis_status === undefined);
  const pending = total - ready - failed - notAnalyzed;
  return [
    200,
    {
      total,
      ready,
      failed,
      pending,
      not_analyzed: notAnalyzed,
      complete: pending === 0,
      progress_ratio: total === 0 ? 1 : Math.round(((ready + failed) / total) * 1000) / 1000,
    },
  ];
}

function postAnalyze(ctx: RouteContext): RouteAnswer {
  const [, album] = albumOf(ctx);
  const body = bodyOf(ctx);
  const wanted = new Set(idList(body.selected_photo_ids));
  const reanalyze = body.reanalyze === true;
  const files = sourceFiles(ctx.state, album).filter((f) => wanted.has(String(f.file_id)));
  return [202, { queued: startAnalysis(album, files, reanalyze), reanalyze }];
}

/** The best photo of each similar group, album-worthy and analysed, best scores first. */
function candidates(photos: ServiceRecord[]): ServiceRecord[] {
  return photos
    .filter(isDone)
    .filter((p) => p.album_worthy !== false)
    .filter((p) => !p.duplicate_cluster_id || p.duplicate_cluster_best === true)
    .sort((a, b) => Number(b.emotion_score ?? 0) - Number(a.emotion_score ?? 0));
}

function getAutoSelect(ctx: RouteContext): RouteAnswer {
  const [, album] = albumOf(ctx, false);
  const edited = sourcePhotos(ctx.state, album, "edited");
  const photos = edited.length > 0 ? edited : sourcePhotos(ctx.state, album, "proofs");
  const maxPages = queryInt(ctx.query, "max_pages", Number(album.max_pages));
  const asked = queryInt(ctx.query, "photo_count", 0);
  const pool = candidates(photos);
  const count = Math.min(pool.length, asked > 0 ? asked : maxPages * PICKS_PER_PAGE);
  const picked = new Set(pool.slice(0, count).map((p) => p.photo_id));
  const chosen = photos.filter((p) => picked.has(p.photo_id));
  const scenes: Record<string, number> = {};
  for (const photo of chosen) {
    const scene = String(photo.scene ?? "other");
    scenes[scene] = (scenes[scene] ?? 0) + 1;
  }
  const pending = photos.filter((p) => p.analysis_status === "pending").length;
  const photoIds = chosen.map((p) => String(p.photo_id));
  return [
    200,
    {
      photo_ids: photoIds,
      recommended_photo_ids: photoIds,
      selection_count: photoIds.length,
      scene_breakdown: scenes,
      groups: Object.entries(scenes).map(([scene]) => ({
        key: scene,
        label: scene.replace(/_/g, " "),
        photo_ids: chosen.filter((p) => p.scene === scene).map((p) => p.photo_id),
      })),
      warnings:
        pending > 0
          ? [
              `Analysis still in progress for ${pending} photo${pending === 1 ? "" : "s"} — the picks may change once it finishes.`,
            ]
          : [],
      max_pages: maxPages,
      photo_count: photoIds.length,
      refreshed: ctx.query.get("refresh") === "true",
    },
  ];
}

export const albumPhotoRoutes: RouteFamily = (router) => {
  router.get(`${albumPath}/photos`, getPhotos);
  router.post(`${albumPath}/download-urls`, postDownloadUrls);
  router.get(`${albumPath}/auto-select`, getAutoSelect);
  router.get(`${albumPath}/analysis-status`, getAnalysisStatus);
  router.post(`${albumPath}/analyze`, postAnalyze);
};
