// The manager's decisions as pure transitions: given the session and what the queue and the store
// hold, each answers the next session, the state patch and the effects to run, in order. The
// manager runs the effects; the transitions are tested as tables.
import type { PresignAnswer, PresignedFile, UploadCompletion } from "../../lib";
import {
  completionRequest,
  failedSingleFiles,
  renditionCandidates,
  splitTempFiles,
} from "./completion";
import {
  FORGOTTEN,
  activeContextOf,
  uploadTargetOf,
  withItemOriginals,
  type EngineSession,
  type UploadManagerState,
} from "./engine_state";
import { isTempUploadPath } from "./file_kinds";
import type { RenditionCandidate } from "./renditions";
import type {
  PresignContext,
  SourceFiles,
  UploadParams,
  UploadSessionParams,
} from "./session_record";
import type { UploadQueueItem, UploadType } from "./upload_types";

export type EngineEffect =
  | { type: "completeUpload"; body: UploadCompletion }
  | { type: "makeRenditions"; candidates: RenditionCandidate[]; handed: string[] }
  | { type: "removeTempFiles"; paths: string[] }
  | { type: "writeSessionRecord" }
  | { type: "clearSessionRecord" }
  | { type: "settleJournal"; finished: boolean }
  | { type: "recoverJournal" }
  | { type: "abortMultipart"; uploadId: string; storageKey: string }
  | { type: "cancelQueue" }
  | { type: "markStored" }
  | { type: "skipInGallery" }
  | { type: "recoverStaleUrls" }
  | { type: "startOrFinish" }
  /** A state patch; with `withFiles` the queue's items are taken into the state too. */
  | { type: "setState"; patch: Partial<UploadManagerState>; withFiles?: boolean }
  | { type: "log"; level: "info" | "warn" | "error"; text: string };

/** The next session (applied first) and the effects to run, in order. */
export interface Transition {
  session?: Partial<EngineSession>;
  effects: EngineEffect[];
}

const show = (patch: Partial<UploadManagerState> = {}): EngineEffect => ({
  type: "setState",
  patch,
  withFiles: true,
});

const NOTHING: Transition = { effects: [] };

// ----- restore -----

export interface RestoreInput {
  items: readonly UploadQueueItem[];
  stored: UploadSessionParams | null;
  /** The context and sources of an interrupted run's journal, when one was kept. */
  journal: { context: PresignContext; sources: SourceFiles; fileCount: number } | null;
}

/** What to make of the queue a restart left behind. */
export function restoreTransition({ items, stored, journal }: RestoreInput): Transition {
  if (items.length === 0) return NOTHING;
  const unfinished = items.some((f) => f.status === "queued" || f.status === "uploading");
  const params = stored?.params ?? null;
  if (unfinished && (params || journal)) {
    const context = stored?.presignContext ?? journal?.context ?? null;
    const sources = { ...journal?.sources, ...stored?.sourceFiles };
    const fields = params ?? context!;
    return {
      session: {
        params,
        presignContext: context,
        sourceFiles: withItemOriginals(sources, items, isTempUploadPath),
      },
      effects: [
        show({
          isUploading: true,
          isComplete: false,
          uploadTarget: uploadTargetOf(fields),
          activeUploadContext: activeContextOf(fields),
          sessionTotalFiles: params?.fileCount ?? journal?.fileCount ?? items.length,
          sessionTotalBytes: 0,
        }),
        { type: "markStored" },
        { type: "skipInGallery" },
        { type: "recoverStaleUrls" },
        { type: "startOrFinish" },
        show(),
      ],
    };
  }
  if (unfinished) {
    return {
      session: FORGOTTEN,
      effects: [
        {
          type: "log",
          level: "warn",
          text: "Discarding orphaned upload queue (no session context)",
        },
        { type: "cancelQueue" },
        { type: "clearSessionRecord" },
      ],
    };
  }
  const restored: Partial<EngineSession> = params?.uploadId
    ? {
        params,
        presignContext: stored?.presignContext ?? null,
        sourceFiles: { ...(stored?.sourceFiles ?? {}) },
      }
    : {};
  return {
    session: restored,
    effects: [show({ isComplete: items.every((f) => f.status === "completed") })],
  };
}

// ----- completion -----

export interface CompletionInput {
  session: EngineSession;
  files: readonly UploadQueueItem[];
  /** Files of the run's journal that no item accounts for as completed or failed. */
  unsettled: number;
  /** A recovery of those files was already tried. */
  recoveryTried: boolean;
}

