// The upload manager of the main window: turns an upload request into queued uploads (checks,
// de-duplication, preparation, presigning in order), reports a finished run to the service,
// has renditions made, removes temporary files, and exposes the state the upload views show.
import {
  abortMultipartUpload,
  checkUploadedFiles,
  completeRenditions,
  completeUpload,
  createVideoDirectUpload,
  initiateMultipartUpload,
  presignRenditions,
  presignUploads,
  refreshUploadPresign,
  getSelection,
  type PresignAnswer,
  type PresignedFile,
  type UploadFileInfo,
  ApiError,
  eventGalleryUrl,
  galleryShareUrl,
  normalizeShareLink,
  storeGet,
  storeSet,
  cleanupTempFiles,
  collectUploadPaths,
  compressProofToTemp,
  compressToTemp,
  makeRenditionsToTemp,
  openFolderDialog,
  pathExists,
  readImageMetadata,
  uploadFile,
} from "../../lib";
import { loadGalleryNamesForDedup } from "./dedup";
import { rememberOriginalsFolder } from "./editor_memory";
import { isTempUploadPath, isVideoFile, splitVideosFromOthers } from "./file_kinds";
import { normalizeFileName } from "./file_names";
import {
  PRESIGN_BATCH,
  prepareFilesInOrder,
  prepareUploadFile,
  unpreparedFile,
  type PreparedUploadFile,
  type SourceFile,
} from "./prepare";
import {
  failedMultipartItem,
  failedQueueItem,
  failedVideoItem,
  multipartQueueItem,
  proofQueueItemFromPresign,
  queueItemFromPresign,
  skippedQueueItem,
  videoQueueItem,
} from "./queue_items";
import { generateRenditions, removeQuietly, type RenditionCandidate } from "./renditions";
import {
  UPLOAD_SESSION_KEY,
  sessionFields,
  uploadContext,
  type PresignContext,
  type SourceFiles,
  type UploadParams,
  type UploadSessionFields,
  type UploadSessionParams,
} from "./session_record";
import { checkUploadedStorageKeys } from "./storage_check";
import { errorText } from "./upload_errors";
import { UploadQueue, type QueueDeps } from "./upload_queue";
import { createUrlRefresher, resumeUpload, retryAllFailed, retryOneFile } from "./upload_retry";
import {
  EMPTY_STATS,
  type UploadQueueItem,
  type UploadStats,
  type UploadType,
} from "./upload_types";

/** Non-video files of at least this size go multipart. */
export const MULTIPART_THRESHOLD_BYTES = 104_857_600;

export interface UploadRequest extends UploadSessionFields {
  filePaths: SourceFile[];
  studioName?: string;
  watermarkEnabled?: boolean;
  showNobraLogo?: boolean;
}

export interface UploadTarget {
  eventId: string;
  bookingId: string | null;
}

export interface ActiveUploadContext {
  eventId: string | null;
  eventName: string | null;
  bookingId: string | null;
  bookingName: string | null;
  clientName: string | null;
}

export interface UploadManagerState {
  files: UploadQueueItem[];
  stats: UploadStats;
  isUploading: boolean;
  isComplete: boolean;
  isRetrying: boolean;
  preparingStatus: string | null;
  galleryUrl: string | null;
  uploadTarget: UploadTarget | null;
  activeUploadContext: ActiveUploadContext | null;
  sessionTotalFiles: number;
  sessionTotalBytes: number;
}

export const IDLE_STATE: UploadManagerState = {
  files: [],
  stats: EMPTY_STATS,
  isUploading: false,
  isComplete: false,
  isRetrying: false,
  preparingStatus: null,
  galleryUrl: null,
  uploadTarget: null,
  activeUploadContext: null,
  sessionTotalFiles: 0,
  sessionTotalBytes: 0,
};

export const services = {
  presignUploads,
  refreshUploadPresign,
  checkUploadedFiles,
  initiateMultipartUpload,
  createVideoDirectUpload,
  completeUpload,
  abortMultipartUpload,
  getSelection,
  presignRenditions,
  completeRenditions,
};

