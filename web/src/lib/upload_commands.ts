// The native commands of the upload engine: file collection, image metadata, derivatives in the
// temporary folder, uploads to storage addresses, and the external photo editors.
import { invoke, listen, type UnlistenFn } from "./native";

export interface CollectedFile {
  name: string;
  path: string;
  size: number;
}

export interface ImageMetadata {
  width: number;
  height: number;
  orientation: string;
  captured_at: string | null;
  camera_id: string | null;
}

export interface CompressResult {
  temp_path: string;
  size: number;
  original_path: string;
}

export interface RenditionTemp {
  name: string;
  temp_path: string;
  size: number;
}

export interface UploadResult {
  file_id: string;
  success: boolean;
  error: string | null;
  /**
   * Why it failed: "url_refused" (the storage refused the signed address itself), "http_status"
   * (another refusal), or the shell's code of the request's own failure ("timed_out", "other").
   */
  error_code?: string | null;
}

export interface PartUploadResult extends UploadResult {
  etag: string | null;
}

export interface UploadProgress {
  file_id: string;
  bytes_sent: number;
  total_bytes: number;
}

export interface CompressOptions {
  filePath: string;
  maxWidth: number;
  quality: number;
  studioName?: string | null;
  watermark?: boolean;
  showLogo?: boolean;
}

export interface FileUpload {
  url: string;
  filePath: string;
  fileId: string;
}

export const collectUploadPaths = (paths: string[]) =>
  invoke<CollectedFile[]>("collect_upload_paths", { paths });

export const pathExists = (path: string) => invoke<boolean>("path_exists", { path });

export const readImageMetadata = (filePath: string) =>
  invoke<ImageMetadata>("read_image_metadata_cmd", { filePath });

export const compressToTemp = (options: CompressOptions) =>
  invoke<CompressResult>("compress_to_temp", { ...options });

export const compressProofToTemp = (filePath: string) =>
  invoke<CompressResult>("compress_proof_to_temp", { filePath });

export const makeRenditionsToTemp = (filePath: string) =>
  invoke<RenditionTemp[]>("make_renditions_to_temp", { filePath });

export const cleanupTempFiles = (paths: string[]) => invoke<null>("cleanup_temp_files", { paths });

export const uploadFile = (upload: FileUpload & { contentType: string }) =>
  invoke<UploadResult>("upload_file", { ...upload });

export const uploadFilePart = (
  upload: FileUpload & { offset: number; length: number; contentType: string },
) => invoke<PartUploadResult>("upload_file_part", { ...upload });

export const uploadVideoTus = (upload: FileUpload) =>
  invoke<UploadResult>("upload_video_tus", { ...upload });

export const uploadVideoSimple = (upload: FileUpload & { contentType: string }) =>
  invoke<UploadResult>("upload_video_simple", { ...upload });

export const onUploadProgress = (
  handler: (progress: UploadProgress) => void,
): Promise<UnlistenFn> =>
  listen<UploadProgress>("upload-progress", (event) => handler(event.payload));

/** The chosen folder, or null when the panel was dismissed. */

/** The chosen catalog file, or null when the panel was dismissed. */
export const openCatalogDialog = () => invoke<string | null>("open_lrcat_file_dialog", {});

/** Opens local files in an external editor; answers the launcher's summary. */
export const openPathsInEditor = (command: string, args: Record<string, unknown>) =>
  invoke<string>(command, args);
