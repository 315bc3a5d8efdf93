// Queue items built from prepared files and the service's answers.
import type { FileMetadata, MultipartSession, PresignedFile, VideoDirectUpload } from "../../lib";
import type { PreparedUploadFile } from "./prepare";
import { UPLOAD_MAX_ATTEMPTS } from "./upload_rules";
import type { FailureKind, UploadQueueItem, UploadType } from "./upload_types";

let runningNumber = 0;
const stamp = () => `${Date.now()}-${++runningNumber}`;

const ORIENTATIONS = new Set(["landscape", "portrait", "square"]);

/** What the service keeps of a photo: its key and name, and what is known of the image. */
export function uploadPhotoMetadata(
  file: PreparedUploadFile,
  storageKey: string,
  proofStorageKey?: string | null,
): FileMetadata {
  const meta: FileMetadata = { storage_key: storageKey, file_name: file.name };
  if (proofStorageKey) meta.proof_storage_key = proofStorageKey;
  const image = file.meta;
  if (image) {
    meta.width = image.width;
    meta.height = image.height;
    if (ORIENTATIONS.has(image.orientation)) meta.orientation = image.orientation;
    if (image.width && image.height) {
      meta.aspect_ratio = Math.round((image.width / image.height) * 1000) / 1000;
    }
    if (image.captured_at) meta.captured_at = image.captured_at;
    if (image.camera_id) meta.camera_id = image.camera_id;
  }
  meta.sequence = file.sequence;
  return meta;
}

function fromPrepared(file: PreparedUploadFile, uploadType: UploadType) {
  return {
    name: file.name,
    path: file.path,
    originalPath: file.originalPath,
    originalSize: file.originalSize,
    size: file.size,
    contentType: file.contentType,
    mimeType: file.mimeType,
    bytesSent: 0,
    attempts: 0,
    uploadType,
    ...(file.renamedFrom ? { renamedFrom: file.renamedFrom } : {}),
  };
}

export function queueItemFromPresign(
  file: PreparedUploadFile,
  answer: PresignedFile,
  uploadType: UploadType,
  sessionUploadId: string | undefined,
  proofStorageKey?: string,
): UploadQueueItem {
  const name = answer.name ?? answer.filename ?? file.name;
  const item: UploadQueueItem = {
    ...fromPrepared(file, uploadType),
    id: `${stamp()}-${name}`,
    name,
    presignedUrl: answer.presigned_url ?? "",
    presignedExpiresAt: answer.expires_at,
    contentType: answer.mime_type ?? answer.content_type ?? file.contentType,
    mimeType: answer.mime_type ?? file.mimeType,
    storageKey: answer.storage_key,
    sessionUploadId: answer.upload_id ?? sessionUploadId,
    status: answer.already_uploaded ? "completed" : "queued",
    uploadMethod: "single",
  };
  if (answer.already_uploaded) item.bytesSent = item.size;
  if ((file.meta || proofStorageKey) && answer.storage_key) {
    item.photoMetadata = uploadPhotoMetadata(file, answer.storage_key, proofStorageKey);
  }
  return item;
}

export function proofQueueItemFromPresign(
  file: PreparedUploadFile,
  answer: PresignedFile,
  uploadType: UploadType,
  sessionUploadId: string | undefined,
): UploadQueueItem {
  const name = file.proofName!;
  return {
    id: `${stamp()}-${name}`,
    name,
    path: file.proofPath!,
    originalPath: file.proofPath!,
    originalSize: file.proofSize!,
    size: file.proofSize!,
    presignedUrl: answer.presigned_url,
    presignedExpiresAt: answer.expires_at,
    contentType: "image/jpeg",
    mimeType: "image/jpeg",
    storageKey: answer.storage_key,
    sessionUploadId: answer.upload_id ?? sessionUploadId,
    status: "queued",
    bytesSent: 0,
    attempts: 0,
    uploadType,
    uploadMethod: "single",
    isProof: true,
  };
}

/** A file the service gave no URL: the queue does not retry it by itself. */
export function failedQueueItem(
  file: PreparedUploadFile,
  uploadType: UploadType,
  error: string,
  failureKind: FailureKind = "address",
  method: UploadQueueItem["uploadMethod"] = "single",
  id = stamp(),
): UploadQueueItem {
  return {
    ...fromPrepared(file, uploadType),
    id,
    presignedUrl: "",
    status: "failed",
    attempts: UPLOAD_MAX_ATTEMPTS,
    uploadMethod: method,
    error,
    failureKind,
  };
}

export function failedMultipartItem(
  file: PreparedUploadFile,
  uploadType: UploadType,
  error: string,
): UploadQueueItem {
  return failedQueueItem(
    file,
    uploadType,
    error,
    "start",
    "multipart",
    `${Date.now()}-mp-${file.name}`,
  );
}

export function failedVideoItem(
  file: PreparedUploadFile,
  uploadType: UploadType,
  error: string,
): UploadQueueItem {
  return failedQueueItem(
    file,
    uploadType,
    error,
    "start",
    "stream",
    `${Date.now()}-video-${file.name}`,
  );
}

/** Completed without upload: the gallery already has a file of that name. */
export function skippedQueueItem(
  file: PreparedUploadFile,
  uploadType: UploadType,
): UploadQueueItem {
  return {
    ...fromPrepared(file, uploadType),
    id: `${stamp()}-${file.name}`,
    presignedUrl: "",
    status: "completed",
    bytesSent: file.size,
    skippedExisting: true,
    uploadMethod: "single",
  };
}

export function multipartQueueItem(
  file: PreparedUploadFile,
  session: MultipartSession,
  uploadType: UploadType,
): UploadQueueItem {
  const type = session.mime_type ?? file.mimeType;
  const item: UploadQueueItem = {
    ...fromPrepared(file, uploadType),
    id: session.upload_id,
    presignedUrl: "",
    contentType: type,
    mimeType: type,
    storageKey: session.storage_key,
    sessionUploadId: session.upload_id,
    status: "queued",
    uploadMethod: "multipart",
    multipartSession: session,
  };
  if (file.meta) item.photoMetadata = uploadPhotoMetadata(file, session.storage_key);
  return item;
}

export function videoQueueItem(
  file: PreparedUploadFile,
  answer: VideoDirectUpload,
  uploadType: UploadType,
): UploadQueueItem {
  const type = answer.mime_type ?? file.mimeType;
  return {
    ...fromPrepared(file, uploadType),
    id: answer.stream_uid,
    presignedUrl: answer.upload_url,
    contentType: type,
    mimeType: type,
    streamUid: answer.stream_uid,
    tusThresholdBytes: answer.tus_threshold_bytes,
    sessionUploadId: answer.upload_id,
    status: "queued",
    uploadMethod: "stream",
  };
}
