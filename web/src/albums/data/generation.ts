// Turning a choice of photos into a laid-out album on the service: the photos are analysed first
// (missing ones asked for, then polled), then a layout job is started and polled to its end.
import {
  analyzeAlbumPhotos,
  cancelAlbumGeneration,
  getAlbumGenerateJob,
  listAlbumPhotos,
  log,
  startAlbumGenerateJob,
  type AlbumGenerateRequest,
  type AlbumLayout,
  type AlbumPhoto,
} from "../../lib";
import {
  AlbumGenerateCancelledError,
  cancellableDelay,
  throwIfGenerationCancelled,
} from "./cancellation";

export const POLL_INITIAL_MS = 800;
export const POLL_MAX_MS = 2500;
export const ANALYSIS_TIMEOUT_MS = 900_000;
export const LAYOUT_JOB_TIMEOUT_MS = 600_000;

export const GENERATION_PHASE_MESSAGES = {
  analyze: "Reviewing your photos for story, tone, and composition.",
  layout: "Designing spreads and page layouts. Usually under a minute — keep this window open.",
  quality: "Refining layout with quality review — almost ready.",
  waiting: "Connection interrupted — checking if the server finished…",
} as const;

export type AnalysisMode = "ensure-ready" | "force-reanalyze" | "refresh-metadata" | "layout-only";

export interface GenerationProgress {
  phase: "analyze" | "layout";
  message: string;
  ready?: number;
  total?: number;
}

export interface GenerateAlbumOptions {
  onProgress?: (progress: GenerationProgress) => void;
  signal?: AbortSignal;
  fileType?: string;
  analysisMode?: AnalysisMode;
  onWarnings?: (warnings: string[]) => void;
}

export interface GeneratedAlbum {
  album: AlbumLayout;
  photos: AlbumPhoto[];
  warnings: string[];
}

interface ActiveGeneration {
  bookingId: string;
  albumId: string;
  selectedPhotoIds: string[];
  generateJobId?: string;
}

// One record per album, so that starting another album's generation does not orphan the first
// one's job on the service: each stays cancellable.
const activeGenerations = new Map<string, ActiveGeneration>();

export function activeGeneration(albumId: string): ActiveGeneration | undefined {
  return activeGenerations.get(albumId);
}

export function nextPollInterval(interval: number): number {
  return Math.min(Math.round(interval * 1.5), POLL_MAX_MS);
}

export function isPhotoAnalysisDone(photo: AlbumPhoto): boolean {
  return photo.analysis_status === "ready" || photo.analysis_status === "skipped";
}

const photoId = (photo: AlbumPhoto) => String(photo.photo_id ?? photo.id ?? "");
const plural = (n: number, one: string, many: string) => (n === 1 ? one : many);
const analysisFailed = (n: number) =>
  `Analysis failed for ${n} photo(s). Deselect them or try again later.`;
const analysisTooLong = (pending: number) =>
  `Analysis is taking too long — ${pending} ${plural(pending, "photo", "photos")} still pending. Try again in a few minutes.`;
const retrying = (n: number) => `Retrying ${n} failed ${plural(n, "photo", "photos")}…`;

interface Count {
  present: AlbumPhoto[];
  done: number;
  failed: string[];
}

function countAnalysis(photos: AlbumPhoto[], ids: string[]): Count {
  const wanted = new Set(ids);
  const present = photos.filter((photo) => wanted.has(photoId(photo)));
  return {
    present,
    done: present.filter(isPhotoAnalysisDone).length,
    failed: present.filter((photo) => photo.analysis_status === "failed").map(photoId),
  };
}

interface AnalysisContext {
  bookingId: string;
  albumId: string;
  fileType: string;
  mode: AnalysisMode;
  report: (progress: GenerationProgress) => void;
  signal?: AbortSignal;
}

async function countSelected(context: AnalysisContext, ids: string[]): Promise<Count> {
  const { photos } = await listAlbumPhotos(
    context.bookingId,
    context.albumId,
    context.fileType,
    context.signal,
  );
  return countAnalysis(photos, ids);
}

