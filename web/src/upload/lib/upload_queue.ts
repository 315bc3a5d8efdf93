// The page's scheduler for sending files to storage: six at a time, three attempts with growing
// waits, storage URLs refreshed before they expire, the whole list kept in the store so an upload
// survives a restart, and one completion per run once the manager has sealed it.
import {
  completeMultipartUpload,
  getMultipartPartUrl,
  storeGet,
  storeSet,
  onUploadProgress,
  uploadFile,
  uploadFilePart,
  uploadVideoSimple,
  uploadVideoTus,
  type UploadProgress,
  log,
} from "../../lib";
import { SerialWriter, Throttle, realTimers, type Timers } from "./rate_limits";
import { errorText, isPresignedUrlError } from "./upload_errors";
import {
  UPLOAD_CONCURRENCY,
  UPLOAD_MAX_ATTEMPTS,
  backoffDelayMs,
  planParts,
  presignedUrlNeedsRefresh,
} from "./upload_rules";
import {
  EMPTY_STATS,
  UPLOAD_QUEUE_KEY,
  type PersistedQueue,
  type UploadQueueItem,
  type UploadStats,
  type UrlRefresher,
} from "./upload_types";

/** UI notifications at most this often. */
export const NOTIFY_INTERVAL_MS = 100;
/** Store writes at most this often. */
export const PERSIST_INTERVAL_MS = 1000;

export const MISSING_URL_TEXT = "Missing presigned URL — was the presign request successful?";
export const MULTIPART_EXPIRED_TEXT =
  "Large file upload session expired — remove and upload this file again";
const REFRESH_FAILED_TEXT = "Failed to refresh upload URL";
const REPREPARE_ERRORS = ["Could not re-prepare", "Original file not found"];

export interface QueueDeps {
  uploadFile: typeof uploadFile;
  uploadFilePart: typeof uploadFilePart;
  uploadVideoTus: typeof uploadVideoTus;
  uploadVideoSimple: typeof uploadVideoSimple;
  onUploadProgress: typeof onUploadProgress;
  getMultipartPartUrl: typeof getMultipartPartUrl;
  completeMultipartUpload: typeof completeMultipartUpload;
  loadQueue(): Promise<PersistedQueue | null>;
  saveQueue(queue: PersistedQueue): Promise<void>;
  timers: Timers;
}

export const defaultQueueDeps: QueueDeps = {
  uploadFile,
  uploadFilePart,
  uploadVideoTus,
  uploadVideoSimple,
  onUploadProgress,
  getMultipartPartUrl,
  completeMultipartUpload,
  loadQueue: () => storeGet<PersistedQueue>(UPLOAD_QUEUE_KEY),
  saveQueue: (queue) => storeSet(UPLOAD_QUEUE_KEY, queue),
  timers: realTimers,
};

type ProgressCallback = (files: UploadQueueItem[]) => void;
type CompleteCallback = (files: UploadQueueItem[]) => void | Promise<void>;

/** Thrown inside an upload whose run was cancelled; its outcome is ignored. */
class StaleRun extends Error {}

const quoted = (item: UploadQueueItem) => `"${item.name}"`;

function markCompleted(item: UploadQueueItem): void {
  item.status = "completed";
  item.bytesSent = item.size;
  item.error = undefined;
}

function requeue(item: UploadQueueItem): void {
  item.status = "queued";
  item.bytesSent = 0;
}

export class UploadQueue {
  readonly concurrency = UPLOAD_CONCURRENCY;
  private files: UploadQueueItem[] = [];
  /** Items by id, so a progress event costs one lookup. */
  private byId = new Map<string, UploadQueueItem>();
  /** Bytes of the finished parts of multipart items in flight. */
  private partBase = new Map<string, number>();
  activeCount = 0;
  isRunning = false;
  private generation = 0;
  private onProgress: ProgressCallback | null = null;
  private onComplete: CompleteCallback | null = null;
  private urlRefresher: UrlRefresher | null = null;
  private unlisten: (() => void) | null = null;
  private destroyed = false;
  urlTimestamp = 0;
  pipelineOpen = false;
  pipelineSealed = false;
  completionFired = false;
  private readonly deps: QueueDeps;
  private readonly notifier: Throttle;
  private readonly writer: SerialWriter;

