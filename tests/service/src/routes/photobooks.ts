// Photobooks of a booking: the saved album, its source photos and analysis, layout jobs,
// itinerary, versions, music, publishing and the client's proofing.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";
import { bookingEvents, clientOf, ownBooking, visibleBooking } from "./booking_views.ts";
import {
  bodyOf,
  fail,
  findIn,
  matches,
  newId,
  nowIso,
  page,
  queryInt,
  remove,
  serviceUrl,
  signedStorageUrl,
  text,
  userId,
} from "./store.ts";

const DOWNLOAD_BATCH = 100;

function albumOf(ctx: RouteContext, owner = true): [ServiceRecord, ServiceRecord] {
  const booking = owner
    ? ownBooking(ctx, ctx.params.bookingId)
    : visibleBooking(ctx, ctx.params.bookingId);
  const album = ctx.state
    .collection("albums")
    .find((a) => a.album_id === ctx.params.albumId && a.booking_id === booking._id);
  return [booking, album ?? fail(404, "Album not found")];
}

function summary(state: ServiceState, album: ServiceRecord): ServiceRecord {
  const booking = state.collection("bookings").find((b) => b._id === album.booking_id) ?? {};
  const events = bookingEvents(state, booking._id).filter((e) =>
    (album.source_event_ids as string[]).includes(String(e._id)),
  );
  const draft = album.draft as ServiceRecord | null;
  const cover = ((draft?.photos as ServiceRecord[] | undefined) ?? [])[0];
  const publish = album.publish as ServiceRecord;
  return {
    album_id: album.album_id,
    booking_id: album.booking_id,
    booking_name: booking.title ?? null,
    client_name: clientOf(state, booking)?.name ?? null,
    source_label: events.map((e) => e.title).join(", "),
    source_event_ids: album.source_event_ids,
    album_size: album.album_size,
    cover_photo_url: cover ? String(cover.storage_key) : null,
    cover_object_position: "50% 50%",
    published: publish.published === true,
    published_at: publish.published_at ?? null,
    public_id: publish.public_id ?? null,
    updated_at: album.updated_at,
  };
}

type FileType = "selection" | "edited" | "proofs" | "all";

/** The album's source photos of a kind, from its collections. */
function sourcePhotos(state: ServiceState, album: ServiceRecord, fileType: FileType) {
  const events = state
    .collection("events")
    .filter((e) => (album.source_event_ids as string[]).includes(String(e._id)));
  return events.flatMap((event, order) => {
    const proofs = (event.files as ServiceRecord[]) ?? [];
    const edited = (event.edited_files as ServiceRecord[]) ?? [];
    const pick =
      fileType === "edited"
        ? edited.map((f) => [f, "edited"] as const)
        : fileType === "selection"
          ? proofs.filter((f) => f.selected === true).map((f) => [f, undefined] as const)
          : fileType === "proofs"
            ? proofs.map((f) => [f, "proofs"] as const)
            : [
                ...proofs.map((f) => [f, "proofs"] as const),
                ...edited.map((f) => [f, "edited"] as const),
              ];
    return pick.map(([file, type], sequence) => ({
      photo_id: file.file_id,
      event_id: event._id,
      event_name: event.title,
      event_sort_order: order,
      file_name: file.file_name,
      storage_key: file.storage_key,
      export_storage_key: file.storage_key,
      proof_storage_key: file.storage_key,
      // The service leaves the kind out of selection entries; the page fills it in.
      ...(type ? { file_type: type } : {}),
      width: file.width ?? 6000,
      height: file.height ?? 4000,
      orientation: "landscape",
      aspect_ratio: 1.5,
      captured_at: file.captured_at ?? null,
      sequence,
      client_selected: file.selected === true,
      analysis_status: "ready",
      scene: "ceremony",
      emotion_score: 0.7,
      hero: sequence === 0,
    }));
  });
}

function fileTypeOf(ctx: RouteContext): FileType {
  const type = ctx.query.get("file_type") ?? "selection";
  if (!["selection", "edited", "proofs", "all"].includes(type)) fail(400, "Unknown file_type");
  return type as FileType;
}

function layout(album: ServiceRecord, photoIds: string[]): ServiceRecord {
  const spreads = [];
  for (let at = 0; at < photoIds.length; at += 2) {
    spreads.push({ id: `spread-${at / 2 + 1}`, photo_ids: photoIds.slice(at, at + 2) });
  }
  return {
    album_size: album.album_size,
    page_budget: { max_pages: album.max_pages },
    options: { style: "classic" },
    cover: { photo_id: photoIds[0] ?? null },
    cover_photo_id: photoIds[0] ?? null,
    spreads,
    photo_order: photoIds,
  };
}

