// The upload engine: the manager hook of the main window, the queue's records, file kinds,
// media links, editor memory and gallery selection facts.
export {
  UploadManager,
  type ActiveUploadContext,
  type UploadManagerState,
  type UploadRequest,
  type UploadTarget,
} from "./lib/upload_manager";
export type { UploadQueueItem, UploadStats, UploadType } from "./lib/upload_types";
export {
  fileExtension,
  isRawFile,
  isSupportedMediaFile,
  isVideoFile,
  isVideoMedia,
  mediaKindOfFile,
  mimeTypeForFile,
  PHOTO_EXTENSIONS,
  photosOnly,
  splitVideosFromOthers,
  VIDEO_EXTENSIONS,
} from "./lib/file_kinds";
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
  isSelectionOpenOrEdited,
  isSelectionSubmitted,
  likedFileNames,
  likesByEmail,
  type NamesByEmail,
  needsSelectionUploadCheck,
  selectionsByEmail,
  selectionStatusLine,
} from "./lib/selection_facts";
export { normalizeFileName } from "./lib/file_names";
export { renamedFileLines } from "./lib/unique_names";
export { UPLOAD_TEST_HOOKS, UploadTestHook } from "./components/upload_test_hook";
export { UploadManagerProvider, useUploads } from "./components/upload_manager_provider";
export { useUploadEngine, useUploadsSelector } from "./components/upload_manager_provider";
