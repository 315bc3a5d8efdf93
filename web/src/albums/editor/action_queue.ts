// Editor actions are queued per album and sent in small batches: the first record of a burst
// starts a two-second timer, later records ride along. Sending is best effort: a failed batch
// is dropped and nothing in the editor waits for it.
import { recordAlbumEditorActions } from "../../lib";
import type { EditorAction } from "./actions";

export const EDITOR_ACTION_BATCH_MS = 2000;

export type EditorActionSender = (
  bookingId: string,
  albumId: string,
  actions: EditorAction[],
) => Promise<unknown>;

interface AlbumQueue {
  bookingId: string;
  albumId: string;
  records: EditorAction[];
  timer: ReturnType<typeof setTimeout> | null;
}

export interface EditorActionQueue {
  record(bookingId: string, albumId: string, action: EditorAction): void;
  flush(key: string): void;
  flushAll(): void;
}

export function createEditorActionQueue(send: EditorActionSender): EditorActionQueue {
  const queues = new Map<string, AlbumQueue>();

  function flush(key: string) {
    const queue = queues.get(key);
    if (!queue) return;
    if (queue.timer) clearTimeout(queue.timer);
    queue.timer = null;
    if (!queue.records.length) return;
    const records = queue.records;
    queue.records = [];
    send(queue.bookingId, queue.albumId, records).catch(() => {
      // Best effort: the style learner does without this batch.
    });
  }

  return {
    record(bookingId, albumId, action) {
      const key = albumId || bookingId;
      let queue = queues.get(key);
      if (!queue) {
        queue = { bookingId, albumId, records: [], timer: null };
        queues.set(key, queue);
      }
      queue.records.push(action);
      if (!queue.timer) queue.timer = setTimeout(() => flush(key), EDITOR_ACTION_BATCH_MS);
    },
    flush,
    flushAll() {
      for (const key of [...queues.keys()]) flush(key);
    },
  };
}

const windowQueue = createEditorActionQueue(recordAlbumEditorActions);

export const recordEditorAction = windowQueue.record;
export const flushEditorActions = windowQueue.flush;
/** Sends everything queued; the editor calls it when its window closes or is torn down. */
export const flushAllEditorActions = windowQueue.flushAll;
