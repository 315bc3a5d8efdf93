// Deleting several photobooks at once: "Select" turns the library's cards into ticks, the bar
// counts them and offers "Delete", which asks first and then deletes them one after another
// with its progress on screen; the frame toasts how it went.
import { useState } from "react";
import type { AlbumSummary } from "../../lib";
import { Button, ConfirmDeleteDialog } from "../../ui";
import { useBulkDeleteState } from "../hooks/use_bulk_delete";
import { bulkDeleteQuestion, toggledAlbum } from "../lib";
import { BulkDeleteProgressToast } from "./bulk_delete_progress_toast";

export function useLibrarySelection(albums: readonly AlbumSummary[]) {
  const [selecting, setSelecting] = useState(false);
  const [selectedIds, setSelectedIds] = useState<string[]>([]);
  // Only cards still listed count, e.g. after a search narrowed the list.
  const chosen = albums.filter((album) => selectedIds.includes(album.album_id));
  return {
    selecting,
    chosen,
    start: () => setSelecting(true),
    stop: () => {
      setSelecting(false);
      setSelectedIds([]);
    },
    selectionOf: (album: AlbumSummary) =>
      selecting
        ? {
            selected: selectedIds.includes(album.album_id),
            onToggle: () => setSelectedIds((ids) => toggledAlbum(ids, album.album_id)),
          }
        : undefined,
  };
}

export type LibrarySelection = ReturnType<typeof useLibrarySelection>;

export function LibrarySelectionBar({
  selection,
  hasAlbums,
  onDelete,
}: {
  selection: LibrarySelection;
  hasAlbums: boolean;
  /** Deletes the chosen albums; resolves once every one was tried. */
  onDelete: (albums: AlbumSummary[]) => Promise<void>;
}) {
  const bulk = useBulkDeleteState();
  const [asking, setAsking] = useState(false);
  const count = selection.chosen.length;
  const question = bulkDeleteQuestion(count);
  return (
    <>
      {selection.selecting ? (
        <div className="flex items-center gap-2" data-testid="album-selection-bar">
          <span className="text-[12px] text-nobra-gray-400">{count} selected</span>
          <Button
            size="sm"
            variant="destructive"
            disabled={count === 0 || bulk.running}
            onClick={() => setAsking(true)}
          >
            Delete
          </Button>
          <Button size="sm" variant="ghost" onClick={selection.stop}>
            Cancel
          </Button>
        </div>
      ) : (
        <Button
          size="sm"
          variant="secondary"
          disabled={!hasAlbums || bulk.running}
          onClick={selection.start}
        >
          Select
        </Button>
      )}
      <ConfirmDeleteDialog
        open={asking}
        title={question.title}
        body={question.body}
        confirmLabel="Delete"
        onConfirm={() => {
          const albums = selection.chosen;
          setAsking(false);
          selection.stop();
          void onDelete(albums);
        }}
        onClose={() => setAsking(false)}
      />
      <BulkDeleteProgressToast />
    </>
  );
}