  constructor(deps: Partial<QueueDeps> = {}) {
    this.deps = { ...defaultQueueDeps, ...deps };
    this.notifier = new Throttle(() => this.notifyNow(), NOTIFY_INTERVAL_MS, this.deps.timers);
    this.writer = new SerialWriter(() => this.writeNow(), PERSIST_INTERVAL_MS, this.deps.timers);
  }

  // ----- life cycle -----

  async init(): Promise<void> {
    const unlisten = await this.deps.onUploadProgress((progress) => this.handleProgress(progress));
    if (this.destroyed) unlisten();
    else this.unlisten = unlisten;
    let stored: PersistedQueue | null = null;
    try {
      stored = await this.deps.loadQueue();
    } catch {
      stored = null;
    }
    if (!stored || !Array.isArray(stored.files)) return;
    this.urlTimestamp = typeof stored.savedAt === "number" ? stored.savedAt : this.now();
    this.setFiles(stored.files.map(restoredItem));
    if (this.files.some((f) => f.status !== "completed")) {
      log.warn(
        "UploadQueue",
        "Resuming incomplete upload — presigned URLs will refresh before retry",
      );
    }
  }

  destroy(): void {
    this.destroyed = true;
    this.unlisten?.();
    this.unlisten = null;
    this.notifier.cancel();
    void this.writer.flush();
  }

  setCallbacks(onProgress: ProgressCallback | null, onComplete: CompleteCallback | null): void {
    this.onProgress = onProgress;
    this.onComplete = onComplete;
  }

  setUrlRefresher(refresher: UrlRefresher | null): void {
    this.urlRefresher = refresher;
  }

  markUrlsFresh(): void {
    this.urlTimestamp = this.now();
  }

  /** Persists and notifies at once. */
  flush(): Promise<void> {
    this.notifier.now();
    this.writer.schedule();
    return this.writer.flush();
  }

  beginPipeline(): void {
    this.pipelineOpen = true;
    this.pipelineSealed = false;
    this.completionFired = false;
  }

  async sealPipeline(): Promise<void> {
    this.pipelineSealed = true;
    await this.emitCompleteIfDone();
  }

  getGeneration(): number {
    return this.generation;
  }

  canComplete(): boolean {
    return !this.pipelineOpen || this.pipelineSealed;
  }

  // ----- the list -----

  addFiles(items: UploadQueueItem[], generation?: number): void {
    if (generation !== undefined && generation !== this.generation) return;
    for (const item of items) this.insert(item);
    if (items.some((item) => item.status !== "completed")) this.completionFired = false;
    this.persist();
    this.notify();
    if (this.isRunning) this.processNext();
  }

  getFiles(): UploadQueueItem[] {
    return this.files.map((item) => ({ ...item }));
  }

  /** The live item (the manager edits items in place before persisting). */
  getItem(id: string): UploadQueueItem | undefined {
    return this.byId.get(id);
  }

  /** The live items, in order. */
  items(): readonly UploadQueueItem[] {
    return this.files;
  }

  getStats(): UploadStats {
    const stats: UploadStats = { ...EMPTY_STATS };
    for (const item of this.files) {
      stats.totalBytes += item.size;
      stats.sentBytes += item.bytesSent;
      if (item.isProof) continue;
      stats.total += 1;
      stats[item.status] += 1;
    }
    return stats;
  }

  isAllWorkDone(): boolean {
    return !this.files.some((f) => f.status === "queued" || f.status === "uploading");
  }

  hasPendingWork(): boolean {
    return !this.isAllWorkDone();
  }

  removeFile(id: string): void {
    const item = this.byId.get(id);
    if (!item) return;
    this.files = this.files.filter((f) => f !== item);
    this.byId.delete(id);
    this.persist();
    this.notify();
  }

  cancel(): void {
    this.generation += 1;
    this.isRunning = false;
    this.setFiles([]);
    this.partBase.clear();
    this.activeCount = 0;
    this.pipelineOpen = false;
    this.pipelineSealed = false;
    this.completionFired = false;
    this.notifier.now();
    this.writer.schedule();
    void this.writer.flush();
  }

