// Storage URLs for the upload engine and the record of what was uploaded. The engine builds
// every body; these only send them.
import { send, sendJson } from "./json";
import type {
  FileMetadata,
  MultipartSession,
  PresignAnswer,
  PresignBatch,
  PresignRefresh,
  PresignRefreshRequest,
  RenditionTargets,
  UploadCompletion,
  UploadContext,
  UploadFileInfo,
  VideoDirectUpload,
} from "./records";

export function presignUploads(batch: PresignBatch): Promise<PresignAnswer> {
  return sendJson("POST", "/uploads/presign", batch);
}

export function refreshUploadPresign(request: PresignRefreshRequest): Promise<PresignRefresh> {
  return sendJson("POST", "/uploads/presign/refresh", request);
}

/** The storage keys the storage already holds. */
export function checkUploadedFiles(
  uploadId: string,
  files: { storage_key: string; size: number }[],
): Promise<{ uploaded: string[] }> {
  return sendJson("POST", "/uploads/files/check", { upload_id: uploadId, files });
}

export function initiateMultipartUpload(
  context: UploadContext,
  file: UploadFileInfo,
): Promise<MultipartSession> {
  return sendJson("POST", "/uploads/multipart/initiate", { ...context, file });
}

export function getMultipartPartUrl(
  uploadId: string,
  partNumber: number,
  storageKey: string,
): Promise<{ presigned_url: string }> {
  return sendJson("POST", "/uploads/multipart/part-url", {
    upload_id: uploadId,
    part_number: partNumber,
    storage_key: storageKey,
  });
}

export function completeMultipartUpload(
  uploadId: string,
  parts: { part_number: number; etag: string }[],
  storageKey: string,
  fileMetadata?: FileMetadata,
): Promise<void> {
  return send("POST", "/uploads/multipart/complete", {
    upload_id: uploadId,
    parts,
    storage_key: storageKey,
    file_metadata: fileMetadata,
  });
}

export function abortMultipartUpload(uploadId: string, storageKey?: string): Promise<void> {
  return send("POST", "/uploads/multipart/abort", {
    upload_id: uploadId,
    storage_key: storageKey,
  });
}

export function createVideoDirectUpload(
  context: UploadContext,
  file: UploadFileInfo,
): Promise<VideoDirectUpload> {
  return sendJson("POST", "/uploads/video/direct-upload", { ...context, file });
}

export function presignRenditions(storageKeys: string[]): Promise<RenditionTargets> {
  return sendJson("POST", "/uploads/renditions/presign", { storage_keys: storageKeys });
}

/** The originals whose renditions were all uploaded. */
export function completeRenditions(storageKeys: string[]): Promise<void> {
  return send("POST", "/uploads/renditions/complete", { storage_keys: storageKeys });
}

/** Failed files and metadata go only when there are any. */
export function completeUpload(completion: UploadCompletion): Promise<void> {
  const { failed_files, file_metadata, ...rest } = completion;
  return send("POST", "/uploads/complete", {
    ...rest,
    ...(failed_files && failed_files.length > 0 ? { failed_files } : {}),
    ...(file_metadata && file_metadata.length > 0 ? { file_metadata } : {}),
  });
}
