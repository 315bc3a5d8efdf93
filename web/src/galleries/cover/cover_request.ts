// What the cover editor is opened with, from the gallery detail's file or the designer's photo.
import { openCoverEditor, type CoverEditorRequest } from "./open_cover_editor";
import { customColorsOf, themeColors } from "../design/design_values";
import type { GalleryDetail, GalleryFile } from "../detail/lib/types";

const isVideo = (file: GalleryFile) => file.media_type === "video";

/** Whether this file of the detail is the gallery's cover now. */
export function isCurrentCover(detail: GalleryDetail, file: GalleryFile): boolean {
  const cover = detail.album_cover;
  if (isVideo(file) && file.stream_uid && cover?.stream_uid)
    return file.stream_uid === cover.stream_uid;
  const coverKey = cover?.storage_key ?? detail.cover_storage_key ?? null;
  return !!coverKey && file.storage_key === coverKey;
}

function themeOf(detail: GalleryDetail) {
  const colorTheme = typeof detail.color_theme === "string" ? detail.color_theme : "";
  const colors = themeColors(colorTheme, customColorsOf(detail.custom_colors));
  return {
    colorTheme,
    themeBg: colors.background,
    themeText: colors.text,
    themeAccent: colors.accent,
    coverTemplate: typeof detail.cover_template === "string" ? detail.cover_template : "classic",
    font: typeof detail.font === "string" ? detail.font : "classic",
  };
}

export function coverRequestFromDetail(
  detail: GalleryDetail,
  file: GalleryFile,
  studioName: string | null | undefined,
): CoverEditorRequest {
  const current = isCurrentCover(detail, file);
  const cover = detail.album_cover;
  const legacy = detail as { cover_focal_x?: number | null; cover_focal_y?: number | null };
  const focal = (value: number | null | undefined, old: number | null | undefined) =>
    current ? (value ?? old ?? 0.5) : 0.5;
  const delivered = ["edited", "delivered"].includes(detail.selection_status);
  const video = isVideo(file);
  return {
    selectionId: detail._id,
    ...(video
      ? {
          streamUid: file.stream_uid ?? "",
          ...(file.stream_mp4_url ? { streamMp4Url: file.stream_mp4_url } : {}),
        }
      : { storageKey: file.storage_key ?? "" }),
    clientName: detail.client_name ?? "",
    studioName: studioName?.trim() || "Studio",
    eventTitle: detail.event_title?.trim() || detail.booking_name?.trim() || "Album",
    photoCount: delivered ? (detail.edited_files?.length ?? 0) : detail.selected_count,
    focalX: focal(cover?.focal_x, legacy.cover_focal_x),
    focalY: focal(cover?.focal_y, legacy.cover_focal_y),
    ...themeOf(detail),
    ...(video
      ? {
          isVideo: true,
          startSeconds: current ? (cover?.start_seconds ?? 0) : (file.cover_start_seconds ?? 0),
        }
      : {}),
  };
}

/** Opens the cover editor on a file of the detail; a window that cannot be made is said plainly. */
export async function openCoverFromDetail(
  detail: GalleryDetail,
  file: GalleryFile,
  studioName: string | null | undefined,
  showError: (message: string) => void,
): Promise<void> {
  try {
    await openCoverEditor(coverRequestFromDetail(detail, file, studioName));
  } catch {
    showError("Failed To Open Cover Editor");
  }
}
