// The run journal: its states only move forward and its writes never overlap; and what a
// restart makes of a journal beside the restored queue.
import { planRecovery, unsettledCount } from "./journal_recovery";
import {
  UPLOAD_JOURNAL_KEY,
  UploadJournal,
  type JournalEntry,
  type UploadJournalRecord,
} from "./upload_journal";
import { queueItem } from "./testing";

function entry(name: string, extra: Partial<JournalEntry> = {}): JournalEntry {
  return { name, path: `/shots/${name}`, size: 1000, order: 0, state: "pending", ...extra };
}

const item = queueItem;

const journalOf = (...files: JournalEntry[]): UploadJournalRecord => ({
  runId: "run-1",
  request: { uploadType: "edited" },
  files: files.map((f, order) => ({ ...f, order })),
});

const multipart = { uploadId: "mp-1", storageKey: "ev1/big.tif", parts: [] };

describe("planRecovery", () => {
  it.each([
    ["a file never queued", [entry("a")], [], { prepare: ["a"], drop: [], abort: [] }],
    [
      "a file presigned but lost from the queue",
      [entry("a", { state: "presigned", storageKey: "k" })],
      [],
      { prepare: ["a"], drop: [], abort: [] },
    ],
    [
      "a queued file",
      [entry("a", { state: "presigned" })],
      [item("a")],
      { prepare: [], drop: [], abort: [] },
    ],
    [
      "a failed file in the queue",
      [entry("a", { state: "failed" })],
      [item("a", { status: "failed" })],
      { prepare: [], drop: [], abort: [] },
    ],
    [
      "a completed file",
      [entry("a", { state: "completed" })],
      [],
      { prepare: [], drop: [], abort: [] },
    ],
    [
      "an unfinished multipart file",
      [entry("big.tif", { state: "presigned", multipart })],
      [item("big.tif", { uploadMethod: "multipart" })],
      { prepare: ["big.tif"], drop: ["id-big.tif"], abort: ["mp-1"] },
    ],
    [
      "a multipart file lost from the queue",
      [entry("big.tif", { state: "presigned", multipart })],
      [],
      { prepare: ["big.tif"], drop: [], abort: ["mp-1"] },
    ],
    [
      "a finished multipart file",
      [entry("big.tif", { state: "uploaded", multipart })],
      [item("big.tif", { uploadMethod: "multipart", status: "completed" })],
      { prepare: [], drop: [], abort: [] },
    ],
    [
      "a RAW file whose proof alone is queued",
      [entry("A.CR2", { state: "prepared" })],
      [item("A.proof.jpg", { isProof: true })],
      { prepare: ["A.CR2"], drop: [], abort: [] },
    ],
  ] as const)("%s", (_label, files, items, expected) => {
    const plan = planRecovery(journalOf(...files), items);
    expect({
      prepare: plan.prepare.map((e) => e.name),
      drop: plan.drop,
      abort: plan.abort.map((a) => a.uploadId),
    }).toEqual(expected);
  });

  it("counts as unsettled what no completed or failed item accounts for", () => {
    const journal = journalOf(
      entry("a"),
      entry("b"),
      entry("c", { state: "completed" }),
      entry("d"),
    );
    const items = [item("a", { status: "completed" }), item("b", { status: "failed" }), item("d")];
    expect(unsettledCount(journal, items)).toBe(1);
    expect(unsettledCount(null, items)).toBe(0);
  });
});

