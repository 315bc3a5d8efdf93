// The upload manager of the main window: turns an upload request into queued uploads (checks,
// de-duplication, preparation, presigning in order), reports a finished run to the service,
// has renditions made, removes temporary files, and exposes the state the upload views show.
// Its session lives in one private record that only `update` changes; its decisions are the
// pure transitions of ./transitions, whose effects it runs.
import { defaultManagerDeps, guardedDeps, type ManagerDeps } from "./engine_deps";
import { log } from "../../lib";
import { runEffect } from "./engine_effects";
import type { EngineHost } from "./engine_host";
import {
  EMPTY_SESSION,
  FORGOTTEN,
  IDLE_STATE,
  activeContextOf,
  type EngineSession,
  type UploadManagerState,
} from "./engine_state";
import { rememberOriginalsFolder } from "./editor_memory";
import { isTempUploadPath } from "./file_kinds";
import { normalizeFileName } from "./file_names";
import { syncJournal, unsettledCount } from "./journal_recovery";
import { Lifetime } from "./lifetime";
import { prepareUploadFile, type PreparedUploadFile, type SourceFile } from "./prepare";
import { isSmall, newRun, runLanes, smallFiles } from "./run_lanes";
import { prepareMissing, resumeWithJournal } from "./run_recovery";
import {
  UPLOAD_SESSION_KEY,
  sessionFields,
  type UploadParams,
  type UploadSessionParams,
} from "./session_record";
import { completionTransition, type EngineEffect, type Transition } from "./transitions";
import { errorText } from "./upload_errors";
import { UploadJournal, goOnWithoutJournal, newRunId } from "./upload_journal";
import { UploadQueue } from "./upload_queue";
import { withUniqueNames } from "./unique_names";
import { createUrlRefresher } from "./url_refresher";
import { retryAllFailed, retryOneFile } from "./upload_retry";
import { choicesOf, isStale, trimRequest, type UploadRequest } from "./upload_run";
import { EMPTY_STATS, type UploadQueueItem, type UploadType } from "./upload_types";

export { IDLE_STATE, activeContextOf } from "./engine_state";
export type { ActiveUploadContext, UploadManagerState, UploadTarget } from "./engine_state";
export { defaultManagerDeps, native, services, type ManagerDeps } from "./engine_deps";
export type { UploadRequest } from "./upload_run";

export { MULTIPART_THRESHOLD_BYTES } from "./run_lanes";

type Listener = () => void;

export class UploadManager implements EngineHost {
  private readonly rawDeps: ManagerDeps;
  private life = new Lifetime();
  private io: ManagerDeps;
  private record: EngineSession = EMPTY_SESSION;
  private liveQueue: UploadQueue | null = null;
  private state: UploadManagerState = IDLE_STATE;
  private listeners = new Set<Listener>();
  private mounted: Promise<void> | null = null;
  private recoveryTried = false;
  private runJournal: UploadJournal;

  constructor(deps: Partial<ManagerDeps> = {}) {
    this.rawDeps = { ...defaultManagerDeps, ...deps };
    this.io = guardedDeps(this.rawDeps, this.life);
    this.runJournal = this.newJournal();
  }

  /** The journal of this lifetime; a read or write the store refuses is reported, never lost. */
  private newJournal(): UploadJournal {
    return new UploadJournal(this.io.store, (error, during) =>
      log.error(
        "UploadJournal",
        during === "load"
          ? "Could not read the journal of an interrupted upload:"
          : "Could not store the upload journal:",
        errorText(error),
      ),
    );
  }

  // ----- what the helpers see -----

  get deps(): ManagerDeps {
    return this.io;
  }

  get journal(): UploadJournal {
    return this.runJournal;
  }

  get queue(): UploadQueue {
    if (!this.liveQueue) throw new Error("The upload queue is not ready");
    return this.liveQueue;
  }

  /** The temporary copies still to be removed. */
  get tempPaths(): readonly string[] {
    return this.session.tempPaths;
  }

  /** The session, read-only: it changes only through `update`. */
  get session(): Readonly<EngineSession> {
    return this.record;
  }

  update(patch: Partial<EngineSession>): void {
    this.record = { ...this.record, ...patch };
  }

  async apply(transition: Transition): Promise<void> {
    if (transition.session) this.update(transition.session);
    for (const effect of transition.effects) await this.runEffect(effect);
  }

  runEffect(effect: EngineEffect): Promise<void> {
    return runEffect(this, effect, () => this.recoverFromJournal());
  }

  // ----- state -----

  getState = (): UploadManagerState => this.state;

