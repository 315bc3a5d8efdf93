// What a file is, from its name: RAW, photo or video, and the MIME type sent with it. The
// extensions come from the one list the native collector and decoder are built from.
import mediaKinds from "../../../../config/media_kinds.json";

export const RAW_EXTENSIONS: readonly string[] = mediaKinds.raw;

export const IMAGE_EXTENSIONS: readonly string[] = mediaKinds.image;

export const VIDEO_EXTENSIONS: readonly string[] = mediaKinds.video;

export const PHOTO_EXTENSIONS: readonly string[] = [...IMAGE_EXTENSIONS, ...RAW_EXTENSIONS];

const each = (extensions: string[], type: (ext: string) => string) =>
  extensions.map((ext) => [ext, type(ext)] as const);

export const MIME_BY_EXTENSION: Readonly<Record<string, string>> = Object.fromEntries([
  ...each(["jpg", "jpeg"], () => "image/jpeg"),
  ...each(["png", "gif", "webp", "avif", "heic", "heif", "bmp"], (ext) => `image/${ext}`),
  ...each(["tif", "tiff"], () => "image/tiff"),
  ["psd", "image/vnd.adobe.photoshop"],
  ["mp4", "video/mp4"],
  ["mov", "video/quicktime"],
  ["webm", "video/webm"],
  ["avi", "video/x-msvideo"],
  ["mkv", "video/x-matroska"],
  ...each(["cr2", "cr3", "crw"], (ext) => `image/x-canon-${ext}`),
  ...each(["nef", "nrw"], (ext) => `image/x-nikon-${ext}`),
  ...each(["arw", "srf", "sr2"], (ext) => `image/x-sony-${ext}`),
  ["dng", "image/x-adobe-dng"],
  ["raf", "image/x-fuji-raf"],
  ...each(["rw2", "rwl"], (ext) => `image/x-panasonic-${ext}`),
  ["orf", "image/x-olympus-orf"],
  ...each(["pef", "ptx"], (ext) => `image/x-pentax-${ext}`),
  ["srw", "image/x-samsung-srw"],
  ...each(["3fr", "fff"], (ext) => `image/x-hasselblad-${ext}`),
  ["iiq", "image/x-phaseone-iiq"],
  ...each(["dcr", "kdc"], (ext) => `image/x-kodak-${ext}`),
  ["mrw", "image/x-minolta-mrw"],
  ["x3f", "image/x-sigma-x3f"],
  ["erf", "image/x-epson-erf"],
  ["mef", "image/x-mamiya-mef"],
  ["mos", "image/x-leaf-mos"],
  ["bay", "image/x-casio-bay"],
  ...each(["rwz", "raw"], () => "application/octet-stream"),
]);

export type MediaKind = "video" | "image" | "unknown";

/** The text after the last ".", lower-cased; empty without a ".". */
export function fileExtension(name: string): string {
  const dot = name.lastIndexOf(".");
  return dot < 0 ? "" : name.slice(dot + 1).toLowerCase();
}

export function isRawFile(name: string): boolean {
  return RAW_EXTENSIONS.includes(fileExtension(name));
}

export function mimeTypeForFile(name: string): string {
  return MIME_BY_EXTENSION[fileExtension(name)] ?? "application/octet-stream";
}

export function mediaKindOfFile(name: string, mimeType?: string | null): MediaKind {
  const type = mimeType || mimeTypeForFile(name);
  const ext = fileExtension(name);
  if (type.startsWith("video/") || VIDEO_EXTENSIONS.includes(ext)) return "video";
  if (type.startsWith("image/") || PHOTO_EXTENSIONS.includes(ext)) return "image";
  return "unknown";
}

export function isVideoFile(name: string): boolean {
  return mediaKindOfFile(name) === "video";
}

export function isSupportedMediaFile(name: string): boolean {
  return mediaKindOfFile(name) !== "unknown";
}

export function splitVideosFromOthers<T extends { name: string }>(
  files: readonly T[],
): { videos: T[]; others: T[] } {
  const videos: T[] = [];
  const others: T[] = [];
  for (const file of files) (isVideoFile(file.name) ? videos : others).push(file);
  return { videos, others };
}

/** A gallery's own media type wins over the name. */
export function isVideoMedia(fileName: string, mediaType?: string | null): boolean {
  if (mediaType === "video") return true;
  if (mediaType === "image") return false;
  return isVideoFile(fileName);
}

export function photosOnly<T extends { file_name: string; media_type?: string | null }>(
  files: readonly T[],
): T[] {
  return files.filter((file) => !isVideoMedia(file.file_name, file.media_type));
}

/** The name without its extension followed by ".proof.jpg". */
export function proofFileName(name: string): string {
  const dot = name.lastIndexOf(".");
  return `${dot < 0 ? name : name.slice(0, dot)}.proof.jpg`;
}

/** Derivatives live in the "nobra_uploads" temporary folder. */
export function isTempUploadPath(path: string): boolean {
  return path.includes("nobra_uploads");
}
