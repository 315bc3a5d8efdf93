// Control routes for albums: seed the album booking, steer analysis and layout jobs, finish the
// quality review, add the client's comments and approval, and read what the editor sent (its
// recorded actions and the last saved album). Delays and failures of any route are faults.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { JOB_FAULTS, type JobFault } from "./album_jobs.ts";
import { findAlbum, idList, touch } from "./album_records.ts";
import {
  ALBUM_BOOKING_ID,
  ALBUM_ID,
  type AlbumImageSize,
  albumBookingRecords,
} from "./album_seed.ts";
import { bodyOf, fail, newId, nowIso, text } from "./store.ts";

const isCount = (value: unknown): value is number =>
  typeof value === "number" && Number.isInteger(value) && value >= 0;

/** Body: `imageSize` "small" (default) or "full". */
function seedAlbumBooking(ctx: RouteContext): RouteAnswer {
  const size = bodyOf(ctx).imageSize ?? "small";
  if (size !== "small" && size !== "full") fail(400, "imageSize is small or full");
  const { albums, ...records } = albumBookingRecords(size as AlbumImageSize);
  ctx.state.seed(records);
  // Albums are known by their album_id, which the generic seeding does not read.
  const list = ctx.state.collection("albums");
  for (const album of albums) {
    const at = list.findIndex((a) => a.album_id === album.album_id);
    if (at >= 0) list[at] = album;
    else list.push(album);
  }
  return [
    201,
    {
      bookingId: ALBUM_BOOKING_ID,
      albumId: ALBUM_ID,
      eventIds: records.events.map((e) => e._id),
    },
  ];
}

/** Body: `polls` until a photo's analysis ends, `failing_photo_ids`, `fail_times` (null: always). */
function steerAnalysis(ctx: RouteContext): RouteAnswer {
  const album = findAlbum(ctx.state, ctx.params.albumId);
  const body = bodyOf(ctx);
  const control = { ...((album.analysis_control as ServiceRecord | undefined) ?? {}) };
  if (body.polls !== undefined) {
    if (!isCount(body.polls) || body.polls < 1) fail(400, "polls is a whole number from 1");
    control.polls = body.polls;
  }
  if (body.failing_photo_ids !== undefined)
    control.failing_photo_ids = idList(body.failing_photo_ids);
  if (body.fail_times !== undefined) {
    if (body.fail_times !== null && !isCount(body.fail_times))
      fail(400, "fail_times is a count or null");
    control.fail_times = body.fail_times;
  }
  album.analysis_control = control;
  return [200, control];
}

/** Body: `polls` answered "running", `fault` one of the job faults or null. */
function steerJobs(ctx: RouteContext): RouteAnswer {
  const album = findAlbum(ctx.state, ctx.params.albumId);
  const body = bodyOf(ctx);
  const control = { ...((album.job_control as ServiceRecord | undefined) ?? {}) };
  if (body.polls !== undefined) {
    if (!isCount(body.polls)) fail(400, "polls is a whole number");
    control.polls = body.polls;
  }
  if (body.fault !== undefined) {
    if (body.fault !== null && !JOB_FAULTS.includes(body.fault as JobFault)) {
      fail(400, `fault is one of ${JOB_FAULTS.join(", ")} or null`);
    }
    control.fault = body.fault;
  }
  album.job_control = control;
  return [200, control];
}

/** The quality review's later verdict: "improved" offers a changed layout, others just end it. */
function finishQuality(ctx: RouteContext): RouteAnswer {
  const album = findAlbum(ctx.state, ctx.params.albumId);
  const draft = (album.draft as ServiceRecord | null) ?? fail(409, "The album has no draft");
  const status = text(bodyOf(ctx).status) ?? fail(400, "status is required");
  draft.quality_status = status;
  if (status === "improved") {
    const improved = structuredClone(draft.album) as ServiceRecord;
    // The review prefers full-bleed pages to matted ones.
    for (const spread of (improved.spreads as ServiceRecord[] | undefined) ?? []) {
      for (const side of ["left", "right"]) {
        const page = spread[side] as ServiceRecord | undefined;
        if (page?.layout === "single_matted") page.layout = "single_full_bleed";
      }
    }
    improved.quality_status = "improved";
    draft.improved_album = improved;
  }
  touch(ctx, album);
  return [200, draft];
}

/** Body: the comment's `body` and optionally `kind`, `photo_id`, spread and author fields. */
function addComment(ctx: RouteContext): RouteAnswer {
  const album = findAlbum(ctx.state, ctx.params.albumId);
  const body = bodyOf(ctx);
  const proofing = album.proofing as ServiceRecord;
  const publish = album.publish as ServiceRecord;
  const comment = {
    id: newId("comment"),
    status: "open",
    kind: text(body.kind) ?? (body.photo_id ? "photo" : "spread"),
    body: text(body.body) ?? fail(400, "body is required"),
    photo_id: text(body.photo_id),
    spread_index: typeof body.spread_index === "number" ? body.spread_index : null,
    spread_key: text(body.spread_key),
    author_name: text(body.author_name) ?? "Client",
    author_email: text(body.author_email),
    created_at: nowIso(ctx.state),
    revision: Number(publish.revision ?? 0),
  };
  (proofing.comments as ServiceRecord[]).push(comment);
  return [201, comment];
}

/** Body: `status` ("approved", "changes_requested", …) with `note` and `by_name`; null clears. */
function setApproval(ctx: RouteContext): RouteAnswer {
  const album = findAlbum(ctx.state, ctx.params.albumId);
  const body = bodyOf(ctx);
  const proofing = album.proofing as ServiceRecord;
  proofing.approval =
    body.status === null
      ? null
      : {
          status: text(body.status) ?? fail(400, "status is required"),
          note: text(body.note),
          by_name: text(body.by_name),
          at: nowIso(ctx.state),
        };
  return [200, { approval: proofing.approval }];
}

function readEditorActions(ctx: RouteContext): RouteAnswer {
  const album = findAlbum(ctx.state, ctx.params.albumId);
  return [200, { actions: (album.editor_actions as ServiceRecord[] | undefined) ?? [] }];
}

function readLastPut(ctx: RouteContext): RouteAnswer {
  const album = findAlbum(ctx.state, ctx.params.albumId);
  return album.last_put ? [200, album.last_put] : [404, { error: "The album was never saved" }];
}

export const albumControlRoutes: RouteFamily = (router) => {
  const open = { public: true };
  const albumControl = "/albums/:albumId";
  router.post("/seed/album-booking", seedAlbumBooking, open);
  router.post(`${albumControl}/analysis`, steerAnalysis, open);
  router.post(`${albumControl}/jobs`, steerJobs, open);
  router.post(`${albumControl}/quality`, finishQuality, open);
  router.post(`${albumControl}/comments`, addComment, open);
  router.post(`${albumControl}/approval`, setApproval, open);
  router.get(`${albumControl}/editor-actions`, readEditorActions, open);
  router.get(`${albumControl}/last-put`, readLastPut, open);
};
