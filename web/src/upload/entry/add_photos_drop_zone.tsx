// The gallery's photo grid as a drop target: files dropped from the desktop or chosen in the
// files panel become media files for the add-photos flow.
import { useCallback, useRef, type ReactNode } from "react";
import { log, type CollectedFile } from "../../lib";
import { UploadIcon, useDesktopFileDrop, useToast } from "../../ui";
import { collectDroppedPaths, openMediaFilesDialog } from "./collect_files";
import { FileDropOverlay } from "./file_drop_overlay";

export interface AddPhotosDropZoneProps {
  onFilesSelected: (files: CollectedFile[]) => void;
  disabled?: boolean;
  /** The gallery has no photos yet: the zone is one large button. */
  empty?: boolean;
  dropHint?: string;
  children?: ReactNode;
}

export function useCollectFiles(onFilesSelected: (files: CollectedFile[]) => void) {
  const { showToast } = useToast();
  return useCallback(
    async (paths: string[]) => {
      let files: CollectedFile[];
      try {
        files = await collectDroppedPaths(paths);
      } catch (error) {
        log.error("uploads", "Failed to collect upload paths:", error);
        showToast("Could not read dropped files", "error");
        return;
      }
      if (files.length === 0) showToast("No supported photos or videos found", "error");
      else onFilesSelected(files);
    },
    [onFilesSelected, showToast],
  );
}

export function AddPhotosDropZone({
  onFilesSelected,
  disabled = false,
  empty = false,
  dropHint = "Drag photos here to add them",
  children,
}: AddPhotosDropZoneProps) {
  const collect = useCollectFiles(onFilesSelected);
  const collectRef = useRef(collect);
  collectRef.current = collect;
  const dragging = useDesktopFileDrop({
    enabled: !disabled,
    onDrop: (paths) => void collectRef.current(paths),
  });
  const browse = async () => {
    if (disabled) return;
    try {
      const paths = await openMediaFilesDialog();
      if (paths.length > 0) await collect(paths);
    } catch (error) {
      log.error("uploads", "File dialog failed:", error);
    }
  };

  return (
    <div className="relative flex min-h-0 flex-1 flex-col" data-testid="add-photos-drop-zone">
      {empty ? (
        <button
          type="button"
          disabled={disabled}
          onClick={() => void browse()}
          className="flex min-h-[240px] flex-1 flex-col items-center justify-center gap-2 rounded-card border-2 border-dashed border-nobra-border text-nobra-gray-400 transition-colors hover:border-nobra-primary hover:text-nobra-fg disabled:opacity-50"
        >
          <UploadIcon className="h-7 w-7" />
          <span className="text-[15px] font-semibold text-nobra-fg">Drop files here</span>
          <span className="text-[12px]">{dropHint} or click to browse</span>
        </button>
      ) : (
        <>
          <div className="mb-3 flex items-center gap-2 text-[12px] text-nobra-gray-400">
            <span>{dropHint}</span>
            <span aria-hidden="true">·</span>
            <button
              type="button"
              disabled={disabled}
              onClick={() => void browse()}
              className="font-medium text-nobra-primary hover:underline disabled:opacity-50"
            >
              Browse
            </button>
          </div>
          {children}
        </>
      )}
      {dragging ? <FileDropOverlay /> : null}
    </div>
  );
}

export function DropOrClickTile({
  onClick,
  disabled = false,
}: {
  onClick: () => void;
  disabled?: boolean;
}) {
  return (
    <button
      type="button"
      onClick={onClick}
      disabled={disabled}
      title="Drop files here or click to browse"
      className="flex aspect-square flex-col items-center justify-center gap-1.5 rounded-[10px] border-2 border-dashed border-nobra-border text-[12px] text-nobra-gray-400 transition-colors hover:border-nobra-primary hover:text-nobra-fg disabled:opacity-50"
    >
      <UploadIcon className="h-5 w-5" />
      Drop or click
    </button>
  );
}