  clear(): void {
    this.cancel();
  }

  markStorageKeysUploaded(keys: Iterable<string>): number {
    const stored = new Set(keys);
    let changed = 0;
    for (const item of this.files) {
      if (item.status === "completed" || !item.storageKey || !stored.has(item.storageKey)) continue;
      markCompleted(item);
      item.attempts = 0;
      changed += 1;
    }
    if (changed > 0) {
      this.persist();
      this.notify();
    }
    return changed;
  }

  // ----- running -----

  start(): Promise<void> {
    this.isRunning = true;
    this.processNext();
    return this.emitCompleteIfDone();
  }

  finishIfAllDone(): Promise<void> {
    return this.emitCompleteIfDone();
  }

  private processNext(): void {
    if (!this.isRunning) return;
    const generation = this.generation;
    while (this.activeCount < this.concurrency) {
      if (generation !== this.generation) return;
      const item = this.files.find((f) => f.status === "queued");
      if (!item) return;
      item.status = "uploading";
      item.bytesSent = 0;
      this.activeCount += 1;
      this.notify();
      void this.runUpload(item, generation);
    }
  }

  private async runUpload(item: UploadQueueItem, generation: number): Promise<void> {
    await this.uploadFile(item, generation);
    if (generation !== this.generation) return;
    this.activeCount -= 1;
    this.persist();
    this.notify();
    if (this.isAllWorkDone()) {
      this.isRunning = false;
      await this.emitCompleteIfDone();
    } else if (this.isRunning) {
      this.processNext();
    }
  }

  private async uploadFile(item: UploadQueueItem, generation: number): Promise<void> {
    if (generation !== this.generation) return;
    const wholeFile =
      item.uploadMethod !== "stream" &&
      !(item.uploadMethod === "multipart" && item.multipartSession);
    try {
      if (!wholeFile && item.uploadMethod === "multipart") {
        await this.uploadMultipartFile(item, generation);
      } else if (!wholeFile) {
        await this.uploadVideo(item);
      } else {
        await this.uploadWholeFile(item, generation);
      }
      if (generation !== this.generation) return;
      if (item.status !== "completed") markCompleted(item);
    } catch (error) {
      if (error instanceof StaleRun || generation !== this.generation) return;
      await this.failAttempt(item, errorText(error), wholeFile, generation);
    } finally {
      this.partBase.delete(item.id);
    }
  }

  private async uploadVideo(item: UploadQueueItem): Promise<void> {
    const threshold = item.tusThresholdBytes;
    const resumable = typeof threshold === "number" && item.size >= threshold;
    const upload = { url: item.presignedUrl, filePath: item.path, fileId: item.id };
    const result = resumable
      ? await this.deps.uploadVideoTus(upload)
      : await this.deps.uploadVideoSimple({
          ...upload,
          contentType: item.mimeType || item.contentType,
        });
    if (!result.success) throw new Error(result.error ?? "Video upload failed");
  }

  private async uploadWholeFile(item: UploadQueueItem, generation: number): Promise<void> {
    if (!item.presignedUrl) throw new Error(MISSING_URL_TEXT);
    if (this.needsRefresh(item)) {
      await this.refreshPresignedUrl(item);
      if (item.status === "completed" || generation !== this.generation) return;
    }
    log.info("UploadQueue", `Uploading ${quoted(item)} (${item.id})`);
    const put = () =>
      this.deps.uploadFile({
        url: item.presignedUrl,
        filePath: item.path,
        fileId: item.id,
        contentType: item.contentType,
      });
    let result = await put();
    if (result.success) return;
    const text = result.error ?? "Upload failed";
    if (generation !== this.generation) throw new StaleRun();
    if (!isPresignedUrlError(text) || !(await this.refreshPresignedUrl(item))) {
      throw new Error(text);
    }
    if (item.status === "completed" || generation !== this.generation) return;
    log.info("UploadQueue", `Retrying ${quoted(item)} after URL refresh`);
    result = await put();
    if (!result.success) throw new Error(result.error ?? "Upload failed");
  }