export const native = {
  readImageMetadata,
  compressToTemp,
  compressProofToTemp,
  makeRenditionsToTemp,
  cleanupTempFiles,
  uploadFile,
  pathExists,
  collectUploadPaths,
  openFolderDialog,
};

export interface ManagerDeps {
  services: typeof services;
  native: typeof native;
  queue: Partial<QueueDeps>;
  store: { get: typeof storeGet; set: typeof storeSet };
}

export const defaultManagerDeps: ManagerDeps = {
  services,
  native,
  queue: {},
  store: { get: storeGet, set: storeSet },
};

type Listener = () => void;

export function activeContextOf(fields: UploadSessionFields): ActiveUploadContext {
  return {
    eventId: fields.eventId ?? null,
    eventName: fields.eventName ?? null,
    bookingId: fields.bookingId ?? null,
    bookingName: fields.bookingName ?? null,
    clientName: fields.clientName ?? null,
  };
}

/** Text fields trimmed; an empty text is absent. */
function present(value: string | undefined | null): string | undefined {
  const trimmed = value?.trim();
  return trimmed ? trimmed : undefined;
}

function trimRequest(request: UploadRequest): UploadRequest {
  return {
    ...request,
    clientName: present(request.clientName),
    bookingId: present(request.bookingId),
    bookingName: present(request.bookingName),
    eventId: present(request.eventId),
    eventName: present(request.eventName),
  };
}

function sizeChange(files: readonly PreparedUploadFile[]): number {
  return files.reduce((sum, file) => sum + file.size - file.originalSize, 0);
}

const fileInfo = (file: PreparedUploadFile): UploadFileInfo => ({
  name: file.name,
  size: file.size,
  mime_type: file.mimeType,
});

/** What one run of startUpload knows while its lanes go on. */
interface Run {
  request: UploadRequest;
  generation: number;
  names: Set<string>;
  presignBatches: number;
  batch: number;
  /** As last answered by the service. */
  eventId?: string;
  bookingId?: string;
  sessionWritten: boolean;
}

export class UploadManager {
  queue: UploadQueue | null = null;
  params: UploadParams | null = null;
  presignContext: PresignContext | null = null;
  sourceFiles: SourceFiles = {};
  tempPaths: string[] = [];
  multipartSessions: { upload_id: string; storage_key: string }[] = [];
  starting = false;
  retrying = false;
  cancelled = false;
  readonly deps: ManagerDeps;
  private state: UploadManagerState = IDLE_STATE;
  private listeners = new Set<Listener>();
  private mounted: Promise<void> | null = null;

  constructor(deps: Partial<ManagerDeps> = {}) {
    this.deps = { ...defaultManagerDeps, ...deps };
  }

  // ----- state -----

  getState = (): UploadManagerState => this.state;

  subscribe = (listener: Listener): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  setState(patch: Partial<UploadManagerState>): void {
    this.state = { ...this.state, ...patch, stats: this.queue?.getStats() ?? EMPTY_STATS };
    for (const listener of [...this.listeners]) listener();
  }

  /** The queue's items copied into the state. */
  showFiles(patch: Partial<UploadManagerState> = {}): void {
    this.setState({ files: this.queue?.getFiles() ?? [], ...patch });
  }

  // ----- mount -----

  /** Creates the queue, loads what a restart interrupted and picks it up. */
  mount(): Promise<void> {
    this.mounted ??= this.doMount();
    return this.mounted;
  }

  private async doMount(): Promise<void> {
    const queue = new UploadQueue(this.deps.queue);
    this.queue = queue;
    queue.setUrlRefresher(createUrlRefresher(this));
    queue.setCallbacks(
      (files) => {
        if (!this.cancelled) this.setState({ files });
      },
      (files) => this.handleComplete(files),
    );
    await queue.init();
    await resumeUpload(this);
  }

  unmount(): void {
    this.queue?.destroy();
  }

  // ----- session record -----

  async writeSessionRecord(): Promise<void> {
    if (!this.params) return;
    const record: UploadSessionParams = {
      params: this.params,
      presignContext: this.presignContext,
      sourceFiles: this.sourceFiles,
    };
    await this.deps.store.set(UPLOAD_SESSION_KEY, record).catch(() => undefined);
  }