  subscribe = (listener: Listener): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  setState(patch: Partial<UploadManagerState>): void {
    this.state = { ...this.state, ...patch, stats: this.liveQueue?.getStats() ?? EMPTY_STATS };
    for (const listener of [...this.listeners]) listener();
  }

  showFiles(patch: Partial<UploadManagerState> = {}): void {
    this.setState({ files: this.liveQueue?.getFiles() ?? [], ...patch });
  }

  // ----- mount -----

  /** Creates the queue, loads what a restart interrupted and picks it up. */
  mount(): Promise<void> {
    if (this.life.ended) {
      // Mounted again after an unmount: a new lifetime, as after a restart.
      this.life = new Lifetime();
      this.io = guardedDeps(this.rawDeps, this.life);
      this.runJournal = this.newJournal();
      this.record = EMPTY_SESSION;
      this.mounted = null;
    }
    this.mounted ??= this.doMount();
    return this.mounted;
  }

  private async doMount(): Promise<void> {
    const queue = new UploadQueue(this.io.queue);
    this.liveQueue = queue;
    queue.setUrlRefresher(createUrlRefresher(this));
    queue.setPartListener((item, part) => void this.journal.recordPart(item.name, part));
    queue.setCallbacks(
      (files) => {
        if (this.session.cancelled) return;
        this.setState({ files });
        void syncJournal(this, files);
      },
      (files) => this.handleComplete(files),
    );
    await queue.init();
    await resumeWithJournal(this);
  }

  /** Files of the journal that the completed run did not account for, prepared again once. */
  private async recoverFromJournal(): Promise<void> {
    const journal = this.journal.current;
    if (!journal || this.recoveryTried) return;
    this.recoveryTried = true;
    this.queue.beginPipeline();
    await prepareMissing(this, journal);
    await this.queue.sealPipeline();
  }

  /** Unmounted: nothing more is sent, stored or started, and late answers are dropped. */
  unmount(): void {
    this.liveQueue?.destroy();
    this.life.end();
  }

  // ----- session record -----

  async writeSessionRecord(): Promise<void> {
    const { params, presignContext, sourceFiles } = this.session;
    if (!params) return;
    const record: UploadSessionParams = { params, presignContext, sourceFiles };
    await this.io.store.set(UPLOAD_SESSION_KEY, record).catch(() => undefined);
  }

  async clearSessionRecord(): Promise<void> {
    this.update(FORGOTTEN);
    await this.io.store.set(UPLOAD_SESSION_KEY, null).catch(() => undefined);
  }

  async readSessionRecord(): Promise<UploadSessionParams | null> {
    try {
      return await this.io.store.get<UploadSessionParams>(UPLOAD_SESSION_KEY);
    } catch {
      return null;
    }
  }

  async ensureSession(): Promise<UploadParams | null> {
    if (this.session.params) return this.session.params;
    const stored = await this.readSessionRecord();
    if (!stored?.params) return null;
    this.update({
      params: stored.params,
      presignContext: this.session.presignContext ?? stored.presignContext ?? null,
      sourceFiles: { ...(stored.sourceFiles ?? {}), ...this.session.sourceFiles },
    });
    return stored.params;
  }

  // ----- preparation -----

  private currentRequest: UploadRequest | null = null;

  async prepare(
    file: SourceFile,
    sequence: number,
    uploadType: UploadType,
  ): Promise<PreparedUploadFile> {
    const choices = this.session.params ?? this.currentRequest;
    const tempPaths: string[] = [];
    try {
      return await prepareUploadFile(
        file,
        sequence,
        {
          uploadType,
          tempPaths,
          studioName: choices?.studioName,
          watermark: choices?.watermarkEnabled ?? true,
          showLogo: choices?.showNobraLogo ?? false,
        },
        this.io.native,
      );
    } finally {
      if (tempPaths.length > 0)
        this.update({ tempPaths: [...this.session.tempPaths, ...tempPaths] });
    }
  }

  // ----- start -----

