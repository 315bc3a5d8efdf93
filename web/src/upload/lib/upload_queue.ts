// The page's scheduler for sending files to storage: six at a time, three attempts with growing
// waits, storage URLs refreshed before they expire, the whole list kept in the store so an upload
// survives a restart, and one completion per run once the manager has sealed it.
import { type UploadProgress } from "../../lib";
import { log } from "../../lib";
import {
  StaleTransfer,
  afterFailedAttempt,
  defaultQueueDeps,
  markCompleted,
  queueForRetry,
  restoredItem,
  sendInParts,
  sendVideo,
  sendWholeFile,
  type QueueDeps,
  type TransferContext,
} from "./queue_transfers";
import { QueueUrls } from "./queue_urls";
import { SerialWriter, Throttle } from "./rate_limits";
import { sameItem } from "./same_item";
import { UPLOAD_CONCURRENCY } from "./upload_rules";
import {
  EMPTY_STATS,
  type PersistedQueue,
  type UploadQueueItem,
  type UploadStats,
  type UrlRefresher,
} from "./upload_types";

export {
  MISSING_URL_TEXT,
  MULTIPART_EXPIRED_TEXT,
  defaultQueueDeps,
  type QueueDeps,
} from "./queue_transfers";

/** UI notifications at most this often. */
export const NOTIFY_INTERVAL_MS = 100;
/** Store writes at most this often. */
export const PERSIST_INTERVAL_MS = 1000;

type ProgressCallback = (files: UploadQueueItem[]) => void;
type CompleteCallback = (files: UploadQueueItem[]) => void | Promise<void>;
type PartCallback = (item: UploadQueueItem, part: { part_number: number; etag: string }) => void;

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
  /** The last copy handed out per live item (items are edited in place). */
  private readonly copies = new WeakMap<UploadQueueItem, UploadQueueItem>();
  private onComplete: CompleteCallback | null = null;
  private onPart: PartCallback | null = null;
  private unlisten: (() => void) | null = null;
  private destroyed = false;
  private readonly urls: QueueUrls;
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
    this.urls = new QueueUrls(
      () => this.now(),
      () => this.persist(),
    );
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

  /** Stops for good: nothing more is started, not even after a back-off; the list is written. */
  destroy(): void {
    this.destroyed = true;
    this.isRunning = false;
    this.unlisten?.();
    this.unlisten = null;
    this.notifier.cancel();
    void this.writer.flush();
  }

  setCallbacks(onProgress: ProgressCallback | null, onComplete: CompleteCallback | null): void {
    this.onProgress = onProgress;
    this.onComplete = onComplete;
  }

  /** Told of each part of a multipart upload once storage has taken it. */
  setPartListener(listener: PartCallback | null): void {
    this.onPart = listener;
  }

  setUrlRefresher(refresher: UrlRefresher | null): void {
    this.urls.refresher = refresher;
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

  /**
   * A copy of every item. An item unchanged since the last call gives the same copy again, so a
   * notice about one file's progress copies that file, not all of them.
   */
  getFiles(): UploadQueueItem[] {
    return this.files.map((item) => {
      const last = this.copies.get(item);
      if (last && sameItem(last, item)) return last;
      const copy = { ...item };
      this.copies.set(item, copy);
      return copy;
    });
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
    if (this.destroyed) return Promise.resolve();
    this.isRunning = true;
    this.processNext();
    return this.emitCompleteIfDone();
  }

  finishIfAllDone(): Promise<void> {
    return this.emitCompleteIfDone();
  }

  private processNext(): void {
    if (!this.isRunning || this.destroyed) return;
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
      const transfer = this.transferContext(generation);
      if (!wholeFile && item.uploadMethod === "multipart") {
        await sendInParts(transfer, item);
      } else if (!wholeFile) {
        await sendVideo(transfer, item);
      } else {
        await sendWholeFile(transfer, item);
      }
      if (generation !== this.generation) return;
      if (item.status !== "completed") markCompleted(item);
    } catch (error) {
      if (error instanceof StaleTransfer || generation !== this.generation) return;
      await afterFailedAttempt(this.transferContext(generation), item, error, wholeFile);
    } finally {
      this.partBase.delete(item.id);
    }
  }

  private transferContext(generation: number): TransferContext {
    return {
      deps: this.deps,
      isCurrent: () => generation === this.generation,
      needsRefresh: (item) => this.needsRefresh(item),
      refreshPresignedUrl: (item) => this.refreshPresignedUrl(item),
      partsSent: (item, bytes, part) => {
        this.partBase.set(item.id, bytes);
        if (part) this.onPart?.(item, part);
      },
      notify: () => this.notify(),
      sleep: (ms) => this.sleep(ms),
    };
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

  get urlTimestamp(): number {
    return this.urls.timestamp;
  }

  set urlTimestamp(value: number) {
    this.urls.timestamp = value;
  }

  private needsRefresh(item: UploadQueueItem): boolean {
    return this.urls.needsRefresh(item);
  }

  refreshPresignedUrl(item: UploadQueueItem): Promise<boolean> {
    return this.urls.refresh(item);
  }

  refreshPendingUrls(): Promise<{ refreshed: number; failed: number }> {
    return this.urls.refreshPending(this.files);
  }

  // ----- retries -----

  async retryFailed(): Promise<void> {
    const failed = this.files.filter((f) => f.status === "failed");
    await this.urls.refreshFailed(failed);
    const queued = failed.filter((item) => item.status === "failed" && queueForRetry(item));
    // Uploads of the run may still be going: with nothing queued again the queue keeps running.
    if (queued.length > 0) this.completionFired = false;
    this.persist();
    this.notify();
    if (queued.length > 0) await this.start();
  }

  async retryFile(id: string): Promise<void> {
    const item = this.byId.get(id);
    if (!item || item.status !== "failed") return;
    await this.refreshPresignedUrl(item);
    if (item.status !== "failed") return;
    const queued = queueForRetry(item);
    if (queued) this.completionFired = false;
    this.persist();
    this.notify();
    if (!queued) return;
    this.isRunning = false;
    await this.start();
  }

  // ----- completion -----

  private async emitCompleteIfDone(): Promise<void> {
    if (this.destroyed || !this.isAllWorkDone() || this.files.length === 0) return;
    if (!this.canComplete() || this.completionFired) return;
    this.completionFired = true;
    this.isRunning = false;
    void this.flush();
    await this.onComplete?.(this.getFiles());
  }

  // ----- notify and persist -----

  notify(): void {
    if (!this.destroyed) this.notifier.request();
  }

  persist(): void {
    if (!this.destroyed) this.writer.schedule();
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
