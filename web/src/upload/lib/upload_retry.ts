// Keeping an upload going beyond the happy path: fresh storage URLs for the queue, picking up an
// upload a restart interrupted, presigning again when a session is gone, and retrying failed
// files after finding and preparing their originals again.
import type { PresignedFile } from "../../lib";
import { markSkippedExisting, loadGalleryNamesForDedup, skipFilesInGallery } from "./dedup";
import { isTempUploadPath, mimeTypeForFile } from "./file_kinds";
import { joinFolderAndName, normalizeFileName, parentFolder } from "./file_names";
import { PRESIGN_BATCH } from "./prepare";
import { uploadContext, type UploadParams } from "./session_record";
import { checkUploadedStorageKeys, markAlreadyUploaded } from "./storage_check";
import { activeContextOf, type UploadManager } from "./upload_manager";
import { errorText, isUploadSessionGoneError } from "./upload_errors";
import { presignedUrlNeedsRefresh } from "./upload_rules";
import type { UploadQueueItem, UploadType, UrlRefresh, UrlRefresher } from "./upload_types";

export const SESSION_EXPIRED_STATUS = "Upload session expired — cancel and start a new upload";
export const ALL_URLS_FAILED_STATUS =
  "Could not get new upload URLs — cancel and start a fresh upload";
export const ONE_URL_FAILED_STATUS =
  "Could not get a new upload URL — cancel and start a fresh upload";
export const ORIGINAL_NOT_FOUND_TEXT = "Original file not found — re-add from source folder";
export const REPREPARE_FAILED_PREFIX = "Could not re-prepare file: ";
export const NO_NEW_URL_TEXT = "Could not get a new upload URL";

const isReprepareError = (error?: string) =>
  !!error &&
  (error.startsWith("Could not re-prepare") || error.startsWith("Original file not found"));

/** The folder of the first item whose original is not a temporary file. */
export function sourceFolderOfUploads(items: readonly UploadQueueItem[]): string | null {
  for (const item of items) {
    const original = item.originalPath ?? item.path;
    if (original && !isTempUploadPath(original)) return parentFolder(original);
  }
  return null;
}

// ----- the queue's URL refresher -----

/**
 * A video is sent to the address of a video upload (tus or form POST), which an object-storage
 * URL cannot replace: it gets a new video upload, as on its first attempt.
 */
async function openVideoUploadAgain(
  manager: UploadManager,
  item: UploadQueueItem,
): Promise<UrlRefresh | null> {
  const context = manager.presignContext ?? manager.params;
  if (!context) return null;
  const answer = await manager.deps.services.createVideoDirectUpload(uploadContext(context), {
    name: item.name,
    size: item.size,
    mime_type: item.mimeType ?? mimeTypeForFile(item.name),
  });
  if (!answer.upload_url || !answer.stream_uid) return null;
  if (answer.upload_id) item.sessionUploadId = answer.upload_id;
  return {
    presignedUrl: answer.upload_url,
    streamUid: answer.stream_uid,
    tusThresholdBytes: answer.tus_threshold_bytes,
  };
}

async function presignAgain(
  manager: UploadManager,
  item: UploadQueueItem,
  sessionId: string,
): Promise<UrlRefresh | null> {
  const uploadId = item.sessionUploadId ?? sessionId;
  if (!uploadId || (!item.storageKey && !item.name)) return null;
  const answer = await manager.deps.services.refreshUploadPresign({
    upload_id: uploadId,
    ...(item.storageKey ? { storage_key: item.storageKey } : { name: item.name }),
    size: item.size,
    mime_type: item.mimeType ?? mimeTypeForFile(item.name),
  });
  if (answer.already_uploaded) {
    return {
      presignedUrl: "",
      alreadyUploaded: true,
      storageKey: answer.storage_key ?? item.storageKey,
    };
  }
  if (answer.presigned_url) {
    if (answer.upload_id) item.sessionUploadId = answer.upload_id;
    return {
      presignedUrl: answer.presigned_url,
      expiresAt: answer.expires_at,
      storageKey: answer.storage_key,
    };
  }
  return null;
}

