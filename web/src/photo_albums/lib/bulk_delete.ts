// A running bulk delete of photobooks, readable from anywhere in the window: its progress while
// it runs and one summary line when it ends.
export interface BulkDeleteState {
  running: boolean;
  done: number;
  total: number;
}

type Listener = () => void;

let state: BulkDeleteState = { running: false, done: 0, total: 0 };
const listeners = new Set<Listener>();
const finishedListeners = new Set<(summary: string) => void>();

const publish = (next: BulkDeleteState) => {
  state = next;
  for (const listener of listeners) listener();
};

export const bulkDeleteState = () => state;

export function subscribeBulkDelete(listener: Listener): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

export function subscribeBulkDeleteFinished(listener: (summary: string) => void): () => void {
  finishedListeners.add(listener);
  return () => finishedListeners.delete(listener);
}

export function bulkDeleteStatusLine(s: BulkDeleteState): string {
  return `Deleting photobooks… ${s.done} of ${s.total}`;
}

export function bulkDeleteSummary(deleted: number, failed: number): string {
  const books = (n: number) => `${n} photobook${n === 1 ? "" : "s"}`;
  if (failed === 0) return `Deleted ${books(deleted)}`;
  return `Deleted ${books(deleted)} · ${failed} could not be deleted`;
}

/** Deletes each item in turn, publishing progress, and announces the summary once at the end. */
export async function runBulkDelete<T>(
  items: readonly T[],
  remove: (item: T) => Promise<unknown>,
): Promise<{ deleted: number; failed: number }> {
  let deleted = 0;
  let failed = 0;
  publish({ running: true, done: 0, total: items.length });
  for (const item of items) {
    try {
      await remove(item);
      deleted++;
    } catch {
      failed++;
    }
    publish({ running: true, done: deleted + failed, total: items.length });
  }
  publish({ running: false, done: 0, total: 0 });
  const summary = bulkDeleteSummary(deleted, failed);
  for (const listener of finishedListeners) listener(summary);
  return { deleted, failed };
}
