// What the user sees of a gallery upload: the drop zone and files panel, the type, delivery
// check and confirmation dialogs, the progress panel and pill, and local video posters.
export {
  AddPhotosDropZone,
  DropOrClickTile,
  type AddPhotosDropZoneProps,
} from "./components/add_photos_drop_zone";
export { useDesktopFileDrop, type DesktopFileDropOptions } from "../../ui";
export { UploadTypeDialog, type UploadTypeDialogProps } from "./components/upload_type_dialog";
export {
  ConfirmUploadDialog,
  type ConfirmUploadDialogProps,
} from "./components/confirm_upload_dialog";
export {
  SelectionMatchDialog,
  type SelectionMatchDialogProps,
} from "./components/selection_match_dialog";
export {
  UploadProgressPanel,
  type UploadProgressPanelProps,
} from "./components/upload_progress_panel";
export {
  UploadProgressPill,
  type UploadProgressPillProps,
} from "./components/upload_progress_pill";
export { LocalVideoFileThumbnail, LocalVideoThumbnail } from "./components/local_video_thumbnail";
export { FileTypeChip } from "./components/file_type_chip";
export { FileDropOverlay } from "./components/file_drop_overlay";
export { pickMediaFiles, collectDroppedPaths } from "./lib/collect_files";
export { formatByteSize } from "./lib/byte_size";
export { UPLOAD_TYPE_HINTS, UPLOAD_TYPE_LABELS, uploadTypeLabel } from "./lib/upload_labels";
