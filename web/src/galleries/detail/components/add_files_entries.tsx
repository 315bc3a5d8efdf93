// The detail's ways into the frame's upload flow: the files panel from the grid's first tile or
// the empty view, and the deliver button that makes the gallery wait for finals.
import { useCallback } from "react";
import { Button, errorText, useToast } from "../../../ui";
import { DropOrClickTile, pickMediaFiles } from "../../../upload";

/** Opens the files panel and hands a non-empty choice to the upload flow. */
export function usePickFilesToAdd(onAddPhotos: ((files: unknown[]) => void) | undefined) {
  const { showToast } = useToast();
  return useCallback(() => {
    if (!onAddPhotos) return;
    pickMediaFiles().then(
      (files) => (files.length > 0 ? onAddPhotos(files) : undefined),
      (error: unknown) => showToast(errorText(error, "Could not open the files panel"), "error"),
    );
  }, [onAddPhotos, showToast]);
}

/** The grid's first tile, as wide as the photo tiles beside it. */
export function AddFilesTile({ onClick }: { onClick: () => void }) {
  return (
    <div className="grid h-full">
      <DropOrClickTile onClick={onClick} />
    </div>
  );
}

export function DeliverEditsBar({ onDeliver }: { onDeliver: () => void }) {
  return (
    <div className="mx-4 mt-3 flex items-center justify-end gap-2 text-[12px] text-nobra-gray-400">
      <span>Finished edits ready?</span>
      <Button size="sm" variant="secondary" onClick={onDeliver}>
        Deliver edits
      </Button>
    </div>
  );
}
