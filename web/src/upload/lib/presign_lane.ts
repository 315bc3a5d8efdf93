// The small-file lane of a run: files prepared six at a time and handed on in order, presigned
// 50 at a time with their proofs, and queued as their addresses arrive.
import type { PresignAnswer, PresignedFile, UploadFileInfo } from "../../lib";
import { log } from "../../lib";
import { ApiError } from "../../lib";
import { eventGalleryUrl, galleryShareUrl, normalizeShareLink } from "../../lib";
import type { EngineHost } from "./engine_host";
import { normalizeFileName } from "./file_names";
import { refreshKnownAddresses, syncJournal } from "./journal_recovery";
import { goOnWithoutJournal } from "./upload_journal";
import { prepareFilesInOrder, unpreparedFile, type PreparedUploadFile } from "./prepare";
import {
  failedQueueItem,
  proofQueueItemFromPresign,
  queueItemFromPresign,
  skippedQueueItem,
} from "./queue_items";
import { uploadContext } from "./session_record";
import { checkUploadedStorageKeys } from "./storage_check";
import { answersByName } from "./transitions";
import { errorText } from "./upload_errors";
import { isStale, setSessionFromAnswer, type NumberedFile, type Run } from "./upload_run";
import type { UploadQueueItem } from "./upload_types";

export const fileInfo = (file: PreparedUploadFile): UploadFileInfo => ({
  name: file.name,
  size: file.size,
  mime_type: file.mimeType,
});

const proofInfo = (file: PreparedUploadFile): UploadFileInfo[] =>
  file.proofName && file.proofSize !== undefined
    ? [{ name: file.proofName, size: file.proofSize, mime_type: "image/jpeg" }]
    : [];

function sizeChange(files: readonly PreparedUploadFile[]): number {
  return files.reduce((sum, file) => sum + file.size - file.originalSize, 0);
}

export async function smallFileLane(host: EngineHost, run: Run, files: NumberedFile[]) {
  const total = run.request.filePaths.length;
  await prepareFilesInOrder(files, {
    prepare: async (file) => {
      const prepared = await host.prepare(file, file.sequence, run.request.uploadType);
      void host.journal.mark([file.name], "prepared");
      return prepared;
    },
    unprepared: (file) => unpreparedFile(file, file.sequence),
    onPrepared: (count) => {
      if (!isStale(host, run))
        host.setState({ preparingStatus: `Preparing ${count} of ${total} files...` });
    },
    onChunk: (chunk) => presignChunk(host, run, chunk),
    isCancelled: () => isStale(host, run),
  });
}

function presignStatus(host: EngineHost, run: Run): string {
  if (run.presignBatches > 1) {
    return `Preparing… · Requesting URLs (${run.batch} of ${run.presignBatches})`;
  }
  const current = host.getState().preparingStatus ?? "";
  return current.includes("Preparing")
    ? `${current} · Requesting URLs`
    : "Requesting upload URLs...";
}

/** The service's addresses for the files: by their known keys, else in one presign request. */
async function addressesFor(host: EngineHost, files: PreparedUploadFile[]): Promise<PresignAnswer> {
  const known = await refreshKnownAddresses(host, files);
  const sessionId = host.session.params?.uploadId ?? known.uploadId;
  if (known.rest.length === 0) return { upload_id: sessionId ?? "", files: known.answers };
  const answer = await host.deps.services.presignUploads({
    ...uploadContext(host.session.presignContext!),
    ...(sessionId ? { upload_id: sessionId } : {}),
    files: [...known.rest.map(fileInfo), ...known.rest.flatMap(proofInfo)],
  });
  return { ...answer, files: [...known.answers, ...(answer.files ?? [])] };
}

async function presignChunk(host: EngineHost, run: Run, chunk: PreparedUploadFile[]) {
  if (isStale(host, run) || chunk.length === 0) return;
  const type = run.request.uploadType;
  host.setState({ sessionTotalBytes: host.getState().sessionTotalBytes + sizeChange(chunk) });
  const items: UploadQueueItem[] = [];
  const toPresign: PreparedUploadFile[] = [];
  const sources = { ...host.session.sourceFiles };
  for (const file of chunk) {
    sources[file.name] = { path: file.originalPath, size: file.originalSize };
    if (run.names.has(normalizeFileName(file.name))) items.push(skippedQueueItem(file, type));
    else toPresign.push(file);
  }
  host.update({ sourceFiles: sources });
  // The proofs of RAW files are sent too: their bytes count in the run's total.
  const proofBytes = toPresign.reduce((sum, file) => sum + (proofInfo(file)[0]?.size ?? 0), 0);
  if (proofBytes > 0) {
    host.setState({ sessionTotalBytes: host.getState().sessionTotalBytes + proofBytes });
  }
  if (toPresign.length > 0) {
    run.batch += 1;
    host.setState({ preparingStatus: presignStatus(host, run) });
    try {
      const answer = await addressesFor(host, toPresign);
      if (isStale(host, run)) return;
      takePresignAnswer(host, run, answer);
      items.push(...itemsFromPresign(host, run, toPresign, answer));
    } catch (error) {
      if (isStale(host, run)) return;
      log.error("startUpload", "Presign request FAILED:", errorText(error));
      items.push(...toPresign.map((file) => presignFailure(file, type, error)));
    }
  }
  const sessionId = host.session.params?.uploadId;
  if (sessionId) {
    const stored = await checkUploadedStorageKeys(
      sessionId,
      items.filter((i) => i.status !== "completed"),
      host.deps.services.checkUploadedFiles,
    );
    for (const item of items) {
      if (item.status === "completed" || !item.storageKey || !stored.has(item.storageKey)) continue;
      Object.assign(item, { status: "completed", bytesSent: item.size, error: undefined });
    }
  }
  if (isStale(host, run)) return;
  await journalPresigned(host, items);
  if (isStale(host, run)) return;
  host.queue.addFiles(items, run.generation);
  void host.queue.start();
}

