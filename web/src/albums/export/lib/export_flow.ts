// Starting an export from the dialog: the folder, the busy text, the run, and what follows a
// success (the other windows told, the summary shown, the draft saved, then the outcome sent).
import type { AlbumDocument, AlbumPhoto } from "../../model";
import type { ExportFormat, ExportLayout } from "../../print";
import type { ExportAlbumOptions, ExportProgress, ExportResult } from "./export_run";

export const ALBUM_EXPORTED_EVENT = "album-exported";
export const PREPARING_EXPORT_TEXT = "Preparing export…";

export interface AlbumExportedPayload {
  sessionId: string;
  bookingId: string;
  folder: string;
  pageCount: number;
}

export interface ExportFlowDeps {
  chooseFolder(): Promise<string | null>;
  exportAlbum(options: ExportAlbumOptions): Promise<ExportResult>;
  setBusy(text: string | null): void;
  showToast(message: string, tone: "success" | "error"): void;
  emitExported(payload: AlbumExportedPayload): Promise<void>;
  /** Saves the draft without a toast. */
  saveDraft(): Promise<void>;
  recordOutcome(bookingId: string, albumId: string): Promise<void>;
}

export type ExportFlowOutcome = "exported" | "cancelled" | "failed";

export const progressText = ({ message, current, total }: ExportProgress) =>
  `${message} (${current}/${total})`;

const messageOf = (error: unknown) => {
  const text = error instanceof Error ? error.message : typeof error === "string" ? error : "";
  return text.trim() || "Export failed";
};

export async function runExportFlow(
  doc: AlbumDocument,
  photoById: ReadonlyMap<string, AlbumPhoto>,
  choice: { layout: ExportLayout; format: ExportFormat; sizeLabel?: string },
  deps: ExportFlowDeps,
): Promise<ExportFlowOutcome> {
  let folder: string | null;
  try {
    folder = await deps.chooseFolder();
  } catch (error) {
    deps.showToast(messageOf(error), "error");
    return "failed";
  }
  if (!folder) return "cancelled";
  deps.setBusy(PREPARING_EXPORT_TEXT);
  try {
    const result = await deps.exportAlbum({
      doc,
      photoById,
      destinationFolder: folder,
      ...choice,
      onProgress: (progress) => deps.setBusy(progressText(progress)),
    });
    await deps
      .emitExported({
        sessionId: doc.sessionId,
        bookingId: doc.bookingId,
        folder: result.folder,
        pageCount: result.pageCount,
      })
      .catch(() => undefined);
    deps.showToast(result.summary, "success");
    await deps.saveDraft().catch(() => undefined);
    await deps.recordOutcome(doc.bookingId, doc.albumId).catch(() => undefined);
    return "exported";
  } catch (error) {
    deps.showToast(messageOf(error), "error");
    return "failed";
  } finally {
    deps.setBusy(null);
  }
}