const idList = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : [];

function publishState(ctx: RouteContext, album: ServiceRecord) {
  const publish = album.publish as ServiceRecord;
  return {
    published: publish.published === true,
    has_unpublished_changes: publish.has_unpublished_changes === true,
    revision: publish.revision ?? 0,
    share_url: publish.public_id
      ? `${serviceUrl(ctx)}/site/albums/${encodeURIComponent(String(publish.public_id))}`
      : null,
  };
}

function touch(ctx: RouteContext, album: ServiceRecord): void {
  album.updated_at = nowIso(ctx.state);
  const publish = album.publish as ServiceRecord;
  if (publish.published === true) publish.has_unpublished_changes = true;
}

const album = "/bookings/:bookingId/albums/:albumId";

const comments = (found: ServiceRecord) =>
  (found.proofing as ServiceRecord).comments as ServiceRecord[];

const versions = (found: ServiceRecord) => found.versions as ServiceRecord[];

const versionSummary = (v: ServiceRecord) => {
  const { album: _album, ...rest } = v;
  void _album;
  return rest;
};

function getAlbums(ctx: RouteContext): RouteAnswer {
  const user = userId(ctx);
  const status = ctx.query.get("status");
  const bookingId = ctx.query.get("bookingId");
  const search = ctx.query.get("search");
  const found = ctx.state
    .collection("albums")
    .filter((a) => a.owner_id === user)
    .filter((a) => !bookingId || a.booking_id === bookingId)
    .map((a) => summary(ctx.state, a))
    .filter((s) => !status || (status === "published") === s.published)
    .filter((s) => matches(search, s.booking_name, s.client_name, s.source_label));
  const albums = page(found, ctx.query, 50);
  const skip = queryInt(ctx.query, "skip", 0);
  return [200, { albums, total: found.length, has_more: skip + albums.length < found.length }];
}

function getBookingAlbums(ctx: RouteContext): RouteAnswer {
  const booking = visibleBooking(ctx, ctx.params.bookingId);
  const albums = ctx.state.collection("albums").filter((a) => a.booking_id === booking._id);
  return [200, { albums: albums.map((a) => summary(ctx.state, a)) }];
}

function postBookingAlbums(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  const body = bodyOf(ctx);
  const sources = idList(body.sourceEventIds);
  const events = bookingEvents(ctx.state, booking._id).map((e) => String(e._id));
  if (sources.length === 0 || sources.some((id) => !events.includes(id))) {
    fail(400, "Choose collections of this booking for the photobook");
  }
  const size = body.albumSize as ServiceRecord | undefined;
  if (!size || typeof size.width_in !== "number" || typeof size.height_in !== "number") {
    fail(400, "albumSize needs width_in and height_in");
  }
  const maxPages = typeof body.maxPages === "number" ? body.maxPages : 30;
  const sameSetup = ctx.state.collection("albums").find((a) => {
    const s = a.album_size as ServiceRecord;
    const src = a.source_event_ids as string[];
    return (
      a.booking_id === booking._id &&
      a.max_pages === maxPages &&
      s.width_in === size.width_in &&
      s.height_in === size.height_in &&
      src.length === sources.length &&
      src.every((id) => sources.includes(id))
    );
  });
  if (sameSetup) return [200, { album_id: sameSetup.album_id, reused_existing: true }];
  const created: ServiceRecord = {
    album_id: newId("album"),
    booking_id: booking._id,
    owner_id: booking.owner_id,
    source_event_ids: sources,
    album_size: size,
    max_pages: maxPages,
    updated_at: nowIso(ctx.state),
    draft: null,
    music: null,
    itinerary: null,
    versions: [],
    publish: { published: false, has_unpublished_changes: false, revision: 0 },
    proofing: { approval: null, comments: [] },
    jobs: [],
  };
  ctx.state.collection("albums").push(created);
  return [201, { album_id: created.album_id, reused_existing: false }];
}

function deleteAlbum(ctx: RouteContext): RouteAnswer {
  remove(ctx.state, "albums", albumOf(ctx)[1]);
  return [204, undefined];
}

function getAlbum(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx, false);
  return found.draft ? [200, found.draft] : [404, { error: "No album draft saved yet" }];
}

