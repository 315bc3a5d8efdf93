// Saves the edited album after a quiet time, on demand, and when the window closes. The hook
// owns the save status the title bar shows.
import { useCallback, useEffect, useRef, useState } from "react";
import { useToast } from "../../../ui";
import type { AlbumDocument } from "../../model";
import { createAutosaveTimer, AUTOSAVE_DELAY_MS } from "../lib/autosave_timer";
import { createDraftSaver } from "../lib/draft_saver";
import { persistAlbumDraft } from "../lib/persist_draft";
import { documentText, type SaveStatus } from "../lib/save_status";

export const CLOSE_SAVE_WAIT_MS = 5000;

export interface AutosaveOptions {
  doc: AlbumDocument;
  busy: boolean;
  historyId?: string | null;
  /** Where a save goes; the session, history and service unless a test gives its own. */
  persist?: (doc: AlbumDocument) => Promise<void>;
  delayMs?: number;
}

export interface Autosave {
  status: SaveStatus;
  error: string | null;
  saveDraft: (doc: AlbumDocument, options?: { toast?: boolean }) => Promise<void>;
  saveNow: () => void;
  /** A document that counts as saved as it stands (a fresh layout stored elsewhere). */
  markSaved: (doc: AlbumDocument) => void;
  /** Starts the last save and waits for it, at most `CLOSE_SAVE_WAIT_MS`. */
  saveBeforeClose: () => Promise<void>;
}

const messageOf = (error: unknown) => (error instanceof Error ? error.message : "");

export function useAutosave(options: AutosaveOptions): Autosave {
  const { doc, busy } = options;
  const { showToast } = useToast();
  const [status, setStatus] = useState<SaveStatus>("saved");
  const [error, setError] = useState<string | null>(null);
  const latest = useRef(doc);
  latest.current = doc;
  const persistRef = useRef(options.persist);
  persistRef.current = options.persist;
  const historyId = useRef(options.historyId);
  historyId.current = options.historyId;

  const [saver] = useState(() =>
    createDraftSaver<AlbumDocument>({
      // The document as the editor normalised it: opening alone never saves.
      initialText: documentText(doc),
      persist: (next) =>
        (persistRef.current ?? ((d) => persistAlbumDraft(d, { historyId: historyId.current })))(
          next,
        ),
      onStatus: (next, message) => {
        setStatus(next);
        setError(message);
      },
      latest: () => latest.current,
    }),
  );
  const [timer] = useState(() => createAutosaveTimer(options.delayMs ?? AUTOSAVE_DELAY_MS));
  /** The document last known to be saved, compared by identity: an undo returns that object. */
  const savedDoc = useRef(doc);

  const saveDraft = useCallback(
    async (next: AlbumDocument, { toast = false }: { toast?: boolean } = {}) => {
      const sends = saver.isChanged(next) || saver.running() !== null;
      try {
        await saver.save(next);
        savedDoc.current = next;
        // Nothing to send: the document only looked changed until its text was compared.
        if (!sends) setStatus((now) => (now === "pending" ? "saved" : now));
        if (toast && sends) showToast("Draft saved");
      } catch (failure) {
        if (toast) showToast(messageOf(failure) || "Save failed", "error");
        throw failure;
      }
    },
    [saver, showToast],
  );

  useEffect(() => {
    if (busy) {
      timer.cancel();
      return;
    }
    // Comparing whole documents means writing them out as text, too slow for every pointer move
    // of a drag: here only the saved document itself counts as unchanged, and the save the
    // timer starts compares the text once.
    if (doc === savedDoc.current) {
      // An undo back to what was saved leaves nothing to save.
      timer.cancel();
      setStatus((now) => (now === "pending" ? "saved" : now));
      return;
    }
    setStatus((now) => (now === "saving" ? now : "pending"));
    timer.restart(() => void saveDraft(latest.current).catch(() => undefined));
  }, [doc, busy, saver, timer, saveDraft]);

  // Torn down without Close: the last save still goes out.
  useEffect(
    () => () => {
      timer.cancel();
      void saver.save(latest.current).catch(() => undefined);
    },
    [saver, timer],
  );

  const saveNow = useCallback(() => {
    timer.cancel();
    void saveDraft(latest.current, { toast: true }).catch(() => undefined);
  }, [saveDraft, timer]);

  const markSaved = useCallback(
    (next: AlbumDocument) => {
      timer.cancel();
      saver.markSaved(next);
      savedDoc.current = next;
      setStatus("saved");
      setError(null);
    },
    [saver, timer],
  );

  const saveBeforeClose = useCallback(async () => {
    timer.cancel();
    const saving = saver.save(latest.current).catch(() => undefined);
    let waited: ReturnType<typeof setTimeout> | undefined;
    const cap = new Promise<void>((resolve) => {
      waited = setTimeout(resolve, CLOSE_SAVE_WAIT_MS);
    });
    await Promise.race([saving, cap]);
    clearTimeout(waited);
  }, [saver, timer]);

  return { status, error, saveDraft, saveNow, markSaved, saveBeforeClose };
}
