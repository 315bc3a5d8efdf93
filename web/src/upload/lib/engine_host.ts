// What the manager's helpers (lanes, resume, retries, the URL refresher) may use of it: its
// dependencies, its queue, a read-only view of its session and the one way to change it.
import type { ManagerDeps } from "./engine_deps";
import type { EngineSession, UploadManagerState } from "./engine_state";
import type { PreparedUploadFile, SourceFile } from "./prepare";
import type { UploadParams, UploadSessionParams } from "./session_record";
import type { EngineEffect, Transition } from "./transitions";
import type { UploadJournal } from "./upload_journal";
import type { UploadQueue } from "./upload_queue";
import type { UploadType } from "./upload_types";

export interface EngineHost {
  readonly deps: ManagerDeps;
  /** The queue; only used once the manager is mounted. */
  readonly queue: UploadQueue;
  readonly journal: UploadJournal;
  readonly session: Readonly<EngineSession>;
  update(patch: Partial<EngineSession>): void;
  getState(): UploadManagerState;
  setState(patch: Partial<UploadManagerState>): void;
  /** The queue's items copied into the state, with the patch. */
  showFiles(patch?: Partial<UploadManagerState>): void;
  /** Applies the transition's session and runs its effects in order. */
  apply(transition: Transition): Promise<void>;
  runEffect(effect: EngineEffect): Promise<void>;
  writeSessionRecord(): Promise<void>;
  clearSessionRecord(): Promise<void>;
  readSessionRecord(): Promise<UploadSessionParams | null>;
  /** The session in memory, else the stored one (restoring its context and sources). */
  ensureSession(): Promise<UploadParams | null>;
  prepare(file: SourceFile, sequence: number, uploadType: UploadType): Promise<PreparedUploadFile>;
  removeTempFiles(paths: string[]): void;
}