  private async uploadMultipartFile(item: UploadQueueItem, generation: number): Promise<void> {
    const session = item.multipartSession!;
    const contentType = item.mimeType || item.contentType;
    const parts: { part_number: number; etag: string }[] = [];
    let sent = 0;
    this.partBase.set(item.id, 0);
    for (const part of planParts(item.size, session.part_size)) {
      if (generation !== this.generation) throw new StaleRun();
      const { presigned_url } = await this.deps.getMultipartPartUrl(
        session.upload_id,
        part.partNumber,
        session.storage_key,
      );
      if (generation !== this.generation) throw new StaleRun();
      const result = await this.deps.uploadFilePart({
        url: presigned_url,
        filePath: item.path,
        fileId: item.id,
        offset: part.offset,
        length: part.length,
        contentType,
      });
      if (!result.success || !result.etag) {
        throw new Error(result.error ?? `Part ${part.partNumber} upload failed`);
      }
      parts.push({ part_number: part.partNumber, etag: result.etag });
      sent += part.length;
      this.partBase.set(item.id, sent);
      if (generation !== this.generation) throw new StaleRun();
      item.bytesSent = sent;
      this.notify();
    }
    await this.deps.completeMultipartUpload(
      session.upload_id,
      parts,
      session.storage_key,
      item.photoMetadata,
    );
  }

  private async failAttempt(
    item: UploadQueueItem,
    text: string,
    wholeFile: boolean,
    generation: number,
  ): Promise<void> {
    if (wholeFile) {
      log.error(
        "UploadQueue",
        `Error uploading ${quoted(item)} (attempt ${item.attempts + 1}/${UPLOAD_MAX_ATTEMPTS}):`,
        text,
      );
      if (isPresignedUrlError(text) && (await this.refreshPresignedUrl(item))) {
        if (generation !== this.generation || item.status === "completed") return;
        item.attempts += 1;
        if (item.attempts >= UPLOAD_MAX_ATTEMPTS) this.markFailed(item, text);
        else requeue(item);
        return;
      }
    }
    item.attempts += 1;
    if (item.attempts >= UPLOAD_MAX_ATTEMPTS) {
      this.markFailed(item, text);
      return;
    }
    requeue(item);
    this.notify();
    await this.sleep(backoffDelayMs(item.attempts));
  }

  private markFailed(item: UploadQueueItem, text: string): void {
    item.status = "failed";
    item.error = text;
  }

  // ----- progress -----

  private handleProgress(progress: UploadProgress): void {
    const item = this.byId.get(progress.file_id);
    if (!item || item.status !== "uploading") return;
    const base = item.uploadMethod === "multipart" ? (this.partBase.get(item.id) ?? 0) : 0;
    item.bytesSent = Math.min(item.size, base + progress.bytes_sent);
    this.notify();
  }

  // ----- storage URLs -----

  private needsRefresh(item: UploadQueueItem): boolean {
    return presignedUrlNeedsRefresh(item.presignedExpiresAt, this.urlTimestamp, this.now());
  }

  async refreshPresignedUrl(item: UploadQueueItem): Promise<boolean> {
    if (!this.urlRefresher) return false;
    log.info("UploadQueue", `Refreshing presigned URL for ${quoted(item)}`);
    try {
      const answer = await this.urlRefresher(item);
      if (answer?.alreadyUploaded) {
        markCompleted(item);
        this.persist();
        return true;
      }
      if (answer?.presignedUrl) {
        item.presignedUrl = answer.presignedUrl;
        if (answer.streamUid) {
          // A new video upload: its own id, threshold and expiry (or none) replace the old ones.
          item.streamUid = answer.streamUid;
          item.tusThresholdBytes = answer.tusThresholdBytes;
          item.presignedExpiresAt = answer.expiresAt;
        } else if (answer.expiresAt) {
          item.presignedExpiresAt = answer.expiresAt;
        }
        if (answer.storageKey) item.storageKey = answer.storageKey;
        this.urlTimestamp = this.now();
        this.persist();
        return true;
      }
      return false;
    } catch (error) {
      log.error("UploadQueue", `Failed to refresh URL for ${quoted(item)}:`, error);
      return false;
    }
  }

