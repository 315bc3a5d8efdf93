// The service may improve a generated album after it was delivered: the draft is read every 3 s
// until its quality review ends, and an improved layout replaces the album (before any edit) or
// is merged around the user's own spreads (after).
import { useEffect, useRef } from "react";
import {
  deleteAlbumImprovement,
  getBookingAlbum,
  saveAlbumDraft,
  saveAlbumEditorSession,
  updateAlbumHistoryEntry,
  waitForAlbumEditorSession,
  type AlbumDocument as StoredDocument,
  type AlbumDraft,
} from "../../../lib";
import type { AlbumEditor } from "../../editor";
import { countProtectedSpreads } from "../../layout";
import { albumDocumentFromGeneration, type AlbumDocument } from "../../model";
import { mergeKeptSpreads, protectedTotal } from "../lib/regenerate";

export const REFINEMENT_POLL_MS = 3000;

export interface RefinementOptions {
  editor: AlbumEditor;
  busy: boolean;
  historyId?: string | null;
  mod: string;
  toast: (message: string) => void;
}

const isFinal = (status: string | null | undefined) => !!status && status !== "pending";

function improvedDocument(doc: AlbumDocument, draft: AlbumDraft): AlbumDocument {
  const album = draft.improved_album ?? draft.album;
  const next = albumDocumentFromGeneration({
    sessionId: doc.sessionId,
    bookingId: doc.bookingId,
    albumId: doc.albumId,
    clientName: doc.clientName,
    response: { album, photos: draft.photos ?? [] },
    pickerPhotos: doc.photos as unknown as Record<string, unknown>[],
    selectedPhotoIds: doc.selectedPhotoIds,
    preferSpreads: true,
  });
  return {
    ...next,
    qualityStatus: "improved",
    ...(doc.spacing !== undefined ? { spacing: doc.spacing } : {}),
  };
}

export function useAiQualityRefinement(options: RefinementOptions): void {
  const latest = useRef(options);
  latest.current = options;
  const { doc } = options.editor;
  const waiting = !!doc.generatedAt && !isFinal(doc.qualityStatus);

  useEffect(() => {
    if (!waiting) return;
    let stopped = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const pause = () =>
      new Promise<void>((resolve) => {
        timer = setTimeout(resolve, REFINEMENT_POLL_MS);
      });

    const apply = async (draft: AlbumDraft) => {
      const { editor, historyId, mod, toast } = latest.current;
      const current = editor.doc;
      const improved = improvedDocument(current, draft);
      if (!editor.canUndo && protectedTotal(countProtectedSpreads(current)) === 0) {
        // Loaded as a change: the autosave stores the improved layout as the album once, so
        // the service's album is the one shown after its improvement is deleted below.
        editor.replaceDocument(improved);
        const layout = { album: draft.improved_album ?? draft.album, photos: draft.photos ?? [] };
        const stored = improved as unknown as StoredDocument;
        await saveAlbumDraft(current.albumId || current.bookingId, layout).catch(() => undefined);
        const session = await waitForAlbumEditorSession(current.sessionId, 3, 50);
        if (session)
          await saveAlbumEditorSession({ ...session, generateResponse: layout, document: stored });
        if (historyId) {
          await updateAlbumHistoryEntry(historyId, { generateResponse: layout, document: stored });
        }
        toast("Layout refined with AI quality improvements");
      } else {
        const merged = mergeKeptSpreads(current, improved);
        editor.replaceDocument(merged.doc, { keepHistory: true });
        toast(
          merged.kept > 0
            ? `AI refined ${merged.replaced} ${merged.replaced === 1 ? "spread" : "spreads"} and kept your ${merged.kept} edited — ${mod}Z to undo`
            : `AI refined the layout — ${mod}Z to undo`,
        );
      }
      if (draft.improved_album) {
        await deleteAlbumImprovement(current.bookingId, current.albumId).catch(() => undefined);
      }
    };

    const run = async () => {
      while (!stopped) {
        if (latest.current.busy) {
          await pause();
          continue;
        }
        const { doc: current } = latest.current.editor;
        let draft: AlbumDraft | null;
        try {
          draft = await getBookingAlbum(current.bookingId, current.albumId);
        } catch {
          await pause();
          continue;
        }
        if (stopped || !draft || draft.generated_at !== current.generatedAt) return;
        const status = draft.quality_status;
        if (!draft.layout_final && !isFinal(status)) {
          await pause();
          continue;
        }
        if (status !== "improved") {
          latest.current.editor.setQualityStatus(status ?? "ok");
          return;
        }
        await apply(draft);
        return;
      }
    };
    void run().catch(() => undefined);
    return () => {
      stopped = true;
      clearTimeout(timer);
    };
  }, [waiting, doc.bookingId, doc.albumId, doc.generatedAt, doc.sessionId, options.historyId]);
}