function putAlbum(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  const body = bodyOf(ctx);
  if (!body.album || typeof body.album !== "object") fail(400, "album is required");
  const previous = (found.draft as ServiceRecord | null) ?? {};
  found.draft = {
    ...previous,
    album: body.album,
    photos: Array.isArray(body.photos) ? body.photos : [],
    generated_at: previous.generated_at ?? nowIso(ctx.state),
    layout_final: body.layout_final === true,
    quality_status: previous.quality_status ?? "ok",
    improved_album: previous.improved_album ?? null,
  };
  touch(ctx, found);
  return [200, found.draft];
}

function getBookingAlbumPhotos(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx, false);
  return [200, { photos: sourcePhotos(ctx.state, found, fileTypeOf(ctx)) }];
}

function postBookingAlbumDownloadUrls(ctx: RouteContext): RouteAnswer {
  const [booking, found] = albumOf(ctx, false);
  const body = bodyOf(ctx);
  const keys = idList(body.storage_keys);
  const ids = idList(body.photo_ids);
  if (keys.length > DOWNLOAD_BATCH || ids.length > DOWNLOAD_BATCH) {
    fail(400, `At most ${DOWNLOAD_BATCH} keys per request`);
  }
  const prefix = `bookings/${String(booking._id)}/`;
  const photos = sourcePhotos(ctx.state, found, "all");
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

function getBookingAlbumAutoSelect(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx, false);
  const photos = sourcePhotos(ctx.state, found, "proofs");
  const count = queryInt(ctx.query, "photo_count", Math.min(photos.length, 60));
  const recommended = photos.slice(0, count).map((p) => p.photo_id);
  return [
    200,
    {
      recommended_photo_ids: recommended,
      groups: [{ key: "ceremony", label: "Ceremony", photo_ids: recommended }],
      max_pages: queryInt(ctx.query, "max_pages", Number(found.max_pages)),
      photo_count: recommended.length,
      refreshed: ctx.query.get("refresh") === "true",
    },
  ];
}

function getBookingAlbumAnalysisStatus(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx, false);
  const wanted = (ctx.query.get("selected_photo_ids") ?? "").split(",").filter(Boolean);
  const photos = sourcePhotos(ctx.state, found, (ctx.query.get("file_type") as FileType) ?? "all");
  const total = wanted.length > 0 ? wanted.length : photos.length;
  return [200, { total, ready: total, complete: true, progress_ratio: 1 }];
}

function postBookingAlbumAnalyze(ctx: RouteContext): RouteAnswer {
  albumOf(ctx);
  const selected = idList(bodyOf(ctx).selected_photo_ids);
  return [202, { queued: selected.length, reanalyze: bodyOf(ctx).reanalyze === true }];
}

function postBookingAlbumCancel(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  const jobId = bodyOf(ctx).generate_job_id;
  const job = (found.jobs as ServiceRecord[]).find((j) => j.job_id === jobId);
  if (job && job.status !== "completed") job.status = "cancelled";
  return [200, { ok: true }];
}

function postBookingAlbumGenerate(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  const body = bodyOf(ctx);
  const selected = idList(body.selected_photo_ids);
  if (selected.length === 0) fail(400, "Select photos for the album");
  if (selected.length > 200) {
    return [
      400,
      { error: "Too many photos", code: "TOO_MANY_PHOTOS", max: 200, selected: selected.length },
    ];
  }
  const known = new Set(sourcePhotos(ctx.state, found, "all").map((p) => p.photo_id));
  const missing = selected.filter((id) => !known.has(id));
  if (missing.length > 0) return [400, { error: "Unknown photos", missing_photo_ids: missing }];
  const photos = sourcePhotos(ctx.state, found, "all").filter((p) =>
    selected.includes(String(p.photo_id)),
  );
  const job = {
    job_id: newId("job"),
    status: "completed",
    error: null,
    album: layout(found, selected),
    photos,
  };
  (found.jobs as ServiceRecord[]).push(job);
  return [202, { job_id: job.job_id, warnings: [] }];
}

function getBookingAlbumGenerateJob(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx, false);
  const job = (found.jobs as ServiceRecord[]).find((j) => j.job_id === ctx.params.jobId);
  return [200, job ?? fail(404, "Job not found")];
}

function postBookingAlbumItinerary(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  const selected = idList(bodyOf(ctx).selected_photo_ids);
  if (!found.itinerary || bodyOf(ctx).refresh === true) {
    found.itinerary = {
      source: "generated",
      items: [
        {
          id: "chapter-1",
          title: "The couple's entrance",
          kind: "entrance",
          role: "couple",
          role_confidence: 0.9,
          photo_ids: selected.slice(0, 3),
        },
        {
          id: "chapter-2",
          title: "Guests",
          kind: "entrance",
          role: "guests",
          role_confidence: 0.6,
          photo_ids: selected.slice(3, 6),
        },
      ],
    };
  }
  return [200, { itinerary: found.itinerary }];
}

