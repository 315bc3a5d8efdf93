// Uploads, from a drop or a pick to the native call: the entry (drop and pick), the flow the frame
// drives, its dialogs, the run's panel and pill, local video posters, and the engine with its
// queue's records, file kinds, media links, editor memory and gallery selection facts.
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
export { DropOrClickTile } from "./entry/add_photos_drop_zone";
export { FileDropOverlay } from "./entry/file_drop_overlay";
export { pickMediaFiles } from "./entry/collect_files";
export { useWindowFileDrop } from "./entry/window_file_drop";
export { LocalVideoThumbnail } from "./previews/local_video_thumbnail";
export type { GalleryLinkFacts, RenderGalleryLink } from "./progress/upload_complete_summary";
export {
  useFrameUploads,
  type FrameUploads,
  type FrameUploadsInput,
} from "./flow/use_frame_uploads";
export { FrameUploadViews, type FrameUploadViewsProps } from "./flow/frame_upload_views";
export type { GalleryNames, PendingGalleryNames, UploadGallery } from "./flow/gallery_facts";
