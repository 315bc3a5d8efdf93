// Files dropped on the window from the desktop while a gallery is open go through the add-photos
// flow. Folders are walked for their media; a dropped file that is no photo or video is handed on
// as well, so the flow can name it instead of dropping it without a word.
import { useCallback } from "react";
import { log, type CollectedFile } from "../../lib";
import { useDesktopFileDrop, useToast } from "../../ui";
import { fileExtension, isSupportedMediaFile } from "../lib/file_kinds";
import { collectDroppedPaths } from "./collect_files";

const baseName = (path: string) => path.replace(/\/+$/, "").split("/").pop() ?? path;

/** The media under the dropped paths, and the dropped files that are not media. */
export async function filesOfDrop(paths: readonly string[]): Promise<CollectedFile[]> {
  const collected = await collectDroppedPaths(paths);
  const found = new Set(collected.map((f) => f.path));
  const others = paths
    .filter((path) => !found.has(path))
    .map((path) => ({ name: baseName(path), path, size: 0 }))
    .filter((file) => fileExtension(file.name) !== "" && !isSupportedMediaFile(file.name));
  return [...collected, ...others];
}

export function useWindowFileDrop(
  enabled: boolean,
  onFiles: (files: CollectedFile[]) => unknown,
): boolean {
  const { showToast } = useToast();
  const onDrop = useCallback(
    async (paths: string[]) => {
      let files: CollectedFile[];
      try {
        files = await filesOfDrop(paths);
      } catch (error) {
        log.error("uploads", "Failed to collect upload paths:", error);
        showToast("Could not read dropped files", "error");
        return;
      }
      if (files.length === 0) showToast("No supported photos or videos found", "error");
      else onFiles(files);
    },
    [onFiles, showToast],
  );
  return useDesktopFileDrop({ enabled, onDrop: (paths) => void onDrop(paths) });
}