function putBookingAlbumItinerary(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  const items = bodyOf(ctx).items;
  if (!Array.isArray(items)) fail(400, "items must be a list");
  found.itinerary = { source: "edited", items };
  return [200, { itinerary: found.itinerary }];
}

function getBookingAlbumStyle(ctx: RouteContext): RouteAnswer {
  visibleBooking(ctx, ctx.params.bookingId);
  const edits = ctx.state.collection("albums").filter((a) => a.owner_id === userId(ctx)).length;
  return [
    200,
    {
      ready: edits > 0,
      weights: { hero: 0.6, storytelling: 0.4 },
      template_affinity: { classic: 0.7, modern: 0.3 },
      preferred_spacing: 0.02,
      summary_lines: ["Prefers one large photo per page"],
      signal_count: edits,
    },
  ];
}

function postBookingAlbumEditorActions(ctx: RouteContext): RouteAnswer {
  albumOf(ctx);
  const actions = bodyOf(ctx).actions;
  if (!Array.isArray(actions)) fail(400, "actions must be a list");
  return [202, { recorded: actions.length }];
}

function postBookingAlbumOutcome(ctx: RouteContext): RouteAnswer {
  albumOf(ctx);
  if (bodyOf(ctx).trigger !== "export") fail(400, "Unknown trigger");
  return [202, { ok: true }];
}

function deleteBookingAlbumImprovement(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  if (found.draft) (found.draft as ServiceRecord).improved_album = null;
  return [204, undefined];
}

function postBookingAlbumProofingSummary(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  const open = comments(found).filter((c) => c.status === "open");
  return [
    200,
    {
      summary:
        open.length === 0 ? "No open comments." : `${open.length} open comment(s) from the client.`,
      tasks: open.map((c) => ({
        task: String(c.body),
        comment_ids: [c.id],
        spread_label: c.spread_key ?? null,
      })),
      source: "comments",
    },
  ];
}

function postBookingAlbumReview(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  const spreads = ((found.draft as ServiceRecord | null)?.album as ServiceRecord | undefined)
    ?.spreads;
  return [
    200,
    { score: 0.8, notes: [`${Array.isArray(spreads) ? spreads.length : 0} spreads reviewed`] },
  ];
}

function getBookingAlbumProofing(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx, false);
  const publish = found.publish as ServiceRecord;
  return [
    200,
    {
      published: publish.published === true,
      revision: publish.revision ?? 0,
      approval: (found.proofing as ServiceRecord).approval,
      comments: comments(found),
    },
  ];
}

function patchBookingAlbumComment(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  const comment = findIn(comments(found), ctx.params.commentId, "Comment");
  const status = text(bodyOf(ctx).status);
  if (status !== "open" && status !== "resolved") fail(400, "status must be open or resolved");
  comment.status = status;
  return [200, { comment }];
}

function getBookingAlbumMusic(ctx: RouteContext): RouteAnswer {
  return [200, { music: albumOf(ctx, false)[1].music ?? null }];
}