function photosToForce(mode: AnalysisMode, present: AlbumPhoto[]): string[] {
  if (mode === "force-reanalyze") return present.map(photoId);
  if (mode !== "refresh-metadata") return [];
  return present.filter((p) => !p.orientation && !(p.width && p.height)).map(photoId);
}

async function ensurePhotosAnalyzed(context: AnalysisContext, selected: string[]): Promise<void> {
  const { bookingId, albumId, mode, report, signal } = context;
  throwIfGenerationCancelled(signal);
  let count = await countSelected(context, selected);
  const total = count.present.length;
  if (total === 0) throw new Error("No selected photos found — refresh the photo picker.");

  const forced = photosToForce(mode, count.present);
  const allDone = count.done === total;
  if (
    forced.length > 0 &&
    (mode === "force-reanalyze" || (mode === "refresh-metadata" && allDone))
  ) {
    const label =
      mode === "force-reanalyze" ? "Re-analyzing all photos" : "Refreshing photo metadata";
    report({
      phase: "analyze",
      message: `${label} (0/${forced.length})…`,
      ready: 0,
      total: forced.length,
    });
    await analyzeAlbumPhotos(bookingId, albumId, forced, true, signal);
    await waitForReanalysis(context, forced, label);
    return;
  }
  if (allDone) {
    if (mode !== "layout-only") {
      report({
        phase: "analyze",
        message: `Photos analyzed (${count.done}/${total})`,
        ready: count.done,
        total,
      });
    }
    return;
  }

  const missing = count.present.filter((p) => !isPhotoAnalysisDone(p)).map(photoId);
  const analysing = () =>
    report({
      phase: "analyze",
      message: `Analyzing photos (${count.done}/${total})…`,
      ready: count.done,
      total,
    });
  if (mode === "layout-only") {
    const n = missing.length;
    report({
      phase: "analyze",
      message: `Analyzing ${n} new ${plural(n, "photo", "photos")}…`,
      ready: count.done,
      total,
    });
  } else {
    analysing();
  }
  await analyzeAlbumPhotos(bookingId, albumId, missing, false, signal);
  const started = Date.now();
  let interval = POLL_INITIAL_MS;
  let retried = false;
  for (;;) {
    await cancellableDelay(interval, signal);
    interval = nextPollInterval(interval);
    count = await countSelected(context, selected);
    if (count.done === count.present.length) return;
    if (count.failed.length > 0 && !retried) {
      retried = true;
      report({
        phase: "analyze",
        message: retrying(count.failed.length),
        ready: count.done,
        total,
      });
      await analyzeAlbumPhotos(bookingId, albumId, count.failed, false, signal);
      continue;
    }
    analysing();
    if (count.failed.length > 0) throw new Error(analysisFailed(count.failed.length));
    if (Date.now() - started > ANALYSIS_TIMEOUT_MS) {
      throw new Error(analysisTooLong(count.present.length - count.done));
    }
  }
}

/** Polls the photos analysed again on purpose until each is done ("ready" or "skipped"). */
async function waitForReanalysis(
  context: AnalysisContext,
  forced: string[],
  label: string,
): Promise<void> {
  const { bookingId, albumId, mode, report, signal } = context;
  const n = forced.length;
  const started = Date.now();
  let interval = POLL_INITIAL_MS;
  let retried = false;
  for (;;) {
    await cancellableDelay(interval, signal);
    interval = nextPollInterval(interval);
    const count = await countSelected(context, forced);
    if (count.done === count.present.length) {
      report({
        phase: "analyze",
        message: `Photos analyzed (${count.done}/${n})`,
        ready: count.done,
        total: n,
      });
      return;
    }
    if (count.failed.length > 0 && !retried) {
      retried = true;
      report({
        phase: "analyze",
        message: retrying(count.failed.length),
        ready: count.done,
        total: n,
      });
      await analyzeAlbumPhotos(
        bookingId,
        albumId,
        count.failed,
        mode === "force-reanalyze",
        signal,
      );
      continue;
    }
    if (count.failed.length > 0) throw new Error(analysisFailed(count.failed.length));
    report({
      phase: "analyze",
      message: `${label} (${count.done}/${n})…`,
      ready: count.done,
      total: n,
    });
    if (Date.now() - started > ANALYSIS_TIMEOUT_MS)
      throw new Error(analysisTooLong(n - count.done));
  }
}

