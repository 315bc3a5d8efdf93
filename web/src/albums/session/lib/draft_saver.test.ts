import { describe, expect, it, vi } from "vitest";
import { createDraftSaver } from "./draft_saver";
import type { SaveStatus } from "./save_status";

interface Doc {
  spreads: number;
}

/** A persistence whose every call waits until the test settles it. */
function slowPersistence() {
  const calls: { doc: Doc; settle: (error?: Error) => void }[] = [];
  const persist = vi.fn(
    (doc: Doc) =>
      new Promise<void>((resolve, reject) => {
        calls.push({ doc, settle: (error) => (error ? reject(error) : resolve()) });
      }),
  );
  return { calls, persist };
}

function saverOver(initial: Doc, latest?: () => Doc) {
  const slow = slowPersistence();
  const statuses: SaveStatus[] = [];
  const saver = createDraftSaver<Doc>({
    initialText: JSON.stringify(initial),
    persist: slow.persist,
    onStatus: (status) => statuses.push(status),
    latest,
  });
  return { ...slow, statuses, saver };
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

describe("createDraftSaver", () => {
  it.each([
    ["the document it opened with", { spreads: 2 }, 0],
    ["a changed document", { spreads: 3 }, 1],
  ])("saves %s %i time(s)", async (_, doc, times) => {
    const { saver, persist, calls } = saverOver({ spreads: 2 });
    const saved = saver.save(doc);
    await flush();
    calls.forEach((call) => call.settle());
    await saved;
    expect(persist).toHaveBeenCalledTimes(times);
  });

  it("keeps an edit made during a slow save unsaved, and sends it right after", async () => {
    let editing: Doc = { spreads: 3 };
    const { saver, calls, statuses } = saverOver({ spreads: 2 }, () => editing);
    const first = saver.save(editing);
    editing = { spreads: 4 };
    const second = saver.save(editing);
    await flush();
    expect(calls).toHaveLength(1);
    calls[0]!.settle();
    await flush();
    // The saved text is the one sent: the newer document still counts as changed.
    expect(calls).toHaveLength(2);
    expect(calls[1]!.doc).toEqual({ spreads: 4 });
    calls[1]!.settle();
    await Promise.all([first, second]);
    expect(saver.isChanged({ spreads: 4 })).toBe(false);
    expect(statuses).toEqual(["saving", "saving", "saved"]);
  });

  it("ends as unsaved when the document moved on after the last send", async () => {
    let editing: Doc = { spreads: 3 };
    const { saver, calls, statuses } = saverOver({ spreads: 2 }, () => editing);
    const saved = saver.save(editing);
    await flush();
    editing = { spreads: 5 };
    calls[0]!.settle();
    await saved;
    expect(statuses.at(-1)).toBe("pending");
  });

  it("reports a failure, passes it on, and tries again on the next save", async () => {
    const { saver, calls, statuses } = saverOver({ spreads: 2 });
    const failing = saver.save({ spreads: 3 });
    await flush();
    calls[0]!.settle(new Error("Album service unavailable"));
    await expect(failing).rejects.toThrow("Album service unavailable");
    expect(statuses).toEqual(["saving", "error"]);
    expect(saver.isChanged({ spreads: 3 })).toBe(true);

    const retry = saver.save({ spreads: 3 });
    await flush();
    calls[1]!.settle();
    await retry;
    expect(statuses.at(-1)).toBe("saved");
  });

  it("sends nothing for a document marked saved", async () => {
    const { saver, persist } = saverOver({ spreads: 2 });
    saver.markSaved({ spreads: 9 });
    await saver.save({ spreads: 9 });
    expect(persist).not.toHaveBeenCalled();
  });
});