  async clearSessionRecord(): Promise<void> {
    this.params = null;
    this.presignContext = null;
    this.sourceFiles = {};
    await this.deps.store.set(UPLOAD_SESSION_KEY, null).catch(() => undefined);
  }

  async readSessionRecord(): Promise<UploadSessionParams | null> {
    try {
      return await this.deps.store.get<UploadSessionParams>(UPLOAD_SESSION_KEY);
    } catch {
      return null;
    }
  }

  /** The session in memory, else the stored one (restoring its context and sources). */
  async ensureSession(): Promise<UploadParams | null> {
    if (this.params) return this.params;
    const stored = await this.readSessionRecord();
    if (!stored?.params) return null;
    this.params = stored.params;
    this.presignContext ??= stored.presignContext ?? null;
    this.sourceFiles = { ...(stored.sourceFiles ?? {}), ...this.sourceFiles };
    return this.params;
  }

  private setSessionFromAnswer(run: Run, uploadId: string): void {
    const request = run.request;
    this.params = {
      uploadId,
      clientId: request.clientId,
      clientName: request.clientName,
      bookingId: run.bookingId ?? request.bookingId,
      bookingName: request.bookingName,
      eventId: run.eventId ?? request.eventId,
      eventName: request.eventName,
      uploadType: request.uploadType,
      extraInvoiceId: request.extraInvoiceId,
      fileCount: request.filePaths.length,
      studioName: request.studioName,
      watermarkEnabled: request.watermarkEnabled,
      showNobraLogo: request.showNobraLogo,
    };
    run.sessionWritten = true;
    void this.writeSessionRecord();
  }

  // ----- preparation -----

  prepare(file: SourceFile, sequence: number, uploadType: UploadType): Promise<PreparedUploadFile> {
    const choices = this.params ?? this.currentRequest;
    return prepareUploadFile(
      file,
      sequence,
      {
        uploadType,
        tempPaths: this.tempPaths,
        studioName: choices?.studioName,
        watermark: choices?.watermarkEnabled ?? true,
        showLogo: choices?.showNobraLogo ?? false,
      },
      this.deps.native,
    );
  }

  private currentRequest: UploadRequest | null = null;

  private async prepareOrAsIs(file: SourceFile & { sequence: number }, type: UploadType) {
    try {
      return await this.prepare(file, file.sequence, type);
    } catch (error) {
      console.error("[prepare] Failed for", file.name, errorText(error));
      return unpreparedFile(file, file.sequence);
    }
  }

  // ----- start -----