describe("UploadJournal", () => {
  function memoryStore() {
    const writes: unknown[] = [];
    let release: (() => void) | null = null;
    let hold = false;
    let failNext: (() => Promise<void>) | null = null;
    const write = async (key: string, value: unknown) => {
      expect(key).toBe(UPLOAD_JOURNAL_KEY);
      if (hold) await new Promise<void>((resolve) => (release = resolve));
      writes.push(structuredClone(value));
    };
    return {
      writes,
      holdWrites: () => (hold = true),
      releaseWrites: () => {
        hold = false;
        release?.();
      },
      /** The next write fails the way `failure` does (its promise rejects, or it throws). */
      failNextWrite: (failure: () => Promise<void>) => (failNext = failure),
      get: async <T>() => (writes.at(-1) ?? null) as T | null,
      set: (key: string, value: unknown): Promise<void> => {
        const failure = failNext;
        failNext = null;
        return failure ? failure() : write(key, value);
      },
    };
  }

  const twoFiles = [
    { name: "a", path: "/a", size: 1 },
    { name: "b", path: "/b", size: 1 },
  ];
  const statesStored = (store: ReturnType<typeof memoryStore>) =>
    (store.writes.at(-1) as UploadJournalRecord).files.map((f) => f.state);

  it.each([
    ["rejects", () => Promise.reject(new Error("disk full"))],
    [
      "throws before answering",
      (): Promise<void> => {
        throw new Error("disk full");
      },
    ],
  ])(
    "reports a write the store %s, fails its waits, and writes the next change all the same",
    async (_label, failure) => {
      const store = memoryStore();
      const failures: [string, unknown][] = [];
      const journal = new UploadJournal(store, (error, during) => failures.push([during, error]));
      await journal.begin("run-1", { uploadType: "edited" }, twoFiles);
      store.failNextWrite(failure);
      await expect(journal.mark(["a"], "prepared")).rejects.toThrow("disk full");
      expect(failures).toEqual([["write", new Error("disk full")]]);
      // The store is behind the journal until a later write succeeds.
      await expect(journal.flushed()).rejects.toThrow("disk full");
      await journal.mark(["b"], "prepared");
      await expect(journal.flushed()).resolves.toBeUndefined();
      expect(statesStored(store)).toEqual(["prepared", "prepared"]);
      expect(failures).toHaveLength(1);
    },
  );

  it("fails only the waits of the changes the failed write held", async () => {
    const store = memoryStore();
    const journal = new UploadJournal(store);
    await journal.begin("run-1", { uploadType: "edited" }, twoFiles);
    store.holdWrites();
    const held = journal.mark(["a"], "prepared");
    store.failNextWrite(() => Promise.reject(new Error("disk full")));
    const failing = journal.mark(["b"], "prepared");
    store.releaseWrites();
    await expect(held).resolves.toBeUndefined();
    await expect(failing).rejects.toThrow("disk full");
    await journal.mark(["a"], "presigned");
    expect(statesStored(store)).toEqual(["presigned", "prepared"]);
  });

  it("reports a journal the store cannot read, and holds none", async () => {
    const failures: string[] = [];
    const journal = new UploadJournal(
      {
        get: () => Promise.reject(new Error("unreadable")),
        set: () => Promise.resolve(),
      },
      (_error, during) => failures.push(during),
    );
    expect(await journal.load()).toBeNull();
    expect(failures).toEqual(["load"]);
  });

  it.each(["prepared", "presigned", "uploaded", "completed"] as const)(
    "lets a failed file that is retried move on to %s",
    async (state) => {
      const store = memoryStore();
      const journal = new UploadJournal(store);
      await journal.begin("run-1", { uploadType: "edited" }, twoFiles);
      await journal.mark(["a"], "failed");
      await journal.mark(["a"], state);
      expect(statesStored(store)[0]).toBe(state);
    },
  );

  it("moves files forward only, except a failed file that is retried", async () => {
    const store = memoryStore();
    const journal = new UploadJournal(store);
    await journal.begin("run-1", { uploadType: "edited" }, [
      { name: "a", path: "/a", size: 1 },
      { name: "b", path: "/b", size: 1 },
    ]);
    await journal.mark(["a", "b"], "uploaded");
    await journal.mark(["a"], "presigned");
    await journal.mark(["b"], "failed");
    await journal.mark(["b"], "uploaded");
    expect(journal.current?.files.map((f) => f.state)).toEqual(["uploaded", "uploaded"]);
  });

  it("writes changes made during a write together after it, never two at a time", async () => {
    const store = memoryStore();
    const journal = new UploadJournal(store);
    await journal.begin("run-1", { uploadType: "edited" }, [
      { name: "a", path: "/a", size: 1 },
      { name: "b", path: "/b", size: 1 },
    ]);
    store.holdWrites();
    const first = journal.mark(["a"], "prepared");
    const second = journal.mark(["b"], "prepared");
    const third = journal.mark(["a"], "presigned", { storageKey: "k/a" });
    store.releaseWrites();
    await Promise.all([first, second, third]);
    expect(store.writes).toHaveLength(3);
    const last = store.writes.at(-1) as UploadJournalRecord;
    expect(last.files.map((f) => [f.state, f.storageKey])).toEqual([
      ["presigned", "k/a"],
      ["prepared", undefined],
    ]);
    await journal.clear();
    expect(store.writes.at(-1)).toBeNull();
  });
});
