// Photobooks of a booking: the list, the saved album, itinerary, the learnt style, editor
// actions, music, publishing and the client's proofing. Source photos and their analysis, layout
// jobs and versions have files of their own (album_photos, album_jobs, album_versions).
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { albumOf, albumPath, idList, touch } from "./album_records.ts";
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

/** The full address of the draft's cover photo (else its first photo), or null. */
function coverPhotoUrl(base: string, draft: ServiceRecord | null): string | null {
  const photos = (draft?.photos as ServiceRecord[] | undefined) ?? [];
  const layout = draft?.album as ServiceRecord | undefined;
  const coverId =
    ((layout?.cover as ServiceRecord | null | undefined)?.photo_id as string | undefined) ||
    (layout?.cover_photo_id as string | undefined);
  const cover = photos.find((p) => (p.id ?? p.photo_id) === coverId) ?? photos[0];
  const key = cover ? (cover.export_storage_key ?? cover.storage_key) : null;
  return typeof key === "string" && key ? `${base}/cdn/${key}` : null;
}

function summary(ctx: RouteContext, album: ServiceRecord): ServiceRecord {
  const state = ctx.state;
  const booking = state.collection("bookings").find((b) => b._id === album.booking_id) ?? {};
  const events = bookingEvents(state, booking._id).filter((e) =>
    (album.source_event_ids as string[]).includes(String(e._id)),
  );
  const draft = album.draft as ServiceRecord | null;
  const publish = album.publish as ServiceRecord;
  return {
    album_id: album.album_id,
    booking_id: album.booking_id,
    booking_name: booking.title ?? null,
    client_name: clientOf(state, booking)?.name ?? null,
    source_label: events.map((e) => e.title).join(", "),
    source_event_ids: album.source_event_ids,
    album_size: album.album_size,
    cover_photo_url: coverPhotoUrl(serviceUrl(ctx), draft),
    cover_object_position: "50% 50%",
    published: publish.published === true,
    published_at: publish.published_at ?? null,
    public_id: publish.public_id ?? null,
    updated_at: album.updated_at,
  };
}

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

const album = albumPath;

const comments = (found: ServiceRecord) =>
  (found.proofing as ServiceRecord).comments as ServiceRecord[];

function getAlbums(ctx: RouteContext): RouteAnswer {
  const user = userId(ctx);
  const status = ctx.query.get("status");
  const bookingId = ctx.query.get("bookingId");
  const search = ctx.query.get("search");
  const found = ctx.state
    .collection("albums")
    .filter((a) => a.owner_id === user)
    .filter((a) => !bookingId || a.booking_id === bookingId)
    .map((a) => summary(ctx, a))
    .filter((s) => !status || (status === "published") === s.published)
    .filter((s) => matches(search, s.booking_name, s.client_name, s.source_label));
  const albums = page(found, ctx.query, 50);
  const skip = queryInt(ctx.query, "skip", 0);
  return [200, { albums, total: found.length, has_more: skip + albums.length < found.length }];
}

function getBookingAlbums(ctx: RouteContext): RouteAnswer {
  const booking = visibleBooking(ctx, ctx.params.bookingId);
  const albums = ctx.state.collection("albums").filter((a) => a.booking_id === booking._id);
  return [200, { albums: albums.map((a) => summary(ctx, a)) }];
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
  // Tests read what the editor saved last, exactly as it was sent.
  found.last_put = { body, received_at: nowIso(ctx.state) };
  touch(ctx, found);
  return [200, found.draft];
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

/** Each page template's share of the pages of the studio's saved albums. */
function templateAffinity(albums: ServiceRecord[]): Record<string, number> {
  const counts: Record<string, number> = {};
  let pages = 0;
  for (const found of albums) {
    const layout = (found.draft as ServiceRecord | null)?.album as ServiceRecord | undefined;
    for (const spread of (layout?.spreads as ServiceRecord[] | undefined) ?? []) {
      for (const side of ["left", "right"]) {
        const template = (spread[side] as ServiceRecord | undefined)?.layout;
        if (typeof template !== "string") continue;
        counts[template] = (counts[template] ?? 0) + 1;
        pages += 1;
      }
    }
  }
  const share = (n: number) => Math.round((n / pages) * 1000) / 1000;
  return Object.fromEntries(Object.entries(counts).map(([t, n]) => [t, share(n)]));
}

const SINGLE_PHOTO_TEMPLATES = ["single_full_bleed", "single_matted", "panorama_spread"];

function getBookingAlbumStyle(ctx: RouteContext): RouteAnswer {
  visibleBooking(ctx, ctx.params.bookingId);
  const albums = ctx.state.collection("albums").filter((a) => a.owner_id === userId(ctx));
  const affinity = templateAffinity(albums);
  const hero = Object.entries(affinity)
    .filter(([template]) => SINGLE_PHOTO_TEMPLATES.includes(template))
    .reduce((sum, [, part]) => sum + part, 0);
  const actions = albums.reduce(
    (sum, a) => sum + ((a.editor_actions as unknown[] | undefined)?.length ?? 0),
    0,
  );
  const signals = albums.filter((a) => a.draft).length + actions;
  const heroWeight = Math.round(hero * 1000) / 1000;
  return [
    200,
    {
      ready: signals > 0,
      weights: { hero: heroWeight, storytelling: Math.round((1 - heroWeight) * 1000) / 1000 },
      template_affinity: affinity,
      preferred_spacing: 0.02,
      summary_lines:
        heroWeight >= 0.5
          ? ["Prefers one large photo per page"]
          : ["Prefers several photos per page"],
      signal_count: signals,
    },
  ];
}

function postBookingAlbumEditorActions(ctx: RouteContext): RouteAnswer {
  const [, found] = albumOf(ctx);
  const actions = bodyOf(ctx).actions;
  if (!Array.isArray(actions)) fail(400, "actions must be a list");
  const received = nowIso(ctx.state);
  const kept = (found.editor_actions ??= []) as ServiceRecord[];
  for (const action of actions) kept.push({ action, received_at: received });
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
  router.get(`${album}/publish`, getBookingAlbumPublish);
  router.post(`${album}/publish`, postBookingAlbumPublish);
  router.delete(`${album}/publish`, deleteBookingAlbumPublish);
};
