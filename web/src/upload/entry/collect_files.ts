// Dropped or chosen paths made into the media files they stand for (folders walked by the shell).
import { collectUploadPaths, openFilesDialog, type CollectedFile } from "../../lib";
import { PHOTO_EXTENSIONS, VIDEO_EXTENSIONS } from "../lib/file_kinds";

// The panel offers every kind a drop accepts.
export const MEDIA_DIALOG_FILTERS = [
  { name: "Photos & Videos", extensions: [...PHOTO_EXTENSIONS, ...VIDEO_EXTENSIONS] },
  { name: "All Files", extensions: ["*"] },
];

export async function collectDroppedPaths(paths: readonly string[]): Promise<CollectedFile[]> {
  if (paths.length === 0) return [];
  return collectUploadPaths([...paths]);
}

/** The chosen paths of the files panel; [] when cancelled. Panel failures reach the caller. */
export async function openMediaFilesDialog(): Promise<string[]> {
  const chosen = await openFilesDialog({ multiple: true, filters: MEDIA_DIALOG_FILTERS });
  return chosen ?? [];
}

/** Opens the files panel and answers the media files chosen ([] when cancelled). */
export async function pickMediaFiles(): Promise<CollectedFile[]> {
  return collectDroppedPaths(await openMediaFilesDialog());
}
