// Removing gallery files: one at a time from its dialog, or the bulk selection a few requests at
// a time; the gallery reloads afterwards.
import { useCallback, useState } from "react";
import { deleteEventFile } from "../../../lib";
import { errorText, useToast } from "../../../ui";
import { REMOVE_CONCURRENCY, bulkRemoveToast, runLimited } from "../lib/file_removal";
import type { GalleryFile } from "../lib/types";

export function useFileRemoval(
  bookingId: string | null,
  selectionId: string,
  reload: () => Promise<void>,
) {
  const { showToast } = useToast();
  const [removing, setRemoving] = useState(false);

  /** Resolves true when removed; a failure keeps the caller's dialog open. */
  const removeOne = useCallback(
    async (file: GalleryFile): Promise<boolean> => {
      if (!bookingId || !file.file_id) return false;
      setRemoving(true);
      try {
        await deleteEventFile(bookingId, selectionId, file.file_id);
        showToast("File Removed");
        void reload();
        return true;
      } catch (error) {
        showToast(errorText(error, "Failed To Remove File"), "error");
        return false;
      } finally {
        setRemoving(false);
      }
    },
    [bookingId, selectionId, reload, showToast],
  );

  const removeMany = useCallback(
    async (files: readonly GalleryFile[]) => {
      if (!bookingId || files.length === 0) return;
      setRemoving(true);
      try {
        const failed = await runLimited(files, REMOVE_CONCURRENCY, (file) =>
          deleteEventFile(bookingId, selectionId, file.file_id as string),
        );
        showToast(bulkRemoveToast(files.length, failed), failed > 0 ? "error" : "success");
        await reload();
      } finally {
        setRemoving(false);
      }
    },
    [bookingId, selectionId, reload, showToast],
  );

  return { removing, removeOne, removeMany };
}
