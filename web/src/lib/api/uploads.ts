// Storage URLs for the upload engine and the record of what was uploaded. The engine builds
// every body; these only send them.
import { send, sendJson } from "./json";

export interface StoragePresign {
  storageKey: string;
  presignedUrl: string;
}

export interface UploadFileInfo {
  name: string;
  size: number;
  mime_type: string;
}

export interface UploadContext {
  client_id?: string | null;
  client_name?: string | null;
  booking_id?: string | null;
  event_id?: string | null;
  event_name?: string | null;
  upload_type?: string;
  extra_invoice_id?: string | null;
}

export interface PresignBatch extends UploadContext {
  upload_id?: string;
  files: UploadFileInfo[];
}

export interface PresignedFile {
  name?: string;
  filename?: string;
  presigned_url: string;
  expires_at?: string;
  storage_key: string;
  upload_id?: string;
  mime_type?: string;
  content_type?: string;
  already_uploaded?: boolean;
}

export interface RejectedUploadFile {
  name: string;
  error: string;
}

export interface PresignAnswer {
  upload_id: string;
  booking_id?: string;
  event_id?: string;
  booking_code?: string;
  gallery_url?: string;
  multipart_threshold_bytes?: number;
  rejected_files?: RejectedUploadFile[];
  files: PresignedFile[];
}

export interface PresignRefreshRequest {
  upload_id: string;
  storage_key?: string;
  name?: string;
  size: number;
  mime_type: string;
}

export interface PresignRefresh {
  presigned_url: string;
  expires_at?: string;
  storage_key: string;
  upload_id?: string;
  already_uploaded?: boolean;
}

export interface FileMetadata {
  storage_key: string;
  file_name: string;
  proof_storage_key?: string;
  width?: number;
  height?: number;
  orientation?: string;
  aspect_ratio?: number;
  captured_at?: string;
  camera_id?: string;
  sequence?: number;
}

export interface MultipartSession {
  upload_id: string;
  storage_key: string;
  part_size: number;
  event_id?: string;
  mime_type?: string;
}

export interface VideoDirectUpload {
  upload_url: string;
  stream_uid: string;
  tus_threshold_bytes: number;
  upload_id?: string;
  event_id?: string;
  booking_id?: string;
  gallery_url?: string;
  mime_type?: string;
}

export interface RenditionTargets {
  files: { storage_key: string; renditions: { name: string; presigned_url: string }[] }[];
}

export interface UploadCompletion {
  upload_id: string;
  client_id?: string | null;
  client_name?: string | null;
  booking_id?: string | null;
  event_id?: string | null;
  upload_type?: string;
  file_count: number;
  completed_files: string[];
  failed_files?: unknown[];
  file_metadata?: FileMetadata[];
}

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
