// Uploads, from a drop or a pick to the native call: the entry (drop and pick), the flow the frame
// drives, its dialogs, the run's panel and pill, local video posters, and the engine with its
// queue's records, file kinds, media links, editor memory and gallery selection facts.
export { UploadManager, type UploadManagerState } from "./lib/upload_manager";
export type { UploadQueueItem } from "./lib/upload_types";
export { isVideoMedia, mediaKindOfFile, mimeTypeForFile, photosOnly } from "./lib/file_kinds";
export {
  exportDisplayUrl,
  exportOriginalUrl,
  exportStorageKey,
  galleryFileThumbUrl,
  largePreviewUrl,
  type MediaFileRecord,
  mediaPreviewUrl,
  mediumPreviewUrl,
  resizedImageUrl,
  storageUrl,
  videoStreamUrl,
  videoThumbnailUrl,
} from "./lib/media_urls";
export {
  type CopyFileNamesFormat,
  joinFileNamesForCopy,
  readCopyFileNamesFormat,
  writeCopyFileNamesFormat,
} from "./lib/copy_names";
export {
  chooseLightroomCatalog,
  chooseOriginalsFolder,
  openInPhotoEditor,
  PHOTO_EDITOR_LABELS,
  type PhotoEditor,
} from "./lib/editor_memory";
export {
  clientSelectedFileNames,
  fileNameInList,
  hasClientSelections,
  likedFileNames,
  likesByEmail,
  type NamesByEmail,
  selectionsByEmail,
  selectionStatusLine,
} from "./lib/selection_facts";
export { normalizeFileName } from "./lib/file_names";
export { UPLOAD_TEST_HOOKS, UploadTestHook } from "./components/upload_test_hook";
export { UploadManagerProvider, useUploadsSelector } from "./components/upload_manager_provider";
export { DropOrClickTile } from "./entry/add_photos_drop_zone";
export { FileDropOverlay } from "./entry/file_drop_overlay";
export { pickMediaFiles } from "./entry/collect_files";
export { useWindowFileDrop } from "./entry/window_file_drop";
export { LocalVideoThumbnail } from "./previews/local_video_thumbnail";
export { useFrameUploads } from "./flow/use_frame_uploads";
export { FrameUploadViews } from "./flow/frame_upload_views";
export { galleryFileOriginalUrl } from "./lib/media_urls";
