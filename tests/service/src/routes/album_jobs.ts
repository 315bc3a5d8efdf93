// Layout jobs: a generation request becomes a job that answers "queued", then "running", then
// "completed" with the laid-out album, one step per poll. A completed job stores the album as
// the draft, its quality review still "pending". Tests can make jobs fail, report a
// cancellation, run without end, or lose the start answer to a gateway time-out.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";
import { buildAlbumLayout } from "./album_layout.ts";
import { ALBUM_ID } from "./album_seed.ts";
import { albumOf, albumPath, idList, sourcePhotos, touch } from "./album_records.ts";
import { bodyOf, fail, newId, nowIso } from "./store.ts";

export const MAX_ALBUM_PHOTOS = 200;
export const JOB_FAULTS = ["failed", "cancelled", "endless", "504"] as const;
export type JobFault = (typeof JOB_FAULTS)[number];

export interface JobControl {
  /** Polls answered "running" before the job ends. */
  polls: number;
  fault: JobFault | null;
}

export function jobControl(album: ServiceRecord): JobControl {
  const stored = (album.job_control as Partial<JobControl> | undefined) ?? {};
  return { polls: stored.polls ?? 1, fault: stored.fault ?? null };
}

const jobsOf = (album: ServiceRecord) => (album.jobs ??= []) as ServiceRecord[];

/** The photos as the layout and the page read them: edited copies first, each once. */
function chosenPhotos(state: ServiceState, album: ServiceRecord, ids: string[]): ServiceRecord[] {
  const byId = new Map<string, ServiceRecord>();
  for (const photo of sourcePhotos(state, album, "all")) {
    const id = String(photo.photo_id);
    if (!byId.has(id) || photo.file_type === "edited") byId.set(id, photo);
  }
  return ids.flatMap((id) => {
    const photo = byId.get(id);
    return photo ? [{ ...photo, id }] : [];
  });
}

function complete(ctx: RouteContext, album: ServiceRecord, job: ServiceRecord): void {
  const result = job.result as ServiceRecord;
  job.status = "completed";
  job.album = result.album;
  job.photos = result.photos;
  job.completed_at = nowIso(ctx.state);
  album.draft = {
    album: result.album,
    photos: result.photos,
    generated_at: (result.album as ServiceRecord).generated_at,
    layout_final: false,
    quality_status: "pending",
    improved_album: null,
  };
  touch(ctx, album);
}

function postGenerate(ctx: RouteContext): RouteAnswer {
  const [, album] = albumOf(ctx);
  const body = bodyOf(ctx);
  const selected = [...new Set(idList(body.selected_photo_ids))];
  if (selected.length === 0) fail(400, "Select photos for the album");
  if (selected.length > MAX_ALBUM_PHOTOS) {
    return [
      400,
      {
        error: "Too many photos",
        code: "TOO_MANY_PHOTOS",
        max: MAX_ALBUM_PHOTOS,
        selected: selected.length,
      },
    ];
  }
  const photos = chosenPhotos(ctx.state, album, selected);
  const known = new Set(photos.map((p) => p.photo_id));
  const missing = selected.filter((id) => !known.has(id));
  if (missing.length > 0) return [400, { error: "Unknown photos", missing_photo_ids: missing }];
  const maxPages =
    typeof body.max_pages === "number" && body.max_pages > 0
      ? Math.round(body.max_pages)
      : Number(album.max_pages);
  const { album: layout, warnings } = buildAlbumLayout({
    photos,
    maxPages,
    albumSize:
      (body.album_size as ServiceRecord | undefined) ?? (album.album_size as ServiceRecord),
    options: (body.options as ServiceRecord | undefined) ?? { style: "classic" },
    title: String(album.title ?? ""),
    generatedAt: nowIso(ctx.state),
  });
  const control = jobControl(album);
  const job: ServiceRecord = {
    job_id: newId("job"),
    status: "queued",
    error: null,
    created_at: nowIso(ctx.state),
    selected_photo_ids: selected,
    polls: 0,
    running_polls: control.polls,
    fault: control.fault,
    warnings,
    result: { album: layout, photos },
  };
  jobsOf(album).push(job);
  if (control.fault === "504") {
    // The gateway gave up on the answer, but the work went on and finished.
    complete(ctx, album, job);
    return [504, { error: "Gateway Timeout" }];
  }
  return [202, { job_id: job.job_id, warnings }];
}

/** One poll: the job's next state. */
function advance(ctx: RouteContext, album: ServiceRecord, job: ServiceRecord): void {
  if (job.status !== "queued" && job.status !== "running") return;
  job.polls = Number(job.polls ?? 0) + 1;
  if (job.polls === 1) return;
  if (job.fault === "endless" || Number(job.polls) <= 1 + Number(job.running_polls ?? 1)) {
    job.status = "running";
    return;
  }
  if (job.fault === "failed") {
    Object.assign(job, { status: "failed", error: "The layout engine could not place the photos" });
  } else if (job.fault === "cancelled") {
    Object.assign(job, { status: "failed", error: "Album generation cancelled on the server" });
  } else complete(ctx, album, job);
}

/** The job as the page reads it; the album and photos only once it completed. */
function jobAnswer(job: ServiceRecord): ServiceRecord {
  const done = job.status === "completed";
  return {
    job_id: job.job_id,
    status: job.status,
    error: job.error ?? null,
    ...(done ? { album: job.album, photos: job.photos } : {}),
  };
}

function getJob(ctx: RouteContext): RouteAnswer {
  const [, album] = albumOf(ctx, false);
  const job =
    jobsOf(album).find((j) => j.job_id === ctx.params.jobId) ?? fail(404, "Job not found");
  advance(ctx, album, job);
  return [200, jobAnswer(job)];
}

/** Cancels the named job, or every unfinished job of the album when none is named. */
function postCancel(ctx: RouteContext): RouteAnswer {
  const [, album] = albumOf(ctx);
  const jobId = bodyOf(ctx).generate_job_id;
  let cancelled = 0;
  for (const job of jobsOf(album)) {
    if (jobId !== undefined && job.job_id !== jobId) continue;
    if (job.status !== "queued" && job.status !== "running") continue;
    Object.assign(job, { status: "failed", error: "Album generation cancelled" });
    cancelled += 1;
  }
  return [200, { ok: true, cancelled }];
}

/**
 * The demo's album booking opens with its album laid out from the client's picks, its quality
 * review done, so that the editor has a large album to show.
 */
export function draftDemoAlbum(state: ServiceState): void {
  const album = state.collection("albums").find((a) => a.album_id === ALBUM_ID);
  if (!album || album.draft) return;
  const picks = sourcePhotos(state, album, "selection").map((p) => String(p.photo_id));
  const photos = chosenPhotos(state, album, picks);
  const { album: layout } = buildAlbumLayout({
    photos,
    maxPages: Number(album.max_pages),
    albumSize: album.album_size as ServiceRecord,
    options: { prefer_spreads: true, include_cover: true, style: "classic" },
    title: String(album.title ?? ""),
    generatedAt: nowIso(state),
  });
  layout.quality_status = "ok";
  album.draft = {
    album: layout,
    photos,
    generated_at: layout.generated_at,
    layout_final: false,
    quality_status: "ok",
    improved_album: null,
  };
}

export const albumJobRoutes: RouteFamily = (router) => {
  router.post(`${albumPath}/cancel`, postCancel);
  router.post(`${albumPath}/generate`, postGenerate);
  router.get(`${albumPath}/generate/jobs/:jobId`, getJob);
};
