import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { EDITOR_ACTION_BATCH_MS, createEditorActionQueue } from "./action_queue";
import type { EditorAction } from "./actions";

const action = (n: number): EditorAction => ({ action_type: "add_photo", spread_index: n });

function fakeService(fails = false) {
  const batches: { bookingId: string; albumId: string; actions: EditorAction[] }[] = [];
  const send = vi.fn(
    (bookingId: string, albumId: string, actions: EditorAction[]) =>
      new Promise<void>((resolve, reject) =>
        setTimeout(() => {
          batches.push({ bookingId, albumId, actions });
          if (fails) reject(new Error("offline"));
          else resolve();
        }, 20),
      ),
  );
  return { send, batches };
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("the editor action queue", () => {
  it("sends ten quick edits as one request, two seconds after the first", async () => {
    const service = fakeService();
    const queue = createEditorActionQueue(service.send);
    for (let i = 0; i < 10; i++) {
      queue.record("b1", "al1", action(i));
      await vi.advanceTimersByTimeAsync(150);
    }
    expect(service.send).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(EDITOR_ACTION_BATCH_MS - 1500);
    expect(service.send).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(20);
    expect(service.batches[0].actions).toEqual(Array.from({ length: 10 }, (_, i) => action(i)));
  });

  it("keeps one queue per album and flushes them all on close", async () => {
    const service = fakeService();
    const queue = createEditorActionQueue(service.send);
    queue.record("b1", "al1", action(1));
    queue.record("b1", "al2", action(2));
    queue.record("b1", "al1", action(3));
    queue.flushAll();
    await vi.advanceTimersByTimeAsync(20);
    expect(service.batches).toEqual([
      { bookingId: "b1", albumId: "al1", actions: [action(1), action(3)] },
      { bookingId: "b1", albumId: "al2", actions: [action(2)] },
    ]);
    // The cancelled timers send nothing more.
    await vi.advanceTimersByTimeAsync(EDITOR_ACTION_BATCH_MS * 2);
    expect(service.send).toHaveBeenCalledTimes(2);
  });

  it("queues under the booking when the album has no id, and drops a failed batch", async () => {
    const service = fakeService(true);
    const queue = createEditorActionQueue(service.send);
    queue.record("b1", "", action(1));
    await vi.advanceTimersByTimeAsync(EDITOR_ACTION_BATCH_MS + 20);
    expect(service.batches).toEqual([{ bookingId: "b1", albumId: "", actions: [action(1)] }]);
    queue.record("b1", "", action(2));
    await vi.advanceTimersByTimeAsync(EDITOR_ACTION_BATCH_MS + 20);
    expect(service.batches[1].actions).toEqual([action(2)]);
  });

  it("sends nothing for an empty queue", async () => {
    const service = fakeService();
    const queue = createEditorActionQueue(service.send);
    queue.flush("al1");
    queue.record("b1", "al1", action(1));
    queue.flush("al1");
    queue.flush("al1");
    await vi.advanceTimersByTimeAsync(EDITOR_ACTION_BATCH_MS + 20);
    expect(service.send).toHaveBeenCalledTimes(1);
  });
});