  startUpload = async (input: UploadRequest): Promise<void> => {
    if (this.starting) return;
    this.starting = true;
    this.cancelled = false;
    const request = trimRequest(input);
    try {
      // A request made while the window is still mounting waits for the queue.
      await this.mounted;
    } catch {
      // The queue reports its own failures below.
    }
    const queue = this.queue;
    try {
      if (!queue) throw new Error("The upload queue is not ready");
      if (request.bookingId && !request.eventId && !request.eventName) {
        throw new Error("Collection (event_id) is required for booking uploads");
      }
      this.currentRequest = request;
      this.params = null;
      this.presignContext = sessionFields(request);
      this.sourceFiles = Object.fromEntries(
        request.filePaths.map((f) => [f.name, { path: f.path, size: f.size }]),
      );
      if (request.eventId) {
        rememberOriginalsFolder(request.eventId, request.filePaths).catch(() => undefined);
      }
      this.multipartSessions = [];

      queue.cancel();
      const generation = queue.getGeneration();
      queue.beginPipeline();
      queue.markUrlsFresh();

      const numbered = request.filePaths.map((file, sequence) => ({ ...file, sequence }));
      const { videos, others } = splitVideosFromOthers(numbered);
      const large = others.filter((f) => f.size >= MULTIPART_THRESHOLD_BYTES);
      const small = others.filter((f) => f.size < MULTIPART_THRESHOLD_BYTES);
      const count = numbered.length;
      this.setState({
        files: [],
        isComplete: false,
        isUploading: true,
        preparingStatus: count > 0 ? `Preparing 0 of ${count} files...` : null,
        galleryUrl: null,
        uploadTarget: null,
        activeUploadContext: activeContextOf(request),
        sessionTotalFiles: count,
        sessionTotalBytes: numbered.reduce((sum, f) => sum + f.size, 0),
      });

      const names = await loadGalleryNamesForDedup(
        request.eventId,
        request.uploadType,
        this.deps.services.getSelection,
      );
      const inGallery = numbered.filter((f) => names.has(normalizeFileName(f.name))).length;
      console.log(`[startUpload] ${inGallery} of ${count} files already in gallery`);

      const run: Run = {
        request,
        generation,
        names,
        presignBatches: Math.ceil(small.length / PRESIGN_BATCH),
        batch: 0,
        sessionWritten: false,
      };
      await Promise.all([
        this.smallFileLane(run, small),
        this.largeFileLane(run, large),
        this.videoLane(run, videos),
      ]);
      if (this.isStale(run)) return;
      if (!run.sessionWritten) await this.writeSessionRecord();
      const sealing = queue.sealPipeline();
      this.setState({ preparingStatus: null });
      await sealing;
      if (queue.items().length === 0) this.setState({ isUploading: false });
    } catch (error) {
      console.error("[startUpload] Upload preparation failed:", errorText(error));
      if (queue && queue.items().length > 0) void queue.sealPipeline();
      this.setState({ isUploading: false, preparingStatus: null, activeUploadContext: null });
    } finally {
      this.starting = false;
    }
  };

  private isStale(run: Run): boolean {
    return this.cancelled || this.queue?.getGeneration() !== run.generation;
  }

  private async smallFileLane(run: Run, files: (SourceFile & { sequence: number })[]) {
    const total = run.request.filePaths.length;
    await prepareFilesInOrder(files, {
      prepare: (file) => this.prepare(file, file.sequence, run.request.uploadType),
      unprepared: (file) => unpreparedFile(file, file.sequence),
      onPrepared: (count) => {
        if (!this.isStale(run))
          this.setState({ preparingStatus: `Preparing ${count} of ${total} files...` });
      },
      onChunk: (chunk) => this.presignChunk(run, chunk),
      isCancelled: () => this.isStale(run),
    });
  }

  private presignStatus(run: Run): string {
    if (run.presignBatches > 1) {
      return `Preparing… · Requesting URLs (${run.batch} of ${run.presignBatches})`;
    }
    const current = this.state.preparingStatus ?? "";
    return current.includes("Preparing")
      ? `${current} · Requesting URLs`
      : "Requesting upload URLs...";
  }

  private async presignChunk(run: Run, chunk: PreparedUploadFile[]): Promise<void> {
    if (this.isStale(run) || chunk.length === 0) return;
    const queue = this.queue!;
    const type = run.request.uploadType;
    this.setState({ sessionTotalBytes: this.state.sessionTotalBytes + sizeChange(chunk) });
    const items: UploadQueueItem[] = [];
    const toPresign: PreparedUploadFile[] = [];
    for (const file of chunk) {
      this.sourceFiles[file.name] = { path: file.originalPath, size: file.originalSize };
      if (run.names.has(normalizeFileName(file.name))) items.push(skippedQueueItem(file, type));
      else toPresign.push(file);
    }
    if (toPresign.length > 0) {
      run.batch += 1;
      this.setState({ preparingStatus: this.presignStatus(run) });
      try {
        const answer = await this.deps.services.presignUploads({
          ...uploadContext(this.presignContext!),
          ...(this.params?.uploadId ? { upload_id: this.params.uploadId } : {}),
          files: [
            ...toPresign.map(fileInfo),
            ...toPresign
              .filter((f) => f.proofName && f.proofSize !== undefined)
              .map((f) => ({ name: f.proofName!, size: f.proofSize!, mime_type: "image/jpeg" })),
          ],
        });
        if (this.isStale(run)) return;
        this.takePresignAnswer(run, answer);
        items.push(...this.itemsFromPresign(run, toPresign, answer));
      } catch (error) {
        if (this.isStale(run)) return;
        console.error("[startUpload] Presign request FAILED:", errorText(error));
        items.push(
          ...toPresign.map((file) => failedQueueItem(file, type, presignFailure(error, file))),
        );
      }
    }
    const sessionId = this.params?.uploadId;
    if (sessionId) {
      const stored = await checkUploadedStorageKeys(
        sessionId,
        items.filter((i) => i.status !== "completed"),
        this.deps.services.checkUploadedFiles,
      );
      for (const item of items) {
        if (item.status === "completed" || !item.storageKey || !stored.has(item.storageKey))
          continue;
        item.status = "completed";
        item.bytesSent = item.size;
        item.error = undefined;
      }
    }
    if (this.isStale(run)) return;
    queue.addFiles(items, run.generation);
    void queue.start();
  }