async function runLayoutJob(
  record: ActiveGeneration,
  request: AlbumGenerateRequest,
  report: (progress: GenerationProgress) => void,
  signal?: AbortSignal,
): Promise<GeneratedAlbum> {
  throwIfGenerationCancelled(signal);
  report({ phase: "layout", message: "Starting album layout…" });
  const started = await startAlbumGenerateJob(
    record.bookingId,
    record.albumId,
    { ...request, wait_for_analysis: false },
    signal,
  );
  record.generateJobId = started.job_id;
  const warnings = started.warnings ?? [];
  const pollStart = Date.now();
  let interval = POLL_INITIAL_MS;
  while (Date.now() - pollStart <= LAYOUT_JOB_TIMEOUT_MS) {
    const job = await getAlbumGenerateJob(record.bookingId, record.albumId, started.job_id, signal);
    if (job.status === "failed") {
      const message = job.error || "Album generation failed";
      if (/cancelled/i.test(message)) throw new AlbumGenerateCancelledError();
      throw new Error(message);
    }
    if (job.status === "completed") {
      if (!job.album || !job.photos)
        throw new Error("Album generation completed but result was empty");
      return { album: job.album, photos: job.photos, warnings };
    }
    report({
      phase: "layout",
      message:
        job.status === "running" ? "Generating album layout…" : "Queued for layout generation…",
    });
    await cancellableDelay(interval, signal);
    interval = nextPollInterval(interval);
  }
  throw new Error("Album generation timed out — try again in a moment");
}

/** Analyses what the album needs, lays it out on the service and answers the finished job. */
export async function generateAlbum(
  bookingId: string,
  albumId: string,
  request: AlbumGenerateRequest,
  options: GenerateAlbumOptions = {},
): Promise<GeneratedAlbum> {
  if (activeGenerations.has(albumId)) {
    throw new Error("Album generation is already in progress for this album.");
  }
  const record: ActiveGeneration = {
    bookingId,
    albumId,
    selectedPhotoIds: request.selected_photo_ids,
  };
  activeGenerations.set(albumId, record);
  const report = options.onProgress ?? (() => {});
  try {
    await ensurePhotosAnalyzed(
      {
        bookingId,
        albumId,
        fileType: options.fileType ?? "selection",
        mode: options.analysisMode ?? "ensure-ready",
        report,
        signal: options.signal,
      },
      request.selected_photo_ids,
    );
    const result = await runLayoutJob(record, request, report, options.signal);
    if (result.warnings.length > 0) options.onWarnings?.(result.warnings);
    return result;
  } finally {
    if (activeGenerations.get(albumId) === record) activeGenerations.delete(albumId);
  }
}

/**
 * Forgets the album's generation (every album's without an id) and asks the service to stop it.
 * The caller also cancels its signal, which ends the local waits.
 */
export async function cancelActiveGeneration(albumId?: string): Promise<void> {
  const records = albumId
    ? [activeGenerations.get(albumId)].filter((r): r is ActiveGeneration => !!r)
    : [...activeGenerations.values()];
  for (const record of records) activeGenerations.delete(record.albumId);
  await Promise.all(
    records.map((record) =>
      cancelAlbumGeneration(
        record.bookingId,
        record.albumId,
        record.selectedPhotoIds,
        record.generateJobId,
      ).catch((error: unknown) =>
        log.warn("albums", "Failed to cancel album generation on server:", error),
      ),
    ),
  );
}
