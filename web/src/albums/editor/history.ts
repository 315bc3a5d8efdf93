// Undo and redo over whole documents. Documents are never changed in place (every edit builds a
// new one), so a snapshot is the previous document itself: taking one costs nothing, and
// nothing is serialised while a pointer moves.
import type { AlbumDocument } from "../model";

export const UNDO_LIMIT = 40;

export interface EditHistory {
  past: readonly AlbumDocument[];
  future: readonly AlbumDocument[];
  /** The document as it was when the running gesture began. */
  gestureStart: AlbumDocument | null;
}

export const emptyHistory = (): EditHistory => ({ past: [], future: [], gestureStart: null });

const keepNewest = (past: readonly AlbumDocument[]) =>
  past.length > UNDO_LIMIT ? past.slice(past.length - UNDO_LIMIT) : past;

/** One undo step back to `before`; a new step makes redo impossible. */
export function recordStep(history: EditHistory, before: AlbumDocument): EditHistory {
  return { ...history, past: keepNewest([...history.past, before]), future: [] };
}

export function undoStep(history: EditHistory, current: AlbumDocument) {
  if (!history.past.length) return null;
  return {
    doc: history.past[history.past.length - 1],
    history: {
      ...history,
      past: history.past.slice(0, -1),
      future: [current, ...history.future],
    },
  };
}

export function redoStep(history: EditHistory, current: AlbumDocument) {
  if (!history.future.length) return null;
  const [next, ...rest] = history.future;
  return {
    doc: next,
    history: { ...history, past: keepNewest([...history.past, current]), future: rest },
  };
}

/** Remembers where a gesture began, unless one is already running. */
export function beginGesture(history: EditHistory, current: AlbumDocument): EditHistory {
  return history.gestureStart ? history : { ...history, gestureStart: current };
}

/** The whole gesture becomes one undo step; without a running gesture nothing changes. */
export function endGesture(history: EditHistory): EditHistory {
  if (!history.gestureStart) return history;
  return { ...recordStep(history, history.gestureStart), gestureStart: null };
}
