// Saving the edited album one save at a time. The saved text is the JSON of the document that
// was sent, so an edit made while a slow save runs stays unsaved, and is saved right after it.
import { documentText, type SaveStatus } from "./save_status";

export interface DraftSaverOptions<D> {
  /** The JSON text of the document the window opened with (already normalised). */
  initialText: string;
  /** Writes the document everywhere it is kept; rejects with the failure. */
  persist: (doc: D) => Promise<void>;
  onStatus: (status: SaveStatus, error: string | null) => void;
  /** The document being edited now: when it moved on during the save, it is still unsaved. */
  latest?: () => D;
}

export interface DraftSaver<D> {
  /** Saves the document when it differs from the saved text; rejects with the failure. */
  save: (doc: D) => Promise<void>;
  isChanged: (doc: D) => boolean;
  /** A document that counts as saved without being sent (a freshly generated one). */
  markSaved: (doc: D) => void;
  /** The save running now, if any (closing waits for it). */
  running: () => Promise<void> | null;
}

const messageOf = (error: unknown) =>
  error instanceof Error ? error.message : typeof error === "string" ? error : "";

export function createDraftSaver<D>(options: DraftSaverOptions<D>): DraftSaver<D> {
  let savedText = options.initialText;
  let current: Promise<void> | null = null;
  // The newest document asked for while a save ran; it goes out when that save ends.
  let next: { doc: D; text: string } | null = null;

  async function run(doc: D, text: string): Promise<void> {
    options.onStatus("saving", null);
    try {
      await options.persist(doc);
    } catch (error) {
      options.onStatus("error", messageOf(error) || "Save failed");
      throw error;
    }
    savedText = text;
  }

  async function drain(first: { doc: D; text: string }): Promise<void> {
    let item: { doc: D; text: string } | null = first;
    try {
      while (item) {
        await run(item.doc, item.text);
        item = next && next.text !== savedText ? next : null;
        next = null;
      }
      const latest = options.latest?.();
      const behind = latest !== undefined && documentText(latest) !== savedText;
      options.onStatus(behind ? "pending" : "saved", null);
    } finally {
      next = null;
      current = null;
    }
  }

  function save(doc: D): Promise<void> {
    const text = documentText(doc);
    if (current) {
      next = { doc, text };
      // The caller learns how its own document fared: the running save, then the one after it.
      return current;
    }
    if (text === savedText) return Promise.resolve();
    current = drain({ doc, text });
    return current;
  }

  return {
    save,
    isChanged: (doc) => documentText(doc) !== savedText,
    markSaved: (doc) => {
      savedText = documentText(doc);
    },
    running: () => current,
  };
}
