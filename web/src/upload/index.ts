// The upload engine: the manager hook of the main window, the queue's records, file kinds,
// media links, editor memory and gallery selection facts.
export { useUploadManager, type UploadManagerApi } from "./hooks/use_upload_manager";
export {
  MULTIPART_THRESHOLD_BYTES,
  UploadManager,
  type ActiveUploadContext,
  type UploadManagerState,
  type UploadRequest,
  type UploadTarget,
} from "./lib/upload_manager";
export type {
  UploadMethod,
  UploadQueueItem,
  UploadStats,
  UploadStatus,
  UploadType,
} from "./lib/upload_types";
export * from "./lib/file_kinds";
export * from "./lib/media_urls";
export * from "./lib/copy_names";
export * from "./lib/editor_memory";
export * from "./lib/selection_facts";
export { normalizeFileName } from "./lib/file_names";
export { renamedFileLines } from "./lib/unique_names";
export { UPLOAD_TEST_HOOKS, UploadTestHook } from "./components/upload_test_hook";
export { UploadManagerProvider, useUploads } from "./components/upload_manager_provider";
export {
  useUploadEngine,
  useUploadsSelector,
  type UploadEngine,
} from "./components/upload_manager_provider";
