// Sending one queue item to storage: whole, in parts, or as a video upload; and the small changes
// of an item's state that the queue makes.
import { completeMultipartUpload, getMultipartPartUrl } from "../../lib";
import { log } from "../../lib";
import { storeGet, storeSet } from "../../lib";
import {
  onUploadProgress,
  uploadFile,
  uploadFilePart,
  uploadVideoSimple,
  uploadVideoTus,
} from "../../lib";
import { realTimers, type Timers } from "./rate_limits";
import { errorText, refusesAddress, UploadFailure } from "./upload_errors";
import { UPLOAD_MAX_ATTEMPTS, backoffDelayMs, planParts } from "./upload_rules";
import {
  UPLOAD_QUEUE_KEY,
  needsItsOriginal,
  type FailureKind,
  type PersistedQueue,
  type UploadQueueItem,
} from "./upload_types";

export const MISSING_URL_TEXT = "Missing presigned URL — was the presign request successful?";
export const MULTIPART_EXPIRED_TEXT =
  "Large file upload session expired — remove and upload this file again";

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

/** What a send needs of the queue. */
export interface TransferContext {
  deps: QueueDeps;
  /** False once the run the send belongs to was cancelled. */
  isCurrent(): boolean;
  needsRefresh(item: UploadQueueItem): boolean;
  refreshPresignedUrl(item: UploadQueueItem): Promise<boolean>;
  /** Bytes of the item's finished parts, and the part just finished. */
  partsSent(
    item: UploadQueueItem,
    bytes: number,
    part?: { part_number: number; etag: string },
  ): void;
  notify(): void;
  sleep(ms: number): Promise<void>;
}

/** Thrown inside a send whose run was cancelled; its outcome is ignored. */
export class StaleTransfer extends Error {}

export const quoted = (item: UploadQueueItem) => `"${item.name}"`;

export async function sendVideo(context: TransferContext, item: UploadQueueItem): Promise<void> {
  const threshold = item.tusThresholdBytes;
  const resumable = typeof threshold === "number" && item.size >= threshold;
  const upload = { url: item.presignedUrl, filePath: item.path, fileId: item.id };
  const result = resumable
    ? await context.deps.uploadVideoTus(upload)
    : await context.deps.uploadVideoSimple({
        ...upload,
        contentType: item.mimeType || item.contentType,
      });
  if (!result.success)
    throw new UploadFailure(result.error ?? "Video upload failed", result.error_code);
}

export async function sendWholeFile(
  context: TransferContext,
  item: UploadQueueItem,
): Promise<void> {
  if (!item.presignedUrl) throw new Error(MISSING_URL_TEXT);
  if (context.needsRefresh(item)) {
    await context.refreshPresignedUrl(item);
    if (item.status === "completed" || !context.isCurrent()) return;
  }
  log.info("UploadQueue", `Uploading ${quoted(item)} (${item.id})`);
  const put = () =>
    context.deps.uploadFile({
      url: item.presignedUrl,
      filePath: item.path,
      fileId: item.id,
      contentType: item.contentType,
    });
  let result = await put();
  if (result.success) return;
  const failure = new UploadFailure(result.error ?? "Upload failed", result.error_code);
  if (!context.isCurrent()) throw new StaleTransfer();
  if (!refusesAddress(failure) || !(await context.refreshPresignedUrl(item))) throw failure;
  if (item.status === "completed" || !context.isCurrent()) return;
  log.info("UploadQueue", `Retrying ${quoted(item)} after URL refresh`);
  result = await put();
  if (!result.success) throw new UploadFailure(result.error ?? "Upload failed", result.error_code);
}