/** A run the queue reports done: report it, make renditions, tidy up, keep what a retry needs. */
export function completionTransition(input: CompletionInput): Transition {
  const { session, files } = input;
  if (session.cancelled) return { session: { cancelled: false }, effects: [] };
  if (input.unsettled > 0) {
    const text = `${input.unsettled} files of the run are not uploaded yet`;
    return input.recoveryTried
      ? {
          effects: [
            { type: "log", level: "error", text },
            { type: "setState", patch: { isUploading: false, isComplete: false } },
          ],
        }
      : { effects: [{ type: "log", level: "warn", text }, { type: "recoverJournal" }] };
  }
  const effects: EngineEffect[] = [];
  const body = completionRequest(session.params, files);
  if (body) effects.push({ type: "completeUpload", body });

  const candidates = renditionCandidates(files);
  const temp = splitTempFiles(session.tempPaths, files, candidates);
  if (candidates.length > 0) {
    effects.push({ type: "makeRenditions", candidates, handed: temp.handed });
  } else if (temp.handed.length > 0) {
    effects.push({ type: "removeTempFiles", paths: temp.handed });
  }
  if (temp.removed.length > 0) effects.push({ type: "removeTempFiles", paths: temp.removed });

  const keep = failedSingleFiles(files).length > 0 && !!session.params && !!session.presignContext;
  effects.push(
    show({
      isUploading: false,
      isComplete: true,
      preparingStatus: null,
      uploadTarget: uploadTargetOf(session.params),
    }),
    keep ? { type: "writeSessionRecord" } : { type: "clearSessionRecord" },
    { type: "settleJournal", finished: !keep },
  );
  return { session: { tempPaths: temp.kept, multipartSessions: [] }, effects };
}

// ----- re-presign -----

export const NO_NEW_URL_TEXT = "Could not get a new upload URL";

/** The session record of a re-presign's new service session. */
export function paramsForNewSession(
  session: Pick<EngineSession, "params" | "presignContext">,
  answer: Pick<PresignAnswer, "upload_id" | "booking_id" | "event_id">,
  queueCount: number,
): UploadParams {
  const base: UploadParams = session.params ?? {
    ...(session.presignContext ?? { uploadType: "selection" as UploadType }),
    uploadId: answer.upload_id,
    fileCount: queueCount,
  };
  const params: UploadParams = { ...base, uploadId: answer.upload_id };
  if (answer.booking_id) params.bookingId = answer.booking_id;
  if (answer.event_id) params.eventId = answer.event_id;
  return params;
}

/**
 * Each answer by its name, else by its position; never by position an entry named for another of
 * the `asked` files: a file refused and left out of the answer would take the next file's address.
 */
export function answersByName(files: readonly PresignedFile[] = [], asked: Iterable<string> = []) {
  const byName = new Map<string, PresignedFile>();
  for (const entry of files) {
    const name = entry.name ?? entry.filename;
    if (name !== undefined && !byName.has(name)) byName.set(name, entry);
  }
  const askedNames = new Set(asked);
  return (name: string, position: number) => {
    const own = byName.get(name);
    if (own) return own;
    const at = files[position];
    const atName = at?.name ?? at?.filename;
    return atName !== undefined && askedNames.has(atName) ? undefined : at;
  };
}

/** What one item of a re-presign batch becomes, and whether it is settled. */
export function represignedItem(
  item: Pick<UploadQueueItem, "size">,
  own: PresignedFile | undefined,
  sessionId: string | undefined,
): { patch: Partial<UploadQueueItem>; settled: boolean } {
  if (own?.already_uploaded) {
    return {
      patch: {
        status: "completed",
        bytesSent: item.size,
        error: undefined,
        failureKind: undefined,
      },
      settled: true,
    };
  }
  if (own?.presigned_url) {
    return {
      patch: {
        presignedUrl: own.presigned_url,
        presignedExpiresAt: own.expires_at,
        ...(own.storage_key ? { storageKey: own.storage_key } : {}),
        sessionUploadId: own.upload_id ?? sessionId,
        status: "queued",
        bytesSent: 0,
        attempts: 0,
        error: undefined,
        failureKind: undefined,
      },
      settled: true,
    };
  }
  return {
    patch: { status: "failed", error: NO_NEW_URL_TEXT, failureKind: "address" },
    settled: false,
  };
}

// ----- retries -----

export const SESSION_EXPIRED_STATUS = "Upload session expired — cancel and start a new upload";
export const ALL_URLS_FAILED_STATUS =
  "Could not get new upload URLs — cancel and start a fresh upload";
export const ONE_URL_FAILED_STATUS =
  "Could not get a new upload URL — cancel and start a fresh upload";

/** The first step of a retry: without a session nothing can be presigned again. */
export function beginRetryTransition(hasSession: boolean, status: string): Transition {
  const patch = hasSession
    ? { isUploading: true, isComplete: false, preparingStatus: status }
    : { preparingStatus: SESSION_EXPIRED_STATUS };
  return { effects: [{ type: "setState", patch }] };
}

/** The last step of a retry, once the queue knows what is pending. */
export function finishRetryTransition(input: {
  pending: boolean;
  stillFailed: boolean;
  failedText: string;
}): Transition {
  const patch = {
    isUploading: input.pending,
    isComplete: false,
    preparingStatus: input.stillFailed && !input.pending ? input.failedText : null,
  };
  return { effects: [...(input.pending ? [] : [{ type: "startOrFinish" } as const]), show(patch)] };
}