  private takePresignAnswer(run: Run, answer: PresignAnswer): void {
    if (answer.event_id) run.eventId = answer.event_id;
    if (answer.booking_id) run.bookingId = answer.booking_id;
    if (answer.booking_code) {
      const eventId = answer.event_id ?? run.eventId ?? run.request.eventId;
      this.setState({
        galleryUrl: eventId
          ? eventGalleryUrl(answer.booking_code, eventId)
          : galleryShareUrl(answer.booking_code),
      });
    } else if (!this.state.galleryUrl && answer.gallery_url) {
      this.setState({ galleryUrl: normalizeShareLink(answer.gallery_url) });
    }
    if (answer.upload_id) this.setSessionFromAnswer(run, answer.upload_id);
  }

  private itemsFromPresign(
    run: Run,
    files: PreparedUploadFile[],
    answer: PresignAnswer,
  ): UploadQueueItem[] {
    const type = run.request.uploadType;
    const session = this.params?.uploadId;
    const rejected = new Map((answer.rejected_files ?? []).map((r) => [r.name, r.error]));
    const answers = answer.files ?? [];
    const byName = new Map<string, PresignedFile>();
    for (const entry of answers) {
      const name = entry.name ?? entry.filename;
      if (name !== undefined && !byName.has(name)) byName.set(name, entry);
    }
    const items: UploadQueueItem[] = [];
    files.forEach((file, position) => {
      const refusal = rejected.get(file.name);
      if (refusal !== undefined) {
        items.push(failedQueueItem(file, type, refusal));
        return;
      }
      let proof: PresignedFile | undefined;
      if (file.proofName) {
        proof = byName.get(file.proofName);
        if (!proof?.presigned_url || !proof.storage_key) {
          console.warn(
            "[startUpload] Missing presign for RAW proof",
            file.proofName,
            "— gallery preview will be unavailable for",
            file.name,
          );
          proof = undefined;
        }
      }
      const proofItem =
        proof && !proof.already_uploaded
          ? proofQueueItemFromPresign(file, proof, type, session)
          : undefined;
      const own = byName.get(file.name) ?? answers[position];
      if (own?.already_uploaded) {
        items.push(queueItemFromPresign(file, own, type, session, proof?.storage_key));
        if (proofItem) items.push(proofItem);
      } else if (!own?.presigned_url || !own.storage_key) {
        console.error(`[startUpload] Missing presign for "${file.name}" (batch ${run.batch})`);
        items.push(failedQueueItem(file, type, "Missing presigned URL for this file"));
      } else {
        if (proofItem) items.push(proofItem);
        items.push(queueItemFromPresign(file, own, type, session, proof?.storage_key));
      }
    });
    return items;
  }