export async function sendInParts(context: TransferContext, item: UploadQueueItem): Promise<void> {
  const session = item.multipartSession!;
  const contentType = item.mimeType || item.contentType;
  const parts: { part_number: number; etag: string }[] = [];
  let sent = 0;
  context.partsSent(item, 0);
  for (const part of planParts(item.size, session.part_size)) {
    if (!context.isCurrent()) throw new StaleTransfer();
    const { presigned_url } = await context.deps.getMultipartPartUrl(
      session.upload_id,
      part.partNumber,
      session.storage_key,
    );
    if (!context.isCurrent()) throw new StaleTransfer();
    const result = await context.deps.uploadFilePart({
      url: presigned_url,
      filePath: item.path,
      fileId: item.id,
      offset: part.offset,
      length: part.length,
      contentType,
    });
    if (!result.success || !result.etag) {
      throw new UploadFailure(
        result.error ?? `Part ${part.partNumber} upload failed`,
        result.error_code,
      );
    }
    parts.push({ part_number: part.partNumber, etag: result.etag });
    sent += part.length;
    context.partsSent(item, sent, parts[parts.length - 1]);
    if (!context.isCurrent()) throw new StaleTransfer();
    item.bytesSent = sent;
    context.notify();
  }
  await context.deps.completeMultipartUpload(
    session.upload_id,
    parts,
    session.storage_key,
    item.photoMetadata,
  );
}

/**
 * After a failed attempt: a whole file whose address was refused gets a new one and counts the
 * attempt; otherwise the file waits out its back-off and is queued again, or fails for good
 * after its last attempt.
 */
export async function afterFailedAttempt(
  context: TransferContext,
  item: UploadQueueItem,
  failure: unknown,
  wholeFile: boolean,
): Promise<void> {
  const text = errorText(failure);
  if (wholeFile) {
    log.error(
      "UploadQueue",
      `Error uploading ${quoted(item)} (attempt ${item.attempts + 1}/${UPLOAD_MAX_ATTEMPTS}):`,
      text,
    );
    if (refusesAddress(failure) && (await context.refreshPresignedUrl(item))) {
      if (!context.isCurrent() || item.status === "completed") return;
      item.attempts += 1;
      if (item.attempts >= UPLOAD_MAX_ATTEMPTS) markFailed(item, text, "transfer");
      else requeue(item);
      return;
    }
  }
  item.attempts += 1;
  if (item.attempts >= UPLOAD_MAX_ATTEMPTS) {
    markFailed(item, text, text === MISSING_URL_TEXT ? "address" : "transfer");
    return;
  }
  requeue(item);
  context.notify();
  await context.sleep(backoffDelayMs(item.attempts));
}

function markFailed(item: UploadQueueItem, text: string, kind: FailureKind): void {
  item.status = "failed";
  item.error = text;
  item.failureKind = kind;
}

/**
 * A failed item given another go when it can have one (true): a multipart upload whose session
 * is gone cannot, nor can a file whose original is missing, nor one without an address.
 */
export function queueForRetry(item: UploadQueueItem): boolean {
  if (item.uploadMethod === "multipart") {
    expireMultipart(item);
    return false;
  }
  if (needsItsOriginal(item) || !item.presignedUrl) return false;
  resetForRetry(item);
  return true;
}

export function markCompleted(item: UploadQueueItem): void {
  item.status = "completed";
  item.bytesSent = item.size;
  item.error = undefined;
  item.failureKind = undefined;
}

export function requeue(item: UploadQueueItem): void {
  item.status = "queued";
  item.bytesSent = 0;
}

export function expireMultipart(item: UploadQueueItem): void {
  item.error ||= MULTIPART_EXPIRED_TEXT;
  item.failureKind = "multipart-expired";
}

export function resetForRetry(item: UploadQueueItem): void {
  requeue(item);
  item.attempts = 0;
  item.error = undefined;
  item.failureKind = undefined;
}

/** An item as loaded from the store: an interrupted upload starts over, sessions are gone. */
export function restoredItem(stored: UploadQueueItem): UploadQueueItem {
  const item: UploadQueueItem = { ...stored };
  delete item.multipartSession;
  if (item.status === "uploading") requeue(item);
  return item;
}