function putBookingAlbumMusic(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  const body = bodyOf(ctx);
  const range = {
    start_seconds: body.start_seconds ?? null,
    end_seconds: body.end_seconds ?? null,
  };
  let music: ServiceRecord;
  if (body.source === "upload") {
    const key = text(body.storage_key) ?? fail(400, "storage_key is required");
    music = {
      url: signedStorageUrl(ctx, key, "get"),
      storage_key: key,
      track_name: text(body.track_name),
      ...range,
    };
  } else if (body.source === "link") {
    const url = text(body.url) ?? fail(400, "url is required");
    if (!/^https?:\/\//.test(url)) fail(400, "The link must start with http:// or https://");
    music = { url, track_name: text(body.track_name), start_seconds: null, end_seconds: null };
  } else {
    const track = ctx.state.collection("musicTracks").find((t) => t.id === body.adopt_track_id);
    if (!track) fail(404, "Track not found");
    music = {
      url: `${serviceUrl(ctx)}/cdn/${String(track.audioUrl)}`,
      track_name: text(body.track_name) ?? track.name,
      ...range,
    };
  }
  found.music = music;
  touch(ctx, found);
  return [200, { music }];
}

function deleteBookingAlbumMusic(ctx: RouteContext): RouteAnswer {
  albumOf(ctx)[1].music = null;
  return [204, undefined];
}

function getBookingAlbumVersions(ctx: RouteContext): RouteAnswer {
  return [200, { versions: versions(albumOf(ctx, false)[1]).map(versionSummary) }];
}

function postBookingAlbumVersions(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  const body = bodyOf(ctx);
  const layoutBody = body.album as ServiceRecord | undefined;
  if (!layoutBody || typeof layoutBody !== "object") fail(400, "album is required");
  const spreads = Array.isArray(layoutBody.spreads) ? layoutBody.spreads : [];
  const version = {
    ...body,
    version_id: newId("version"),
    label: text(body.label) ?? `Version ${versions(found).length + 1}`,
    reason: text(body.reason) ?? "manual",
    created_at: nowIso(ctx.state),
    spread_count: spreads.length,
    photo_count: idList(layoutBody.photo_order).length,
    cover_photo_id: layoutBody.cover_photo_id ?? null,
    album: layoutBody,
  };
  versions(found).push(version);
  return [201, { version: versionSummary(version) }];
}

function getBookingAlbumVersion(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx, false);
  return [
    200,
    {
      version: findIn(
        versions(found).map((v) => ({ ...v, id: v.version_id })),
        ctx.params.versionId,
        "Version",
      ),
    },
  ];
}

function getBookingAlbumPublish(ctx: RouteContext): RouteAnswer {
  return [200, publishState(ctx, albumOf(ctx, false)[1])];
}

function postBookingAlbumPublish(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  if (!found.draft) fail(409, "Save the album before publishing it");
  const publish = found.publish as ServiceRecord;
  Object.assign(publish, {
    published: true,
    has_unpublished_changes: false,
    revision: Number(publish.revision ?? 0) + 1,
    published_at: nowIso(ctx.state),
    public_id: publish.public_id ?? newId("pb"),
  });
  return [200, publishState(ctx, found)];
}

function deleteBookingAlbumPublish(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  Object.assign(found.publish as ServiceRecord, {
    published: false,
    has_unpublished_changes: false,
  });
  return [200, publishState(ctx, found)];
}

export const photobookRoutes: RouteFamily = (router) => {
  router.get("/albums", getAlbums);
  router.get("/bookings/:bookingId/albums", getBookingAlbums);
  router.post("/bookings/:bookingId/albums", postBookingAlbums);
  router.delete(album, deleteAlbum);
  router.get(album, getAlbum);
  router.put(album, putAlbum);
  router.get(`${album}/photos`, getBookingAlbumPhotos);
  router.post(`${album}/download-urls`, postBookingAlbumDownloadUrls);
  router.get(`${album}/auto-select`, getBookingAlbumAutoSelect);
  router.get(`${album}/analysis-status`, getBookingAlbumAnalysisStatus);
  router.post(`${album}/analyze`, postBookingAlbumAnalyze);
  router.post(`${album}/cancel`, postBookingAlbumCancel);
  router.post(`${album}/generate`, postBookingAlbumGenerate);
  router.get(`${album}/generate/jobs/:jobId`, getBookingAlbumGenerateJob);
  router.post(`${album}/itinerary`, postBookingAlbumItinerary);
  router.put(`${album}/itinerary`, putBookingAlbumItinerary);
  router.get("/bookings/:bookingId/album-style", getBookingAlbumStyle);
  router.post(`${album}/editor-actions`, postBookingAlbumEditorActions);
  router.post(`${album}/outcome`, postBookingAlbumOutcome);
  router.delete(`${album}/improvement`, deleteBookingAlbumImprovement);
  router.post(`${album}/proofing/summary`, postBookingAlbumProofingSummary);
  router.post(`${album}/review`, postBookingAlbumReview);
  router.get(`${album}/proofing`, getBookingAlbumProofing);
  router.patch(`${album}/comments/:commentId`, patchBookingAlbumComment);
  router.get(`${album}/music`, getBookingAlbumMusic);
  router.put(`${album}/music`, putBookingAlbumMusic);
  router.delete(`${album}/music`, deleteBookingAlbumMusic);
  router.get(`${album}/versions`, getBookingAlbumVersions);
  router.post(`${album}/versions`, postBookingAlbumVersions);
  router.get(`${album}/versions/:versionId`, getBookingAlbumVersion);
  router.get(`${album}/publish`, getBookingAlbumPublish);
  router.post(`${album}/publish`, postBookingAlbumPublish);
  router.delete(`${album}/publish`, deleteBookingAlbumPublish);
};