  startUpload = async (input: UploadRequest): Promise<void> => {
    if (this.session.starting) return;
    this.update({ starting: true, cancelled: false });
    let request = trimRequest(input);
    try {
      // A request made while the window is still mounting waits for the queue.
      await this.mounted;
    } catch {
      // The queue reports its own failures below.
    }
    const queue = this.liveQueue;
    try {
      if (!queue) throw new Error("The upload queue is not ready");
      if (request.bookingId && !request.eventId && !request.eventName) {
        throw new Error("Collection (event_id) is required for booking uploads");
      }
      this.currentRequest = request;
      this.update({
        params: null,
        presignContext: sessionFields(request),
        sourceFiles: {},
        multipartSessions: [],
      });
      if (request.eventId) {
        rememberOriginalsFolder(request.eventId, request.filePaths).catch(() => undefined);
      }

      queue.cancel();
      queue.beginPipeline();
      queue.markUrlsFresh();
      this.recoveryTried = false;
      const run = await newRun(this, request, smallFiles(request.filePaths));
      // Every file is known by its own name from here on, also in the journal.
      request = { ...request, filePaths: withUniqueNames(request.filePaths, run.names, isSmall) };
      run.request = request;
      this.currentRequest = request;
      this.update({
        sourceFiles: Object.fromEntries(
          request.filePaths.map((f) => [f.name, { path: f.path, size: f.size }]),
        ),
      });
      // A journal the store refuses is reported; the run goes on without one.
      await this.journal
        .begin(newRunId(), { ...sessionFields(request), ...choicesOf(request) }, request.filePaths)
        .catch(goOnWithoutJournal);

      const numbered = request.filePaths.map((file, sequence) => ({ ...file, sequence }));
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
      const inGallery = numbered.filter((f) => run.names.has(normalizeFileName(f.name))).length;
      log.info("startUpload", `${inGallery} of ${count} files already in gallery`);
      await runLanes(this, run, numbered);
      if (isStale(this, run)) return;
      if (!run.sessionWritten) await this.writeSessionRecord();
      const sealing = queue.sealPipeline();
      this.setState({ preparingStatus: null });
      await sealing;
      if (queue.items().length === 0) this.setState({ isUploading: false });
    } catch (error) {
      log.error("startUpload", "Upload preparation failed:", errorText(error));
      if (queue && queue.items().length > 0) void queue.sealPipeline();
      this.setState({ isUploading: false, preparingStatus: null, activeUploadContext: null });
    } finally {
      this.update({ starting: false });
    }
  };

  // ----- completion -----

  handleComplete = (files: UploadQueueItem[]): Promise<void> =>
    this.apply(
      completionTransition({
        session: this.session,
        files,
        unsettled: unsettledCount(this.journal.current, files),
        recoveryTried: this.recoveryTried,
      }),
    );

  /** Removes temporary files without waiting and forgets them. */
  removeTempFiles(paths: string[]): void {
    if (paths.length === 0) return;
    const gone = new Set(paths);
    this.update({ tempPaths: this.session.tempPaths.filter((path) => !gone.has(path)) });
    void this.runEffect({ type: "removeTempFiles", paths });
  }

  // ----- retry, remove, clear -----

  retryFailed = async (): Promise<void> => {
    if (!this.liveQueue || this.session.retrying) return;
    await retryAllFailed(this);
  };

  retryFile = async (id: string): Promise<void> => {
    if (!this.liveQueue || this.session.retrying) return;
    await retryOneFile(this, id);
  };

  removeFile = async (id: string): Promise<void> => {
    const queue = this.liveQueue;
    const item = queue?.getItem(id);
    if (!queue || !item) return;
    const copy = item.status === "failed" && item.path !== item.originalPath ? item.path : null;
    queue.removeFile(id);
    if (!item.isProof) void this.journal.forget([item.name]);
    if (copy && isTempUploadPath(copy)) this.removeTempFiles([copy]);
    if (queue.items().length > 0) {
      this.showFiles();
      return;
    }
    this.removeTempFiles([...this.session.tempPaths]);
    await this.clearSessionRecord();
    await this.journal.clear().catch(goOnWithoutJournal);
    this.setState({ ...IDLE_STATE });
  };

  clearQueue = async (): Promise<void> => {
    this.update({ cancelled: true, retrying: false });
    const queue = this.liveQueue;
    // Sessions whose file completed are closed already; only the open ones are aborted.
    const finished = new Set(
      (queue?.items() ?? []).filter((f) => f.status === "completed").map((f) => f.storageKey),
    );
    for (const session of this.session.multipartSessions) {
      if (finished.has(session.storage_key)) continue;
      void this.runEffect({
        type: "abortMultipart",
        uploadId: session.upload_id,
        storageKey: session.storage_key,
      });
    }
    this.update({ multipartSessions: [] });
    // Copies made before a restart are known only by their items.
    const copies = (queue?.items() ?? []).map((f) => f.path).filter(isTempUploadPath);
    queue?.cancel();
    this.removeTempFiles([...new Set([...this.session.tempPaths, ...copies])]);
    this.update({ starting: false });
    await this.clearSessionRecord();
    await this.journal.clear().catch(goOnWithoutJournal);
    this.setState({ ...IDLE_STATE });
  };
}
