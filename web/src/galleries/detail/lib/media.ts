// Links and timings of gallery media: tile thumbnails, full-size links, download items and the
// looped stretch of a video's hover preview.
import type { DownloadItem } from "../../../lib";
import { mediaPreviewUrl, storageUrl, videoStreamUrl } from "../../../upload";
import { isVideoFileRecord } from "./gallery_view";
import type { GalleryFile } from "./types";

export const HOVER_PREVIEW_DELAY_MS = 200;
export const HOVER_LOOP_MAX_S = 6;
export const HOVER_LOOP_MIN_S = 3;
export const HOVER_LOOP_FRACTION = 0.01;

/** The stretch a hover preview loops, in seconds. */
export function hoverLoopSeconds(duration: number | null | undefined): number {
  if (!duration || !Number.isFinite(duration) || duration <= 0) return HOVER_LOOP_MAX_S;
  return Math.min(HOVER_LOOP_MAX_S, Math.max(HOVER_LOOP_MIN_S, duration * HOVER_LOOP_FRACTION));
}

export const isStreamReady = (file: GalleryFile) =>
  !!file.stream_uid && file.stream_status === "ready";

/** A video the video service is still working on. */
export const isVideoProcessing = (file: GalleryFile) =>
  isVideoFileRecord(file) && !!file.stream_uid && !isStreamReady(file);

export const hasPoster = (file: GalleryFile) => !!file.poster_storage_key || isStreamReady(file);

/** The tile's thumbnail; with `withCoverSecond` a video shows its chosen cover second. */
export function galleryThumbUrl(file: GalleryFile, withCoverSecond = true): string {
  const video = isVideoFileRecord(file);
  return mediaPreviewUrl(
    file.storage_key,
    file.file_name,
    file.poster_storage_key,
    null,
    300,
    85,
    video ? file.stream_uid : null,
    video && withCoverSecond ? file.cover_start_seconds : null,
    file.renditions_version,
  );
}

/** What the lightbox and activity lists open: a video's MP4 link, else the stored file. */
export function fullSizeUrl(file: GalleryFile): string {
  if (isVideoFileRecord(file)) return file.stream_mp4_url?.trim() ?? "";
  return storageUrl(file.storage_key);
}

/** Download items of the files; files without a link (videos still processing) are skipped. */
export function downloadItemsOf(files: readonly GalleryFile[]): {
  items: DownloadItem[];
  skipped: number;
} {
  const items: DownloadItem[] = [];
  let skipped = 0;
  for (const file of files) {
    const url = videoStreamUrl(file);
    if (url) items.push({ url, file_name: file.file_name });
    else skipped += 1;
  }
  return { items, skipped };
}

export const DRAWER_OPEN_PX = 320;
const DRAWER_DRAG_THRESHOLD_PX = 4;
const DRAWER_CLOSE_BELOW_PX = 48;

/** The drawer's height while its handle is dragged `moved` px (upwards is negative). */
export function drawerDragHeight(start: number, moved: number, contentHeight: number | null) {
  const max = Math.max(0, (contentHeight ?? 600) - 40);
  return Math.min(max, Math.max(0, start - moved));
}

export const isDrawerDrag = (moved: number) => Math.abs(moved) > DRAWER_DRAG_THRESHOLD_PX;

/** Where the drawer settles when the handle is let go. */
export function drawerReleaseHeight(start: number, current: number, dragged: boolean): number {
  if (!dragged) return start > 0 ? 0 : DRAWER_OPEN_PX;
  return current < DRAWER_CLOSE_BELOW_PX ? 0 : current;
}