  /** Large files and videos: one at a time, each opening its own upload at the service. */
  private async sessionLane(
    run: Run,
    files: (SourceFile & { sequence: number })[],
    label: string,
    open: (file: PreparedUploadFile) => Promise<UploadQueueItem | null>,
    failed: (file: PreparedUploadFile, error: unknown) => UploadQueueItem,
  ) {
    for (const [index, source] of files.entries()) {
      if (this.isStale(run)) return;
      this.setState({ preparingStatus: `Preparing ${label} ${index + 1} of ${files.length}...` });
      const file = await this.prepareOrAsIs(source, run.request.uploadType);
      if (this.isStale(run)) return;
      let item: UploadQueueItem | null;
      try {
        item = await open(file);
      } catch (error) {
        item = this.isStale(run) ? null : failed(file, error);
      }
      if (!item) return;
      this.queue!.addFiles([item], run.generation);
      void this.queue!.start();
    }
  }

  private largeFileLane(run: Run, files: (SourceFile & { sequence: number })[]) {
    const type = run.request.uploadType;
    return this.sessionLane(
      run,
      files,
      "large file",
      async (file) => {
        const session = await this.deps.services.initiateMultipartUpload(
          uploadContext(this.presignContext!),
          fileInfo(file),
        );
        if (this.isStale(run)) return null;
        this.multipartSessions.push({
          upload_id: session.upload_id,
          storage_key: session.storage_key,
        });
        if (session.event_id) run.eventId = session.event_id;
        return multipartQueueItem(file, session, type);
      },
      (file, error) => {
        console.error("[startUpload] Multipart initiate FAILED for", file.name, errorText(error));
        return failedMultipartItem(
          file,
          type,
          messageOr(error, "Failed to start multipart upload"),
        );
      },
    );
  }

  private videoLane(run: Run, files: (SourceFile & { sequence: number })[]) {
    const type = run.request.uploadType;
    return this.sessionLane(
      run,
      files,
      "video",
      async (file) => {
        const answer = await this.deps.services.createVideoDirectUpload(
          uploadContext(this.presignContext!),
          fileInfo(file),
        );
        if (this.isStale(run)) return null;
        if (answer.event_id) run.eventId = answer.event_id;
        if (answer.booking_id) run.bookingId = answer.booking_id;
        if (!this.state.galleryUrl && answer.gallery_url) {
          this.setState({ galleryUrl: normalizeShareLink(answer.gallery_url) });
        }
        const uploadId = this.params?.uploadId ?? answer.upload_id;
        if (uploadId) this.setSessionFromAnswer(run, uploadId);
        return videoQueueItem(file, answer, type);
      },
      (file, error) => {
        console.error("[startUpload] Video direct-upload FAILED for", file.name, errorText(error));
        return failedVideoItem(file, type, messageOr(error, "Failed to start video upload"));
      },
    );
  }

  // ----- completion -----

  handleComplete = async (files: UploadQueueItem[]): Promise<void> => {
    if (this.cancelled) {
      this.cancelled = false;
      return;
    }
    const params = this.params;
    const failedSingle = files.filter(
      (f) => f.status === "failed" && f.uploadMethod !== "multipart",
    );
    if (params?.uploadId && files.some((f) => f.uploadMethod !== "multipart")) {
      const completed = files.filter((f) => f.status === "completed" && !f.skippedExisting);
      const metadata = files
        .filter(
          (f) => f.status === "completed" && f.uploadMethod !== "multipart" && f.photoMetadata,
        )
        .map((f) => f.photoMetadata!);
      try {
        await this.deps.services.completeUpload({
          upload_id: params.uploadId,
          client_id: params.clientId ?? null,
          client_name: params.clientName ?? null,
          booking_id: params.bookingId ?? null,
          event_id: params.eventId ?? null,
          upload_type: params.uploadType,
          file_count: params.fileCount,
          completed_files: completed.flatMap((f) => f.streamUid ?? f.storageKey ?? []),
          ...(failedSingle.length > 0
            ? { failed_files: failedSingle.map((f) => f.streamUid ?? f.storageKey ?? f.name) }
            : {}),
          ...(metadata.length > 0 ? { file_metadata: metadata } : {}),
        });
      } catch (error) {
        console.error("[useUploadManager] Post-upload complete failed:", errorText(error));
      }
    }

    const candidates: RenditionCandidate[] = files
      .filter(
        (f) =>
          f.status === "completed" &&
          !f.isProof &&
          !f.skippedExisting &&
          f.storageKey &&
          f.uploadMethod !== "stream" &&
          !isVideoFile(f.name),
      )
      .map((f) => ({ storageKey: f.storageKey!, source: f.path }));
    const sources = new Set(candidates.map((c) => c.source));
    const handed = this.tempPaths.filter((path) => sources.has(path));
    this.tempPaths = this.tempPaths.filter((path) => !sources.has(path));
    if (candidates.length > 0) {
      void generateRenditions(candidates, handed, {
        ...this.deps.services,
        ...this.deps.native,
      });
    } else {
      removeQuietly(handed, this.deps.native.cleanupTempFiles);
    }

    if (failedSingle.length > 0) {
      const copies = new Set(
        files
          .filter((f) => f.status === "completed" && f.originalPath && f.path !== f.originalPath)
          .map((f) => f.path),
      );
      this.removeTempFiles(this.tempPaths.filter((path) => copies.has(path)));
    } else {
      this.removeTempFiles([...this.tempPaths]);
    }

    const eventId = params?.eventId;
    this.setState({
      files: this.queue?.getFiles() ?? files,
      isUploading: false,
      isComplete: true,
      preparingStatus: null,
      uploadTarget: eventId ? { eventId, bookingId: params?.bookingId ?? null } : null,
    });
    if (failedSingle.length > 0 && this.params && this.presignContext) {
      await this.writeSessionRecord();
    } else {
      await this.clearSessionRecord();
    }
    this.multipartSessions = [];
  };

