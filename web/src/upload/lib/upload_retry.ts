// Keeping an upload going beyond the happy path: picking up an upload a restart interrupted,
// presigning again when a session is gone, and retrying failed files after finding and
// preparing their originals again.
import { markSkippedExisting, loadGalleryNamesForDedup, skipFilesInGallery } from "./dedup";
import { log } from "../../lib";
import type { EngineHost } from "./engine_host";
import { sessionUploadType } from "./engine_state";
import { mimeTypeForFile } from "./file_kinds";
import { normalizeFileName } from "./file_names";
import { PRESIGN_BATCH } from "./prepare";
import { uploadContext } from "./session_record";
import { ensureSourceFilesForRetry, reprepareFailedFiles } from "./source_files";
import { checkUploadedStorageKeys, markAlreadyUploaded } from "./storage_check";
import {
  ALL_URLS_FAILED_STATUS,
  NO_NEW_URL_TEXT,
  ONE_URL_FAILED_STATUS,
  answersByName,
  beginRetryTransition,
  finishRetryTransition,
  paramsForNewSession,
  represignedItem,
  restoreTransition,
  type RestoreInput,
} from "./transitions";
import { errorText } from "./upload_errors";
import { presignedUrlNeedsRefresh } from "./upload_rules";
import { needsItsOriginal, type UploadQueueItem } from "./upload_types";

export async function skipInGallery(host: EngineHost, suffix = ""): Promise<void> {
  const queue = host.queue;
  const context = host.session.params ?? host.session.presignContext;
  const names = await loadGalleryNamesForDedup(
    context?.eventId,
    context?.uploadType ?? "selection",
    host.deps.services.getSelection,
  );
  const skipped = skipFilesInGallery(queue.items(), names);
  if (skipped > 0) {
    log.info("useUploadManager", `Skipped ${skipped} files already in gallery${suffix}`);
    queue.persist();
    queue.notify();
  }
}

export async function markStored(host: EngineHost): Promise<void> {
  const marked = await markAlreadyUploaded(
    host.queue,
    host.session.params?.uploadId,
    host.deps.services.checkUploadedFiles,
  );
  if (marked > 0) log.info("useUploadManager", `Skipped ${marked} files already in storage`);
}

/** Picks up the queue a restart left behind. */
export async function resumeUpload(
  host: EngineHost,
  journal: RestoreInput["journal"] = null,
): Promise<void> {
  const items = host.queue.items();
  if (items.length === 0) return;
  const stored = await host.readSessionRecord();
  await host.apply(restoreTransition({ items, stored, journal }));
}

/** Items that need a new URL from the service: not done, not multipart, failed or URL-less. */
function needsNewUrl(item: UploadQueueItem, urlTimestamp: number): boolean {
  if (item.status === "completed" || item.uploadMethod === "multipart") return false;
  if (item.status === "failed" || !item.presignedUrl) return true;
  // A URL the refresher could not renew is as good as none.
  return presignedUrlNeedsRefresh(item.presignedExpiresAt, urlTimestamp, Date.now());
}

export async function recoverStaleUploadUrls(host: EngineHost): Promise<void> {
  const queue = host.queue;
  try {
    const { failed } = await queue.refreshPendingUrls();
    if (failed === 0) return;
    const stale = queue.items().filter((item) => needsNewUrl(item, queue.urlTimestamp));
    log.info("useUploadManager", `Re-presigning ${stale.length} files after stale upload session`);
    await represignFiles(host, stale);
  } catch (error) {
    log.error("useUploadManager", "recoverStaleUploadUrls failed:", errorText(error));
  }
}

// ----- re-presign -----

/** Videos are not presigned: each gets a new video upload through the refresher. */
async function reopenVideos(host: EngineHost, videos: readonly UploadQueueItem[]) {
  let settled = 0;
  for (const video of videos) {
    if (!(await host.queue.refreshPresignedUrl(video))) {
      Object.assign(video, { status: "failed", error: NO_NEW_URL_TEXT, failureKind: "address" });
      continue;
    }
    if (video.status !== "completed") {
      Object.assign(video, {
        status: "queued",
        bytesSent: 0,
        attempts: 0,
        error: undefined,
        failureKind: undefined,
      });
    }
    settled += 1;
  }
  return settled;
}