  async refreshPresignedUrls(items: readonly UploadQueueItem[]): Promise<void> {
    for (const item of items) {
      if (item.uploadMethod === "multipart") continue;
      const refreshed = await this.refreshPresignedUrl(item);
      if (!refreshed && item.status === "failed" && !item.error) item.error = REFRESH_FAILED_TEXT;
    }
  }

  async refreshPendingUrls(): Promise<{ refreshed: number; failed: number }> {
    let refreshed = 0;
    let failed = 0;
    // Chosen before any refresh: a refresh renews urlTimestamp, which would hide the age of the
    // other URLs without an expiry (a video's, for one).
    const stale = this.files.filter(
      (item) =>
        item.status !== "completed" &&
        item.uploadMethod !== "multipart" &&
        (!item.presignedUrl || this.needsRefresh(item)),
    );
    for (const item of stale) {
      if (await this.refreshPresignedUrl(item)) refreshed += 1;
      else failed += 1;
    }
    return { refreshed, failed };
  }

  // ----- retries -----

  async retryFailed(): Promise<void> {
    const failed = this.files.filter((f) => f.status === "failed");
    await this.refreshPresignedUrls(failed);
    let queued = 0;
    for (const item of failed) {
      if (item.status !== "failed") continue;
      if (item.uploadMethod === "multipart") {
        item.error ||= MULTIPART_EXPIRED_TEXT;
        continue;
      }
      if (isReprepareError(item.error)) continue;
      if (item.presignedUrl) {
        resetForRetry(item);
        queued += 1;
      }
    }
    this.isRunning = false;
    if (queued > 0) this.completionFired = false;
    this.persist();
    this.notify();
    if (queued > 0) await this.start();
  }

  async retryFile(id: string): Promise<void> {
    const item = this.byId.get(id);
    if (!item || item.status !== "failed") return;
    await this.refreshPresignedUrl(item);
    if (item.status !== "failed") return;
    if (item.uploadMethod === "multipart") {
      item.error ||= MULTIPART_EXPIRED_TEXT;
    } else if (!isReprepareError(item.error) && item.presignedUrl) {
      resetForRetry(item);
      this.completionFired = false;
      this.persist();
      this.notify();
      this.isRunning = false;
      await this.start();
      return;
    }
    this.persist();
    this.notify();
  }

  // ----- completion -----

  private async emitCompleteIfDone(): Promise<void> {
    if (!this.isAllWorkDone() || this.files.length === 0) return;
    if (!this.canComplete() || this.completionFired) return;
    this.completionFired = true;
    this.isRunning = false;
    void this.flush();
    await this.onComplete?.(this.getFiles());
  }

  // ----- notify and persist -----

  notify(): void {
    this.notifier.request();
  }

  persist(): void {
    this.writer.schedule();
  }

  private notifyNow(): void {
    this.onProgress?.(this.getFiles());
  }

  private writeNow(): Promise<void> {
    return this.deps.saveQueue({ files: this.getFiles(), savedAt: this.now() });
  }

  private insert(item: UploadQueueItem): void {
    const previous = this.byId.get(item.id);
    if (previous) this.files = this.files.filter((f) => f !== previous);
    this.files.push(item);
    this.byId.set(item.id, item);
  }

  private setFiles(items: UploadQueueItem[]): void {
    this.files = [];
    this.byId.clear();
    for (const item of items) this.insert(item);
  }

  private now(): number {
    return this.deps.timers.now();
  }

  private sleep(ms: number): Promise<void> {
    return new Promise((resolve) => this.deps.timers.setTimeout(resolve, ms));
  }
}

function isReprepareError(error: string | undefined): boolean {
  return !!error && REPREPARE_ERRORS.some((prefix) => error.startsWith(prefix));
}

function resetForRetry(item: UploadQueueItem): void {
  requeue(item);
  item.attempts = 0;
  item.error = undefined;
}

/** An item as loaded from the store: an interrupted upload starts over, sessions are gone. */
function restoredItem(stored: UploadQueueItem): UploadQueueItem {
  const item: UploadQueueItem = { ...stored };
  delete item.multipartSession;
  if (item.status === "uploading") requeue(item);
  return item;
}