  /** Removes temporary files without waiting and forgets them. */
  removeTempFiles(paths: string[]): void {
    if (paths.length === 0) return;
    const gone = new Set(paths);
    this.tempPaths = this.tempPaths.filter((path) => !gone.has(path));
    removeQuietly(paths, this.deps.native.cleanupTempFiles);
  }

  // ----- retry, remove, clear -----

  retryFailed = async (): Promise<void> => {
    if (!this.queue || this.retrying) return;
    await retryAllFailed(this);
  };

  retryFile = async (id: string): Promise<void> => {
    if (!this.queue || this.retrying) return;
    await retryOneFile(this, id);
  };

  removeFile = async (id: string): Promise<void> => {
    const queue = this.queue;
    const item = queue?.getItem(id);
    if (!queue || !item) return;
    const copy = item.status === "failed" && item.path !== item.originalPath ? item.path : null;
    queue.removeFile(id);
    if (copy && isTempUploadPath(copy)) this.removeTempFiles([copy]);
    if (queue.items().length > 0) {
      this.showFiles();
      return;
    }
    this.removeTempFiles([...this.tempPaths]);
    await this.clearSessionRecord();
    this.setState({ ...IDLE_STATE });
  };

  clearQueue = async (): Promise<void> => {
    this.cancelled = true;
    this.retrying = false;
    const queue = this.queue;
    // Sessions whose file completed are closed already; only the open ones are aborted.
    const finished = new Set(
      (queue?.items() ?? []).filter((f) => f.status === "completed").map((f) => f.storageKey),
    );
    for (const session of this.multipartSessions) {
      if (finished.has(session.storage_key)) continue;
      this.deps.services
        .abortMultipartUpload(session.upload_id, session.storage_key)
        .catch(() => undefined);
    }
    this.multipartSessions = [];
    // Copies made before a restart are known only by their items.
    const copies = (queue?.items() ?? []).map((f) => f.path).filter(isTempUploadPath);
    queue?.cancel();
    this.removeTempFiles([...new Set([...this.tempPaths, ...copies])]);
    this.starting = false;
    await this.clearSessionRecord();
    this.setState({ ...IDLE_STATE });
  };
}

function messageOr(error: unknown, fallback: string): string {
  return errorText(error) || fallback;
}

/** The per-file text of a failed presign request. */
function presignFailure(error: unknown, file: PreparedUploadFile): string {
  if (error instanceof ApiError) {
    const own = error.rejectedFiles?.find((r) => r.name === file.name);
    if (own) return own.error;
  }
  const message = errorText(error);
  return message ? `Upload request failed: ${message}` : "Failed to get upload URL";
}
