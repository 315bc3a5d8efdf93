// The upload engine's two records: the state the upload views show, and the session the manager
// keeps in memory between its operations (never written by anything but the manager's update).
import type {
  PresignContext,
  SourceFiles,
  UploadParams,
  UploadSessionFields,
} from "./session_record";
import { EMPTY_STATS, type UploadQueueItem, type UploadStats } from "./upload_types";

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

export interface MultipartRef {
  upload_id: string;
  storage_key: string;
}

/** What the manager remembers of the current run between its operations. */
export interface EngineSession {
  params: UploadParams | null;
  presignContext: PresignContext | null;
  sourceFiles: SourceFiles;
  /** Prepared copies made by this manager, to be removed when done with. */
  tempPaths: string[];
  /** The multipart uploads opened in this run. */
  multipartSessions: MultipartRef[];
  starting: boolean;
  retrying: boolean;
  /** Set by clearQueue: preparation stops and the next completion is ignored. */
  cancelled: boolean;
}

export const EMPTY_SESSION: EngineSession = {
  params: null,
  presignContext: null,
  sourceFiles: {},
  tempPaths: [],
  multipartSessions: [],
  starting: false,
  retrying: false,
  cancelled: false,
};

/** The session forgotten: no params, context or sources. */
export const FORGOTTEN: Partial<EngineSession> = {
  params: null,
  presignContext: null,
  sourceFiles: {},
};

export function activeContextOf(fields: UploadSessionFields): ActiveUploadContext {
  return {
    eventId: fields.eventId ?? null,
    eventName: fields.eventName ?? null,
    bookingId: fields.bookingId ?? null,
    bookingName: fields.bookingName ?? null,
    clientName: fields.clientName ?? null,
  };
}

export function uploadTargetOf(
  fields: Pick<UploadSessionFields, "eventId" | "bookingId"> | null | undefined,
): UploadTarget | null {
  return fields?.eventId ? { eventId: fields.eventId, bookingId: fields.bookingId ?? null } : null;
}

/** The upload type of the session, else of its context, else review. */
export function sessionUploadType(session: EngineSession) {
  return session.params?.uploadType ?? session.presignContext?.uploadType ?? "selection";
}

/** The sources completed with the originals of the items that are not temporary copies. */
export function withItemOriginals(
  sources: SourceFiles,
  items: readonly UploadQueueItem[],
  isTemp: (path: string) => boolean,
): SourceFiles {
  const next = { ...sources };
  for (const item of items) {
    const original = item.originalPath ?? item.path;
    if (!next[item.name] && original && !isTemp(original)) {
      next[item.name] = { path: original, size: item.originalSize ?? item.size };
    }
  }
  return next;
}
