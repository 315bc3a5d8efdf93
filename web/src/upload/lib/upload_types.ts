// The records of the upload queue, shared by the queue, the manager and the upload views.
import type { FileMetadata, MultipartSession } from "../../lib";

export type UploadStatus = "queued" | "uploading" | "completed" | "failed";
export type UploadType = "selection" | "edited" | "extra";
export type UploadMethod = "single" | "multipart" | "stream";

/** Why an item failed; what a retry can do about it follows from it. */
export type FailureKind =
  /** Sending the bytes failed; a retry sends them again. */
  | "transfer"
  /** The service gave no usable storage address; a retry asks for a new one. */
  | "address"
  /** The service refused the file itself. */
  | "rejected"
  /** The multipart or video upload could not be opened. */
  | "start"
  /** A multipart upload whose session is gone: only uploading the file again helps. */
  | "multipart-expired"
  /** Neither the prepared copy nor the original could be found. */
  | "original-missing"
  /** The original was found but preparing it again failed. */
  | "reprepare";

/** One file of the queue; also its persisted form. */
export interface UploadQueueItem {
  /** Also the fileId of the native upload, so progress events find the item. */
  id: string;
  name: string;
  /** The file's own name when it is sent under `name` because another file of the run had it. */
  renamedFrom?: string;
  /** The file that is sent: the original or a prepared copy. */
  path: string;
  originalPath?: string;
  originalSize?: number;
  size: number;
  presignedUrl: string;
  presignedExpiresAt?: string;
  contentType: string;
  mimeType?: string;
  storageKey?: string;
  sessionUploadId?: string;
  status: UploadStatus;
  bytesSent: number;
  attempts: number;
  uploadType: UploadType;
  uploadMethod: UploadMethod;
  photoMetadata?: FileMetadata;
  isProof?: boolean;
  skippedExisting?: boolean;
  /** Its renditions were handed to the rendition step; a later completion (a retry) skips it. */
  renditionsStarted?: boolean;
  error?: string;
  failureKind?: FailureKind;
  /** Never restored from the store. */
  multipartSession?: MultipartSession;
  streamUid?: string;
  tusThresholdBytes?: number;
}

export interface UploadStats {
  total: number;
  completed: number;
  failed: number;
  uploading: number;
  queued: number;
  totalBytes: number;
  sentBytes: number;
}

export const EMPTY_STATS: UploadStats = {
  total: 0,
  completed: 0,
  failed: 0,
  uploading: 0,
  queued: 0,
  totalBytes: 0,
  sentBytes: 0,
};

export interface UrlRefresh {
  presignedUrl: string;
  expiresAt?: string;
  storageKey?: string;
  alreadyUploaded?: boolean;
  /** Set for a video: the new address belongs to a new video upload with this id. */
  streamUid?: string;
  tusThresholdBytes?: number;
}

/**
 * Answers a fresh upload address for an item (for a video, a new video upload), or null; may
 * update its sessionUploadId.
 */
export type UrlRefresher = (item: UploadQueueItem) => Promise<UrlRefresh | null>;

/** The persisted queue under "upload_queue". */
export interface PersistedQueue {
  files: UploadQueueItem[];
  savedAt?: number;
}

export const UPLOAD_QUEUE_KEY = "upload_queue";

const LEGACY_REPREPARE_TEXTS: [string, FailureKind][] = [
  ["Could not re-prepare", "reprepare"],
  ["Original file not found", "original-missing"],
];

/** The item's failure kind; items stored before kinds were kept are read from their text. */
export function failureKindOf(item: Pick<UploadQueueItem, "failureKind" | "error">): FailureKind {
  if (item.failureKind) return item.failureKind;
  const legacy = LEGACY_REPREPARE_TEXTS.find(([prefix]) => item.error?.startsWith(prefix));
  return legacy?.[1] ?? "transfer";
}

/** Failed because the file itself could not be found or prepared: no address helps. */
export const needsItsOriginal = (item: Pick<UploadQueueItem, "failureKind" | "error">) => {
  const kind = failureKindOf(item);
  return kind === "original-missing" || kind === "reprepare";
};
