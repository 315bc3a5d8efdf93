// The toolbar's Export button and the print-shop dialog it opens; the export's progress shows in
// the window's busy overlay.
import { useEffect } from "react";
import { Button } from "../../../ui";
import { PrintShopExportDialog, useAlbumExport } from "../../export";
import type { AlbumDocument } from "../../model";

export interface EditorExportControlProps {
  doc: AlbumDocument;
  disabled: boolean;
  /** Saves the draft without a toast, so the export's outcome follows the saved album. */
  saveDraft: () => Promise<void>;
  onBusyText: (text: string | null) => void;
}

export function EditorExportControl({
  doc,
  disabled,
  saveDraft,
  onBusyText,
}: EditorExportControlProps) {
  const exporter = useAlbumExport({ doc, saveDraft });
  useEffect(() => onBusyText(exporter.busyText), [exporter.busyText, onBusyText]);
  return (
    <>
      <Button
        size="sm"
        data-tour="editor-export"
        disabled={disabled || exporter.running}
        onClick={exporter.openDialog}
      >
        Export
      </Button>
      <PrintShopExportDialog
        open={exporter.dialogOpen}
        running={exporter.running}
        onClose={exporter.closeDialog}
        onExport={(layout, format) => void exporter.start(layout, format)}
      />
    </>
  );
}