export function createUrlRefresher(manager: UploadManager): UrlRefresher {
  return async (item) => {
    const session = await manager.ensureSession();
    if (!session) return null;
    try {
      return item.uploadMethod === "stream"
        ? await openVideoUploadAgain(manager, item)
        : await presignAgain(manager, item, session.uploadId);
    } catch (error) {
      const text = errorText(error);
      if (isUploadSessionGoneError(text)) {
        console.warn(`[UrlRefresher] Upload session expired for "${item.name}"`);
      } else {
        console.error(`[UrlRefresher] Failed for "${item.name}"`, text);
      }
      return null;
    }
  };
}

// ----- resume -----

async function skipInGallery(manager: UploadManager, suffix = ""): Promise<void> {
  const queue = manager.queue!;
  const context = manager.params ?? manager.presignContext;
  const names = await loadGalleryNamesForDedup(
    context?.eventId,
    context?.uploadType ?? "selection",
    manager.deps.services.getSelection,
  );
  const skipped = skipFilesInGallery(queue.items(), names);
  if (skipped > 0) {
    console.log(`[useUploadManager] Skipped ${skipped} files already in gallery${suffix}`);
    queue.persist();
    queue.notify();
  }
}

async function markStored(manager: UploadManager): Promise<void> {
  const marked = await markAlreadyUploaded(
    manager.queue!,
    manager.params?.uploadId,
    manager.deps.services.checkUploadedFiles,
  );
  if (marked > 0) console.log(`[useUploadManager] Skipped ${marked} files already in storage`);
}

/** Picks up the queue a restart left behind. */
export async function resumeUpload(manager: UploadManager): Promise<void> {
  const queue = manager.queue!;
  const items = queue.items();
  if (items.length === 0) return;
  const stored = await manager.readSessionRecord();
  const unfinished = items.some((f) => f.status === "queued" || f.status === "uploading");
  if (unfinished && stored?.params) {
    manager.params = stored.params;
    manager.presignContext = stored.presignContext ?? null;
    manager.sourceFiles = { ...(stored.sourceFiles ?? {}) };
    for (const item of items) {
      const original = item.originalPath ?? item.path;
      if (!manager.sourceFiles[item.name] && original && !isTempUploadPath(original)) {
        manager.sourceFiles[item.name] = { path: original, size: item.originalSize ?? item.size };
      }
    }
    const params = stored.params;
    manager.showFiles({
      isUploading: true,
      isComplete: false,
      uploadTarget: params.eventId
        ? { eventId: params.eventId, bookingId: params.bookingId ?? null }
        : null,
      activeUploadContext: activeContextOf(params),
      sessionTotalFiles: params.fileCount,
      sessionTotalBytes: 0,
    });
    await markStored(manager);
    await skipInGallery(manager);
    await recoverStaleUploadUrls(manager);
    if (queue.hasPendingWork()) void queue.start();
    else void queue.finishIfAllDone();
    manager.showFiles();
    return;
  }
  if (unfinished) {
    console.warn("[useUploadManager] Discarding orphaned upload queue (no session context)");
    queue.clear();
    await manager.clearSessionRecord();
    return;
  }
  if (stored?.params?.uploadId) {
    manager.params = stored.params;
    manager.presignContext = stored.presignContext ?? null;
    manager.sourceFiles = { ...(stored.sourceFiles ?? {}) };
  }
  manager.showFiles({
    isComplete: items.every((f) => f.status === "completed"),
  });
}

/** Items that need a new URL from the service: not done, not multipart, failed or URL-less. */
function needsNewUrl(item: UploadQueueItem, urlTimestamp: number): boolean {
  if (item.status === "completed" || item.uploadMethod === "multipart") return false;
  if (item.status === "failed" || !item.presignedUrl) return true;
  // A URL the refresher could not renew is as good as none.
  return presignedUrlNeedsRefresh(item.presignedExpiresAt, urlTimestamp, Date.now());
}

