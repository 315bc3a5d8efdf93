// The pieces of a finished run, each worked out from the queue's items alone: what is reported
// to the service, which photos get renditions, and which temporary copies can go.
import type { UploadCompletion } from "../../lib";
import { isVideoFile } from "./file_kinds";
import type { RenditionCandidate } from "./renditions";
import type { UploadParams } from "./session_record";
import type { UploadQueueItem } from "./upload_types";

const isCompleted = (item: UploadQueueItem) => item.status === "completed";
const notMultipart = (item: UploadQueueItem) => item.uploadMethod !== "multipart";

/** Failed items the service hears of; a failed multipart upload was never opened for it. */
export function failedSingleFiles(files: readonly UploadQueueItem[]): UploadQueueItem[] {
  return files.filter((f) => f.status === "failed" && notMultipart(f));
}

/** The report of the run, or null when every file completed itself (multipart) or no session. */
export function completionRequest(
  params: UploadParams | null,
  files: readonly UploadQueueItem[],
): UploadCompletion | null {
  if (!params?.uploadId || !files.some(notMultipart)) return null;
  const completed = files.filter((f) => isCompleted(f) && !f.skippedExisting);
  const failed = failedSingleFiles(files);
  const metadata = files
    .filter((f) => isCompleted(f) && notMultipart(f) && f.photoMetadata)
    .map((f) => f.photoMetadata!);
  return {
    upload_id: params.uploadId,
    client_id: params.clientId ?? null,
    client_name: params.clientName ?? null,
    booking_id: params.bookingId ?? null,
    event_id: params.eventId ?? null,
    upload_type: params.uploadType,
    file_count: params.fileCount,
    completed_files: completed.flatMap((f) => f.streamUid ?? f.storageKey ?? []),
    ...(failed.length > 0
      ? { failed_files: failed.map((f) => f.streamUid ?? f.storageKey ?? f.name) }
      : {}),
    ...(metadata.length > 0 ? { file_metadata: metadata } : {}),
  };
}

/** Uploaded photos (multipart ones too), each with the file it was sent from. */
export function renditionCandidates(files: readonly UploadQueueItem[]): RenditionCandidate[] {
  return files
    .filter(
      (f) =>
        isCompleted(f) &&
        !f.isProof &&
        !f.skippedExisting &&
        !f.renditionsStarted &&
        f.storageKey &&
        f.uploadMethod !== "stream" &&
        !isVideoFile(f.name),
    )
    .map((f) => ({ storageKey: f.storageKey!, source: f.path }));
}

export interface TempFileSplit {
  /** Copies the rendition step takes over and removes when it ends. */
  handed: string[];
  /** Copies to remove now. */
  removed: string[];
  /** Copies kept for a retry of the failed files. */
  kept: string[];
}

/** What becomes of the temporary copies when a run finishes. */
export function splitTempFiles(
  tempPaths: readonly string[],
  files: readonly UploadQueueItem[],
  candidates: readonly RenditionCandidate[],
): TempFileSplit {
  const sources = new Set(candidates.map((c) => c.source));
  const handed = tempPaths.filter((path) => sources.has(path));
  const rest = tempPaths.filter((path) => !sources.has(path));
  if (failedSingleFiles(files).length === 0) return { handed, removed: rest, kept: [] };
  const copies = new Set(
    files
      .filter((f) => isCompleted(f) && f.originalPath && f.path !== f.originalPath)
      .map((f) => f.path),
  );
  return {
    handed,
    removed: rest.filter((path) => copies.has(path)),
    kept: rest.filter((path) => !copies.has(path)),
  };
}
