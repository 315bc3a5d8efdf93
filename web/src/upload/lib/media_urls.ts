// Stored files as links for display: the image network's resize links, renditions, RAW proofs,
// video thumbnails and streams. Links never fail: a missing key gives an empty text or null.
import { IMAGE_CDN_BASE, config } from "../../lib";
import { fileExtension, isRawFile, isVideoFile, isVideoMedia } from "./file_kinds";

export const VIDEO_DELIVERY_BASE = config.videoCdnBase;
export const RENDITIONS_VERSION = 1;
/** Long-edge sizes of the renditions, smallest first. */
export const RENDITION_SIZES: readonly { name: string; width: number }[] = [
  { name: "thumb", width: 800 },
  { name: "display", width: 1600 },
];

/** The fields of a gallery or album file that links are made from. */
export interface MediaFileRecord {
  storage_key?: string | null;
  proof_storage_key?: string | null;
  export_storage_key?: string | null;
  file_name?: string | null;
  media_type?: string | null;
  stream_mp4_url?: string | null;
  stream_mp4_ready?: boolean | null;
  renditions_version?: number | null;
}

/** The trimmed text, or null when absent or blank. */
function present(value: string | null | undefined): string | null {
  const trimmed = value?.trim() ?? "";
  return trimmed === "" ? null : trimmed;
}

export function storageUrl(key: string | null | undefined): string {
  const value = present(key);
  if (!value) return "";
  if (value.startsWith("http://") || value.startsWith("https://")) return value;
  return `${IMAGE_CDN_BASE}/${value.replace(/^\/+/, "")}`;
}

export function resizedImageUrl(
  key: string | null | undefined,
  width: number,
  quality = 85,
): string {
  const value = present(key);
  if (!value) return "";
  return `${IMAGE_CDN_BASE}/cdn-cgi/image/width=${width},quality=${quality},format=auto/${storageUrl(value)}`;
}

export function renditionUrl(
  key: string | null | undefined,
  width: number,
  renditionsVersion: number | null | undefined,
): string | null {
  const value = present(key);
  if (!value || renditionsVersion !== RENDITIONS_VERSION) return null;
  const size = RENDITION_SIZES.find((s) => s.width >= width)?.name ?? "display";
  return `${storageUrl(value)}.r-${size}.jpg`;
}

export function videoThumbnailUrl(streamUid: string, seconds = 1): string {
  return `${VIDEO_DELIVERY_BASE}/${streamUid.trim()}/thumbnails/thumbnail.jpg?time=${Math.max(0, seconds)}s`;
}

/** The preview of one stored file. */
export function mediaPreviewUrl(
  storageKey: string | null | undefined,
  fileName: string | null | undefined,
  posterKey?: string | null,
  proofKey?: string | null,
  width = 300,
  quality = 85,
  streamUid?: string | null,
  thumbnailSeconds?: number | null,
  renditionsVersion?: number | null,
): string {
  const name = present(fileName) ?? "";
  const key = present(storageKey);
  const proof = present(proofKey);
  if (isVideoFile(name)) {
    const uid = present(streamUid);
    if (uid) return videoThumbnailUrl(uid, thumbnailSeconds ?? 1);
    const poster = present(posterKey);
    if (poster) return resizedImageUrl(poster, width, quality);
    return storageUrl(key);
  }
  const source = isRawFile(name) ? (proof ?? key) : (key ?? proof);
  if (!source) return "";
  const rendition = renditionUrl(key, width, renditionsVersion);
  if (rendition) return rendition;
  if (fileExtension(name) === "avif") return storageUrl(source);
  return resizedImageUrl(source, width, quality);
}

type PreviewRest = [
  posterKey?: string | null,
  proofKey?: string | null,
  streamUid?: string | null,
  thumbnailSeconds?: number | null,
  renditionsVersion?: number | null,
];

function previewAt(
  width: number,
  quality: number,
  key: string | null | undefined,
  name: string | null | undefined,
  [poster, proof, uid, seconds, version]: PreviewRest,
): string {
  return mediaPreviewUrl(key, name, poster, proof, width, quality, uid, seconds, version);
}

export function mediumPreviewUrl(
  key: string | null | undefined,
  name: string | null | undefined,
  ...rest: PreviewRest
): string {
  return previewAt(800, 85, key, name, rest);
}

export function largePreviewUrl(
  key: string | null | undefined,
  name: string | null | undefined,
  ...rest: PreviewRest
): string {
  return previewAt(1600, 90, key, name, rest);
}

export function galleryFileThumbUrl(file: MediaFileRecord): string {
  return mediaPreviewUrl(
    file.storage_key,
    file.file_name,
    null,
    file.proof_storage_key,
    300,
    85,
    null,
    null,
    file.renditions_version,
  );
}

export function previewStorageKey(file: MediaFileRecord): string {
  const key = present(file.storage_key);
  const proof = present(file.proof_storage_key);
  const source = isRawFile(present(file.file_name) ?? "") ? (proof ?? key) : (key ?? proof);
  return source ?? "";
}

export function galleryFileOriginalUrl(file: MediaFileRecord): string {
  return storageUrl(file.storage_key);
}

export function exportStorageKey(file: MediaFileRecord): string {
  return present(file.export_storage_key) ?? present(file.storage_key) ?? "";
}

export function exportOriginalUrl(file: MediaFileRecord): string {
  return storageUrl(exportStorageKey(file));
}

export function exportDisplayUrl(file: MediaFileRecord): string {
  const key = exportStorageKey(file);
  if (!key) return "";
  return (
    renditionUrl(key, 1200, file.renditions_version) ??
    `${IMAGE_CDN_BASE}/cdn-cgi/image/width=1200,quality=88,format=auto/${storageUrl(key)}`
  );
}

/** A video's stream while it is ready; a photo's stored file. */
export function videoStreamUrl(file: MediaFileRecord): string | null {
  if (isVideoMedia(file.file_name ?? "", file.media_type)) {
    if (file.stream_mp4_ready === false) return null;
    return present(file.stream_mp4_url);
  }
  return storageUrl(file.storage_key) || null;
}