export async function recoverStaleUploadUrls(manager: UploadManager): Promise<void> {
  const queue = manager.queue!;
  try {
    const { failed } = await queue.refreshPendingUrls();
    if (failed === 0) return;
    const stale = queue.items().filter((item) => needsNewUrl(item, queue.urlTimestamp));
    console.log(
      `[useUploadManager] Re-presigning ${stale.length} files after stale upload session`,
    );
    await represignFiles(manager, stale);
  } catch (error) {
    console.error("[useUploadManager] recoverStaleUploadUrls failed:", errorText(error));
  }
}

// ----- re-presign -----

function paramsForNewSession(manager: UploadManager, uploadId: string): UploadParams {
  const context = manager.presignContext;
  const base: UploadParams = manager.params ?? {
    ...(context ?? { uploadType: "selection" as UploadType }),
    uploadId,
    fileCount: manager.queue!.items().length,
  };
  return { ...base, uploadId };
}

/** Presigns the items again in a new service session; answers how many were settled. */
export async function represignFiles(
  manager: UploadManager,
  given: readonly UploadQueueItem[],
): Promise<number> {
  const queue = manager.queue!;
  const targets = given.filter((item) => needsNewUrl(item, queue.urlTimestamp));
  const context = manager.presignContext ?? manager.params;
  if (targets.length === 0 || !context) return 0;
  const names = await loadGalleryNamesForDedup(
    context.eventId,
    context.uploadType,
    manager.deps.services.getSelection,
  );
  const skipped = skipFilesInGallery(targets, names);
  if (skipped > 0) {
    console.log(`[useUploadManager] Skipped ${skipped} files already in gallery during re-presign`);
  }
  const remaining = targets.filter((item) => item.status !== "completed");
  let settled = 0;
  // Videos are not presigned: each gets a new video upload through the refresher.
  for (const video of remaining.filter((item) => item.uploadMethod === "stream")) {
    if (!(await queue.refreshPresignedUrl(video))) {
      video.status = "failed";
      video.error = NO_NEW_URL_TEXT;
      continue;
    }
    if (video.status !== "completed") {
      video.status = "queued";
      video.bytesSent = 0;
      video.attempts = 0;
      video.error = undefined;
    }
    settled += 1;
  }
  const files = remaining.filter((item) => item.uploadMethod !== "stream");
  let sessionId: string | undefined;
  for (let start = 0; start < files.length; start += PRESIGN_BATCH) {
    const batch = files.slice(start, start + PRESIGN_BATCH);
    const answer = await manager.deps.services.presignUploads({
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
      const params = paramsForNewSession(manager, answer.upload_id);
      if (answer.booking_id) params.bookingId = answer.booking_id;
      if (answer.event_id) params.eventId = answer.event_id;
      manager.params = params;
      await manager.writeSessionRecord();
    }
    const byName = new Map<string, PresignedFile>();
    for (const entry of answer.files ?? []) {
      const name = entry.name ?? entry.filename;
      if (name !== undefined && !byName.has(name)) byName.set(name, entry);
    }
    batch.forEach((item, position) => {
      const own = byName.get(item.name) ?? answer.files?.[position];
      if (own?.already_uploaded) {
        item.status = "completed";
        item.bytesSent = item.size;
        item.error = undefined;
        settled += 1;
      } else if (own?.presigned_url) {
        item.presignedUrl = own.presigned_url;
        item.presignedExpiresAt = own.expires_at;
        if (own.storage_key) item.storageKey = own.storage_key;
        item.sessionUploadId = own.upload_id ?? sessionId;
        item.status = "queued";
        item.bytesSent = 0;
        item.attempts = 0;
        item.error = undefined;
        settled += 1;
      } else {
        item.status = "failed";
        item.error = NO_NEW_URL_TEXT;
      }
    });
    if (sessionId) {
      const stored = await checkUploadedStorageKeys(
        sessionId,
        batch.filter((item) => item.status !== "completed"),
        manager.deps.services.checkUploadedFiles,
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

// ----- finding and preparing originals again -----

async function existing(manager: UploadManager, path: string | null | undefined) {
  if (!path) return false;
  try {
    return await manager.deps.native.pathExists(path);
  } catch {
    return false;
  }
}

export async function locateSourceFile(
  manager: UploadManager,
  item: UploadQueueItem,
): Promise<{ path: string; size: number } | null> {
  const entry = manager.sourceFiles[item.name];
  const folder = sourceFolderOfUploads(manager.queue!.items());
  const candidates = [
    item.originalPath && !isTempUploadPath(item.originalPath) ? item.originalPath : null,
    item.path && !isTempUploadPath(item.path) ? item.path : null,
    entry?.path ?? null,
    folder ? joinFolderAndName(folder, item.name) : null,
  ];
  for (const path of candidates) {
    if (path && (await existing(manager, path))) {
      return { path, size: entry?.size ?? item.originalSize ?? item.size };
    }
  }
  return null;
}

export async function ensureSourceFilesForRetry(
  manager: UploadManager,
  failed: readonly UploadQueueItem[],
): Promise<void> {
  const sources = manager.sourceFiles;
  for (const item of manager.queue!.items()) {
    const original = item.originalPath ?? item.path;
    if (!sources[item.name] && original && !isTempUploadPath(original)) {
      sources[item.name] = { path: original, size: item.originalSize ?? item.size };
    }
  }
  // A copy still on disk needs no original; an entry whose file moved away is no entry.
  let missing: UploadQueueItem[] = [];
  for (const item of failed) {
    if (!isTempUploadPath(item.path) || (await existing(manager, item.path))) continue;
    const entry = sources[item.name];
    if (entry && (await existing(manager, entry.path))) continue;
    delete sources[item.name];
    missing.push(item);
  }
  const folder = sourceFolderOfUploads(manager.queue!.items());
  if (folder) {
    for (const item of missing) {
      const path = joinFolderAndName(folder, item.name);
      if (path && (await existing(manager, path))) {
        sources[item.name] = { path, size: item.originalSize ?? item.size };
      }
    }
    missing = missing.filter((item) => !sources[item.name]);
  }
  if (missing.length === 0) return;
  try {
    const chosen = await manager.deps.native.openFolderDialog();
    if (!chosen) return;
    const found = await manager.deps.native.collectUploadPaths([chosen]);
    const byName = new Map(found.map((file) => [normalizeFileName(file.name), file]));
    for (const item of missing) {
      const file = byName.get(normalizeFileName(item.name));
      if (file) sources[item.name] = { path: file.path, size: file.size };
    }
  } catch (error) {
    console.error("[ensureSourceFilesForRetry] Folder picker failed:", errorText(error));
  }
}

export async function reprepareFailedFiles(
  manager: UploadManager,
  items: readonly UploadQueueItem[],
  uploadType: UploadType,
): Promise<void> {
  for (const item of items) {
    if (item.status !== "failed" || item.uploadMethod === "multipart") continue;
    if (await existing(manager, item.path)) {
      const located = await locateSourceFile(manager, item);
      if (located) {
        item.originalPath = located.path;
        item.originalSize = located.size;
      }
      item.error = undefined;
      continue;
    }
    const located = await locateSourceFile(manager, item);
    if (!located) {
      item.error = ORIGINAL_NOT_FOUND_TEXT;
      continue;
    }
    try {
      const prepared = await manager.prepare(
        { name: item.name, path: located.path, size: located.size },
        item.photoMetadata?.sequence ?? 0,
        uploadType,
      );
      item.path = prepared.path;
      item.size = prepared.size;
      item.contentType = prepared.contentType;
      item.mimeType = prepared.mimeType;
      item.originalPath = prepared.originalPath;
      item.originalSize = prepared.originalSize;
      item.error = undefined;
    } catch (error) {
      item.error = `${REPREPARE_FAILED_PREFIX}${errorText(error)}`;
    }
  }
}

// ----- retries -----

function sessionUploadType(manager: UploadManager): UploadType {
  return manager.params?.uploadType ?? manager.presignContext?.uploadType ?? "selection";
}

async function withRetrying(manager: UploadManager, body: () => Promise<void>): Promise<void> {
  manager.retrying = true;
  manager.setState({ isRetrying: true });
  try {
    await body();
  } finally {
    manager.retrying = false;
    manager.setState({ isRetrying: false });
  }
}

/** False (with the status that says so) when there is no session to retry in. */
async function beginRetry(manager: UploadManager, status: string): Promise<boolean> {
  if (!(await manager.ensureSession())) {
    manager.setState({ preparingStatus: SESSION_EXPIRED_STATUS });
    return false;
  }
  manager.setState({ isUploading: true, isComplete: false, preparingStatus: status });
  return true;
}

async function represignAndStart(
  manager: UploadManager,
  items: readonly UploadQueueItem[],
  status: string,
): Promise<void> {
  manager.setState({ preparingStatus: status });
  try {
    if ((await represignFiles(manager, items)) > 0) void manager.queue!.start();
  } catch (error) {
    console.error("[useUploadManager] Re-presign failed:", errorText(error));
  }
}

async function finishRetry(manager: UploadManager, stillFailed: boolean, failedText: string) {
  const queue = manager.queue!;
  const pending = queue.hasPendingWork();
  if (!pending) await queue.finishIfAllDone();
  manager.showFiles({
    isUploading: pending,
    isComplete: false,
    preparingStatus: stillFailed && !pending ? failedText : null,
  });
}

export function retryAllFailed(manager: UploadManager): Promise<void> {
  return withRetrying(manager, async () => {
    const queue = manager.queue!;
    if (!(await beginRetry(manager, "Re-preparing failed files..."))) return;
    const failed = queue.items().filter((f) => f.status === "failed");
    await ensureSourceFilesForRetry(manager, failed);
    await reprepareFailedFiles(manager, failed, sessionUploadType(manager));
    if (manager.params?.uploadId && Object.keys(manager.sourceFiles).length > 0) {
      await manager.writeSessionRecord();
    }
    manager.setState({ preparingStatus: "Checking for files already uploaded..." });
    await markStored(manager);
    await skipInGallery(manager);
    manager.setState({ preparingStatus: "Refreshing upload URLs..." });
    await queue.retryFailed();
    if (manager.presignContext && queue.items().some((f) => f.status === "failed")) {
      await represignAndStart(manager, queue.items(), "Requesting new upload URLs...");
    }
    const stillFailed = queue.items().some((f) => f.status === "failed");
    await finishRetry(manager, stillFailed, ALL_URLS_FAILED_STATUS);
  });
}

export function retryOneFile(manager: UploadManager, id: string): Promise<void> {
  return withRetrying(manager, async () => {
    const queue = manager.queue!;
    const item = queue.getItem(id);
    if (!item || !(await beginRetry(manager, "Re-preparing file..."))) return;
    const uploadType = sessionUploadType(manager);
    if (item.status === "failed" && item.uploadMethod !== "multipart") {
      await ensureSourceFilesForRetry(manager, [item]);
      await reprepareFailedFiles(manager, [item], uploadType);
    }
    if (isReprepareError(item.error)) {
      queue.persist();
      manager.showFiles({ isUploading: false, preparingStatus: null });
      return;
    }
    const context = manager.params ?? manager.presignContext;
    const names = await loadGalleryNamesForDedup(
      context?.eventId,
      uploadType,
      manager.deps.services.getSelection,
    );
    if (item.status !== "completed" && names.has(normalizeFileName(item.name))) {
      markSkippedExisting(item);
      void queue.flush();
      manager.showFiles({
        isUploading: queue.hasPendingWork(),
        isComplete: queue.items().every((f) => f.status === "completed"),
        preparingStatus: null,
      });
      return;
    }
    manager.setState({ preparingStatus: "Refreshing upload URL..." });
    await queue.retryFile(id);
    if (item.status === "failed" && item.uploadMethod !== "multipart" && manager.presignContext) {
      await represignAndStart(manager, [item], "Requesting new upload URL...");
    }
    await finishRetry(manager, item.status === "failed", ONE_URL_FAILED_STATUS);
  });
}