/** Storage keys go into the journal before any byte is sent to them. */
export async function journalPresigned(host: EngineHost, items: readonly UploadQueueItem[]) {
  const presigned = items
    .filter((item) => !item.isProof && item.storageKey)
    .map((item) => ({
      name: item.name,
      state: "presigned" as const,
      details: {
        storageKey: item.storageKey,
        uploadId: item.sessionUploadId,
        proofStorageKey: item.photoMetadata?.proof_storage_key,
      },
    }));
  // A journal the store refuses is reported; the files are sent all the same.
  await host.journal.apply(presigned).catch(goOnWithoutJournal);
  await syncJournal(host, items).catch(goOnWithoutJournal);
}

function takePresignAnswer(host: EngineHost, run: Run, answer: PresignAnswer): void {
  if (answer.event_id) run.eventId = answer.event_id;
  if (answer.booking_id) run.bookingId = answer.booking_id;
  if (answer.booking_code) {
    const eventId = answer.event_id ?? run.eventId ?? run.request.eventId;
    host.setState({
      galleryUrl: eventId
        ? eventGalleryUrl(answer.booking_code, eventId)
        : galleryShareUrl(answer.booking_code),
    });
  } else if (!host.getState().galleryUrl && answer.gallery_url) {
    host.setState({ galleryUrl: normalizeShareLink(answer.gallery_url) });
  }
  if (answer.upload_id) setSessionFromAnswer(host, run, answer.upload_id);
}

function usableProof(file: PreparedUploadFile, proof: PresignedFile | undefined) {
  if (proof?.presigned_url || proof?.already_uploaded) {
    if (proof.storage_key) return proof;
  }
  log.warn(
    "startUpload",
    "Missing presign for RAW proof",
    file.proofName,
    "— gallery preview will be unavailable for",
    file.name,
  );
  return undefined;
}

function itemsFromPresign(
  host: EngineHost,
  run: Run,
  files: PreparedUploadFile[],
  answer: PresignAnswer,
): UploadQueueItem[] {
  const type = run.request.uploadType;
  const session = host.session.params?.uploadId;
  const rejected = new Map((answer.rejected_files ?? []).map((r) => [r.name, r.error]));
  const answerFor = answersByName(
    answer.files,
    files.flatMap((file) => (file.proofName ? [file.name, file.proofName] : [file.name])),
  );
  const items: UploadQueueItem[] = [];
  files.forEach((file, position) => {
    const refusal = rejected.get(file.name);
    if (refusal !== undefined) {
      items.push(failedQueueItem(file, type, refusal, "rejected"));
      return;
    }
    const proof = file.proofName ? usableProof(file, answerFor(file.proofName, -1)) : undefined;
    const proofItem =
      proof && !proof.already_uploaded
        ? proofQueueItemFromPresign(file, proof, type, session)
        : undefined;
    const own = answerFor(file.name, position);
    if (own?.already_uploaded) {
      items.push(queueItemFromPresign(file, own, type, session, proof?.storage_key));
      if (proofItem) items.push(proofItem);
    } else if (!own?.presigned_url || !own.storage_key) {
      log.error("startUpload", `Missing presign for "${file.name}" (batch ${run.batch})`);
      items.push(failedQueueItem(file, type, "Missing presigned URL for this file", "address"));
    } else {
      if (proofItem) items.push(proofItem);
      items.push(queueItemFromPresign(file, own, type, session, proof?.storage_key));
    }
  });
  return items;
}

/** The failed item of a file whose presign request failed, with its own text when given. */
function presignFailure(
  file: PreparedUploadFile,
  type: Run["request"]["uploadType"],
  error: unknown,
) {
  if (error instanceof ApiError) {
    const own = error.rejectedFiles?.find((r) => r.name === file.name);
    if (own) return failedQueueItem(file, type, own.error, "rejected");
  }
  const message = errorText(error);
  const text = message ? `Upload request failed: ${message}` : "Failed to get upload URL";
  return failedQueueItem(file, type, text, "address");
}