/** Presigns the items again in a new service session; answers how many were settled. */
export async function represignFiles(
  host: EngineHost,
  given: readonly UploadQueueItem[],
): Promise<number> {
  const queue = host.queue;
  const targets = given.filter((item) => needsNewUrl(item, queue.urlTimestamp));
  const context = host.session.presignContext ?? host.session.params;
  if (targets.length === 0 || !context) return 0;
  const names = await loadGalleryNamesForDedup(
    context.eventId,
    context.uploadType,
    host.deps.services.getSelection,
  );
  const skipped = skipFilesInGallery(targets, names);
  if (skipped > 0) {
    log.info("useUploadManager", `Skipped ${skipped} files already in gallery during re-presign`);
  }
  const remaining = targets.filter((item) => item.status !== "completed");
  let settled = await reopenVideos(
    host,
    remaining.filter((item) => item.uploadMethod === "stream"),
  );
  const files = remaining.filter((item) => item.uploadMethod !== "stream");
  let sessionId: string | undefined;
  for (let start = 0; start < files.length; start += PRESIGN_BATCH) {
    const batch = files.slice(start, start + PRESIGN_BATCH);
    const answer = await host.deps.services.presignUploads({
      ...uploadContext(context),
      ...(sessionId ? { upload_id: sessionId } : {}),
      files: batch.map((item) => ({
        name: item.name,
        size: item.size,
        mime_type: item.mimeType ?? mimeTypeForFile(item.name),
      })),
    });
    if (answer.upload_id) {
      sessionId = answer.upload_id;
      host.update({ params: paramsForNewSession(host.session, answer, queue.items().length) });
      await host.writeSessionRecord();
    }
    const answerFor = answersByName(
      answer.files,
      batch.map((item) => item.name),
    );
    batch.forEach((item, position) => {
      const next = represignedItem(item, answerFor(item.name, position), sessionId);
      Object.assign(item, next.patch);
      if (next.settled) settled += 1;
    });
    if (sessionId) {
      const stored = await checkUploadedStorageKeys(
        sessionId,
        batch.filter((item) => item.status !== "completed"),
        host.deps.services.checkUploadedFiles,
      );
      queue.markStorageKeysUploaded(stored);
    }
  }
  const changed = settled + skipped;
  if (changed > 0) {
    // Files queued again belong to a new completion.
    queue.completionFired = false;
    queue.urlTimestamp = Date.now();
    void queue.flush();
  }
  return changed;
}

// ----- retries -----

async function withRetrying(host: EngineHost, body: () => Promise<void>): Promise<void> {
  host.update({ retrying: true });
  host.setState({ isRetrying: true });
  try {
    await body();
  } finally {
    host.update({ retrying: false });
    host.setState({ isRetrying: false });
  }
}

/** False (with the status that says so) when there is no session to retry in. */
async function beginRetry(host: EngineHost, status: string): Promise<boolean> {
  const hasSession = !!(await host.ensureSession());
  await host.apply(beginRetryTransition(hasSession, status));
  return hasSession;
}

async function represignAndStart(
  host: EngineHost,
  items: readonly UploadQueueItem[],
  status: string,
): Promise<void> {
  host.setState({ preparingStatus: status });
  try {
    if ((await represignFiles(host, items)) > 0) void host.queue.start();
  } catch (error) {
    log.error("useUploadManager", "Re-presign failed:", errorText(error));
  }
}

function finishRetry(host: EngineHost, stillFailed: boolean, failedText: string) {
  const pending = host.queue.hasPendingWork();
  return host.apply(finishRetryTransition({ pending, stillFailed, failedText }));
}

export function retryAllFailed(host: EngineHost): Promise<void> {
  return withRetrying(host, async () => {
    const queue = host.queue;
    if (!(await beginRetry(host, "Re-preparing failed files..."))) return;
    const failed = queue.items().filter((f) => f.status === "failed");
    await ensureSourceFilesForRetry(host, failed);
    await reprepareFailedFiles(host, failed, sessionUploadType(host.session));
    if (host.session.params?.uploadId && Object.keys(host.session.sourceFiles).length > 0) {
      await host.writeSessionRecord();
    }
    host.setState({ preparingStatus: "Checking for files already uploaded..." });
    await markStored(host);
    await skipInGallery(host);
    host.setState({ preparingStatus: "Refreshing upload URLs..." });
    await queue.retryFailed();
    if (host.session.presignContext && queue.items().some((f) => f.status === "failed")) {
      await represignAndStart(host, queue.items(), "Requesting new upload URLs...");
    }
    const stillFailed = queue.items().some((f) => f.status === "failed");
    await finishRetry(host, stillFailed, ALL_URLS_FAILED_STATUS);
  });
}

export function retryOneFile(host: EngineHost, id: string): Promise<void> {
  return withRetrying(host, async () => {
    const queue = host.queue;
    const item = queue.getItem(id);
    if (!item || !(await beginRetry(host, "Re-preparing file..."))) return;
    const uploadType = sessionUploadType(host.session);
    if (item.status === "failed" && item.uploadMethod !== "multipart") {
      await ensureSourceFilesForRetry(host, [item]);
      await reprepareFailedFiles(host, [item], uploadType);
    }
    if (item.status === "failed" && needsItsOriginal(item)) {
      queue.persist();
      host.showFiles({ isUploading: false, preparingStatus: null });
      return;
    }
    const context = host.session.params ?? host.session.presignContext;
    const names = await loadGalleryNamesForDedup(
      context?.eventId,
      uploadType,
      host.deps.services.getSelection,
    );
    if (item.status !== "completed" && names.has(normalizeFileName(item.name))) {
      markSkippedExisting(item);
      void queue.flush();
      host.showFiles({
        isUploading: queue.hasPendingWork(),
        isComplete: queue.items().every((f) => f.status === "completed"),
        preparingStatus: null,
      });
      return;
    }
    host.setState({ preparingStatus: "Refreshing upload URL..." });
    await queue.retryFile(id);
    if (
      item.status === "failed" &&
      item.uploadMethod !== "multipart" &&
      host.session.presignContext
    ) {
      await represignAndStart(host, [item], "Requesting new upload URL...");
    }
    await finishRetry(host, item.status === "failed", ONE_URL_FAILED_STATUS);
  });
}
