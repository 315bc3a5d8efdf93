// The export dialog's state and the export it starts, for the album editor window.
import { useCallback, useMemo, useRef, useState } from "react";
import { emit, openFolderDialog, recordAlbumOutcome } from "../../../lib";
import { useToast } from "../../../ui";
import { photoIndex, type AlbumDocument } from "../../model";
import type { ExportFormat, ExportLayout } from "../../print";
import { runExportFlow, ALBUM_EXPORTED_EVENT, type ExportFlowDeps } from "../lib/export_flow";
import { exportAlbum } from "../lib/export_run";

export const ALBUM_EDITOR_WINDOW = "album-editor";

export interface AlbumExport {
  dialogOpen: boolean;
  openDialog(): void;
  closeDialog(): void;
  running: boolean;
  /** The busy overlay's text while exporting, else null. */
  busyText: string | null;
  start(layout: ExportLayout, format: ExportFormat): Promise<void>;
}

export interface UseAlbumExportOptions {
  doc: AlbumDocument;
  /** Saves the draft without a toast. */
  saveDraft: () => Promise<void>;
  sizeLabel?: string;
  /** For tests: what the export reaches outside the page. */
  deps?: Partial<ExportFlowDeps>;
}

export function useAlbumExport({
  doc,
  saveDraft,
  sizeLabel,
  deps,
}: UseAlbumExportOptions): AlbumExport {
  const { showToast } = useToast();
  const [dialogOpen, setDialogOpen] = useState(false);
  const [busyText, setBusyText] = useState<string | null>(null);
  const running = useRef(false);
  const [runningState, setRunning] = useState(false);
  const latest = useRef({ doc, saveDraft, sizeLabel, deps });
  latest.current = { doc, saveDraft, sizeLabel, deps };

  const start = useCallback(
    async (layout: ExportLayout, format: ExportFormat) => {
      if (running.current) return;
      running.current = true;
      setRunning(true);
      const current = latest.current;
      try {
        const outcome = await runExportFlow(
          current.doc,
          photoIndex(current.doc.photos),
          { layout, format, ...(current.sizeLabel ? { sizeLabel: current.sizeLabel } : {}) },
          {
            chooseFolder: () => openFolderDialog(ALBUM_EDITOR_WINDOW),
            exportAlbum,
            setBusy: setBusyText,
            showToast: (message, tone) => void showToast(message, tone),
            emitExported: (payload) => emit(ALBUM_EXPORTED_EVENT, payload),
            saveDraft: () => latest.current.saveDraft(),
            recordOutcome: recordAlbumOutcome,
            ...current.deps,
          },
        );
        if (outcome !== "failed") setDialogOpen(false);
      } finally {
        running.current = false;
        setRunning(false);
      }
    },
    [showToast],
  );

  return useMemo(
    () => ({
      dialogOpen,
      openDialog: () => setDialogOpen(true),
      closeDialog: () => {
        if (!running.current) setDialogOpen(false);
      },
      running: runningState,
      busyText,
      start,
    }),
    [dialogOpen, runningState, busyText, start],
  );
}
