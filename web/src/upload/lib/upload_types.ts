// The records of the upload queue, shared by the queue, the manager and the upload views.
import type { FileMetadata, MultipartSession } from "../../lib";

export type UploadStatus = "queued" | "uploading" | "completed" | "failed";
export type UploadType = "selection" | "edited" | "extra";
export type UploadMethod = "single" | "multipart" | "stream";

/** One file of the queue; also its persisted form. */
export interface UploadQueueItem {
  /** Also the fileId of the native upload, so progress events find the item. */
  id: string;
  name: string;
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
  error?: string;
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
