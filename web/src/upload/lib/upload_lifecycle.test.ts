// The manager across unmounts, kills and restarts: nothing is sent by an unmounted manager, the
// run's journal is stored before any preparation, and a restart finishes what the journal holds.
import { vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import { APP_STORE_FILE } from "../../lib";
import { UPLOAD_SESSION_KEY, type UploadSessionParams } from "./session_record";
import {
  MiB,
  fakeServices,
  installFakeNative,
  queueItem,
  type FakeNative,
  type FakeServices,
} from "./testing";
import { UPLOAD_JOURNAL_KEY, type JournalEntry, type UploadJournalRecord } from "./upload_journal";
import { UploadManager, type UploadRequest } from "./upload_manager";
import { UploadQueue } from "./upload_queue";
import { UPLOAD_QUEUE_KEY, type UploadQueueItem } from "./upload_types";

let shell: FakeShell;
let disk: FakeNative;
let service: FakeServices;
const parts = {
  getMultipartPartUrl: vi.fn(async (id: string, n: number) => ({
    presigned_url: `http://127.0.0.1/part/${id}/${n}`,
  })),
  completeMultipartUpload: vi.fn<(id: string, ...rest: unknown[]) => Promise<void>>(
    async () => undefined,
  ),
};

function photo(name: string, size = 5_000_000) {
  const path = `/shots/${name}`;
  disk.files.add(path);
  return { name, path, size };
}

const request = (files: UploadRequest["filePaths"]): UploadRequest => ({
  filePaths: files,
  clientId: "client-1",
  bookingId: "bk1",
  eventId: "ev1",
  eventName: "Ceremony",
  uploadType: "edited",
});

const store = () => shell.stores.get(APP_STORE_FILE);
const stored = <T>(key: string) => store()?.get(key) as T | undefined;
const sends = () =>
  shell.calls.filter(
    (c) => c.cmd.startsWith("upload_file") && !String(c.args.fileId).startsWith("rendition-"),
  );
const serviceCalls = () =>
  Object.values(service).reduce(
    (sum, fn) =>
      sum + ("mock" in fn ? (fn as { mock: { calls: unknown[] } }).mock.calls.length : 0),
    0,
  );

async function mounted() {
  const manager = new UploadManager({ services: service, queue: parts });
  await manager.mount();
  return manager;
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(Date.UTC(2027, 0, 1, 12));
  shell = installFakeShell();
  disk = installFakeNative(shell);
  service = fakeServices();
  parts.getMultipartPartUrl.mockClear();
  parts.completeMultipartUpload.mockClear();
  vi.spyOn(console, "log").mockImplementation(() => undefined);
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});

afterEach(() => {
  shell.restore();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("unmount", () => {
  it("sends, stores and asks nothing more, also after a retry back-off", async () => {
    const manager = await mounted();
    shell.handle("upload_file", (args) => ({
      file_id: args.fileId,
      success: false,
      error: "HTTP 500",
    }));
    void manager.startUpload(request([photo("a.jpg"), photo("b.jpg")]));
    // Both files fail once and wait 2 s before their next attempt.
    await vi.advanceTimersByTimeAsync(500);
    expect(sends()).toHaveLength(2);
    manager.unmount();
    const calls = shell.calls.length;
    const asked = serviceCalls();
    await vi.advanceTimersByTimeAsync(30_000);
    // Only the queue's own last write of its list, made when it was destroyed.
    expect(shell.calls.slice(calls).map((c) => [c.cmd, c.args.key])).toEqual([
      ["store.set", UPLOAD_QUEUE_KEY],
      ["store.save", undefined],
    ]);
    expect(serviceCalls()).toBe(asked);
  });

  it("drops answers that arrive after it: no upload starts from a late presign", async () => {
    let answer!: () => void;
    const presign = service.presignUploads.getMockImplementation()!;
    service.presignUploads.mockImplementation(
      (batch) => new Promise((resolve) => (answer = () => resolve(presign(batch)))),
    );
    const manager = await mounted();
    void manager.startUpload(request([photo("a.jpg")]));
    await vi.advanceTimersByTimeAsync(100);
    manager.unmount();
    answer();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(sends()).toEqual([]);
    expect(service.checkUploadedFiles).not.toHaveBeenCalled();
  });
});

describe("a destroyed queue", () => {
  it("starts no upload when a back-off ends, and completes nothing", async () => {
    shell.handle("upload_file", (args) => ({
      file_id: args.fileId,
      success: false,
      error: "HTTP 500",
    }));
    const queue = new UploadQueue();
    await queue.init();
    const completed = vi.fn();
    queue.setCallbacks(null, completed);
    queue.addFiles([queueItem("a.jpg")]);
    void queue.start();
    await vi.advanceTimersByTimeAsync(100);
    expect(sends()).toHaveLength(1);
    queue.destroy();
    expect(queue.isRunning).toBe(false);
    await vi.advanceTimersByTimeAsync(30_000);
    void queue.start();
    await vi.advanceTimersByTimeAsync(30_000);
    expect(sends()).toHaveLength(1);
    expect(completed).not.toHaveBeenCalled();
  });
});

describe("clearQueue", () => {
  it("aborts a multipart upload whose start is answered after the clear", async () => {
    let answer!: () => void;
    const initiate = service.initiateMultipartUpload.getMockImplementation()!;
    service.initiateMultipartUpload.mockImplementation(
      (...args) => new Promise((resolve) => (answer = () => resolve(initiate(...args)))),
    );
    const manager = await mounted();
    void manager.startUpload(request([photo("big.tif", 200 * MiB)]));
    await vi.advanceTimersByTimeAsync(100);
    await manager.clearQueue();
    answer();
    await vi.advanceTimersByTimeAsync(1000);
    expect(service.abortMultipartUpload).toHaveBeenCalledWith("mp-1", "ev1/big.tif");
    expect(parts.getMultipartPartUrl).not.toHaveBeenCalled();
    expect(stored(UPLOAD_JOURNAL_KEY)).toBeNull();
  });
});

describe("the run's journal", () => {
  it("is stored with every file pending before the first file is prepared", async () => {
    let journalAtFirstRead: UploadJournalRecord | undefined;
    shell.handle("read_image_metadata_cmd", () => {
      journalAtFirstRead ??= structuredClone(stored<UploadJournalRecord>(UPLOAD_JOURNAL_KEY));
      return { width: 1, height: 1, orientation: "square", captured_at: null, camera_id: null };
    });
    const manager = await mounted();
    const files = [photo("a.jpg"), photo("b.jpg"), photo("c.jpg")];
    void manager.startUpload(request(files));
    await vi.advanceTimersByTimeAsync(100);
    expect(journalAtFirstRead?.files).toEqual(
      files.map((f, order) => ({ ...f, order, state: "pending" })),
    );
    expect(journalAtFirstRead?.request).toMatchObject({ eventId: "ev1", uploadType: "edited" });
  });

  it("follows each file to presigned with its key, then is dropped when the run completes", async () => {
    const manager = await mounted();
    const seen: string[] = [];
    manager.subscribe(() => {
      const entry = stored<UploadJournalRecord>(UPLOAD_JOURNAL_KEY)?.files[0];
      if (entry && seen.at(-1) !== entry.state) seen.push(entry.state);
    });
    void manager.startUpload(request([photo("a.jpg")]));
    await vi.advanceTimersByTimeAsync(5000);
    expect(seen.slice(0, 2)).toEqual(["pending", "prepared"]);
    expect(service.completeUpload).toHaveBeenCalledTimes(1);
    expect(stored(UPLOAD_JOURNAL_KEY)).toBeNull();
  });

  it("reports a journal the store refuses, and the run uploads and completes all the same", async () => {
    shell.handle("store.set", (args) => {
      if (args.key === UPLOAD_JOURNAL_KEY) throw "No space left on device";
      const file = String(args.file);
      if (!shell.stores.has(file)) shell.stores.set(file, new Map());
      shell.stores.get(file)!.set(String(args.key), structuredClone(args.value ?? null));
      return null;
    });
    const manager = await mounted();
    void manager.startUpload(request([photo("a.jpg"), photo("b.jpg")]));
    await vi.advanceTimersByTimeAsync(5000);
    expect(sends()).toHaveLength(2);
    expect(manager.getState().isComplete).toBe(true);
    expect(service.completeUpload.mock.calls[0][0].completed_files).toEqual([
      "ev1/a.jpg",
      "ev1/b.jpg",
    ]);
    expect(console.error).toHaveBeenCalledWith(
      "[UploadJournal] Could not store the upload journal:",
      expect.stringContaining("No space left on device"),
    );
  });

  it("keeps the failed files of a completed run for a retry after a restart", async () => {
    shell.handle("upload_file", (args) => ({
      file_id: args.fileId,
      success: !String(args.url).includes("b.jpg"),
      error: "HTTP 500",
    }));
    const manager = await mounted();
    void manager.startUpload(request([photo("a.jpg"), photo("b.jpg")]));
    await vi.advanceTimersByTimeAsync(20_000);
    expect(manager.getState().isComplete).toBe(true);
    const journal = stored<UploadJournalRecord>(UPLOAD_JOURNAL_KEY)!;
    expect(journal.files.map((f) => [f.name, f.state])).toEqual([
      ["a.jpg", "completed"],
      ["b.jpg", "failed"],
    ]);
  });
});

describe("a restart with a journal", () => {
  const session: UploadSessionParams = {
    params: {
      uploadId: "up-old",
      uploadType: "edited",
      eventId: "ev1",
      bookingId: "bk1",
      fileCount: 3,
    },
    presignContext: { uploadType: "edited", eventId: "ev1", bookingId: "bk1" },
    sourceFiles: {},
  };

  const queued = (name: string, extra: Partial<UploadQueueItem> = {}) =>
    queueItem(name, {
      originalPath: `/shots/${name}`,
      size: 5_000_000,
      presignedUrl: `http://127.0.0.1/storage/old/${name}`,
      presignedExpiresAt: new Date(Date.now() + 3600_000).toISOString(),
      storageKey: `ev1/${name}`,
      sessionUploadId: "up-old",
      status: "completed",
      bytesSent: 5_000_000,
      ...extra,
    });

  function seed(entries: Partial<JournalEntry>[], items: UploadQueueItem[], withSession = true) {
    const files = entries.map((entry, order) => {
      const file = photo(entry.name!, entry.size);
      return { ...file, order, state: "pending" as const, ...entry };
    });
    const journal: UploadJournalRecord = {
      runId: "run-1",
      request: { uploadType: "edited", eventId: "ev1", bookingId: "bk1", clientId: "client-1" },
      files,
    };
    shell.stores.set(
      APP_STORE_FILE,
      new Map<string, unknown>([
        [UPLOAD_JOURNAL_KEY, journal],
        [UPLOAD_QUEUE_KEY, { files: items, savedAt: Date.now() - 1000 }],
        ...(withSession ? [[UPLOAD_SESSION_KEY, session] as [string, unknown]] : []),
      ]),
    );
  }

  it("prepares what never reached the queue, asks for known keys again, and reports all once", async () => {
    seed(
      [
        { name: "a.jpg", state: "uploaded" },
        { name: "b.jpg", state: "presigned", storageKey: "ev1/b.jpg", uploadId: "up-old" },
        { name: "c.jpg", state: "pending" },
      ],
      [queued("a.jpg")],
    );
    service.refreshUploadPresign.mockImplementation(async (req) => ({
      presigned_url: "",
      storage_key: req.storage_key,
      upload_id: "up-old",
      already_uploaded: true,
    }));
    const manager = await mounted();
    await vi.advanceTimersByTimeAsync(5000);

    // b was stored by the killed run: its known key is found stored, and it is not sent again.
    expect(service.refreshUploadPresign.mock.calls.map(([r]) => r.storage_key)).toEqual([
      "ev1/b.jpg",
    ]);
    expect(service.presignBatches()).toEqual([["c.jpg"]]);
    expect(service.presignUploads.mock.calls[0][0].upload_id).toBe("up-old");
    expect(sends().map((c) => c.args.url)).toEqual([expect.stringContaining("c.jpg")]);
    expect(service.completeUpload).toHaveBeenCalledTimes(1);
    expect(service.completeUpload.mock.calls[0][0]).toMatchObject({
      upload_id: "up-old",
      completed_files: ["ev1/a.jpg", "ev1/b.jpg", "ev1/c.jpg"],
    });
    expect(manager.getState()).toMatchObject({ isComplete: true, sessionTotalFiles: 3 });
    expect(stored(UPLOAD_JOURNAL_KEY)).toBeNull();
  });

  it("finishes a run killed before the service named its session", async () => {
    seed([{ name: "a.jpg" }, { name: "b.jpg", state: "prepared" }], [], false);
    const manager = await mounted();
    await vi.advanceTimersByTimeAsync(5000);
    expect(service.presignBatches()).toEqual([["a.jpg", "b.jpg"]]);
    expect(sends()).toHaveLength(2);
    expect(service.completeUpload.mock.calls[0][0].completed_files).toEqual([
      "ev1/a.jpg",
      "ev1/b.jpg",
    ]);
    expect(manager.getState().isComplete).toBe(true);
  });

  it("aborts the killed run's open multipart upload and sends the file in a new one", async () => {
    seed(
      [
        { name: "a.jpg", state: "uploaded" },
        {
          name: "big.tif",
          size: 200 * MiB,
          state: "presigned",
          multipart: {
            uploadId: "mp-old",
            storageKey: "ev1/old-big.tif",
            parts: [{ part_number: 1, etag: "e1" }],
          },
        },
      ],
      [
        queued("a.jpg"),
        queued("big.tif", {
          id: "mp-old",
          size: 200 * MiB,
          status: "queued",
          bytesSent: 0,
          uploadMethod: "multipart",
          storageKey: "ev1/old-big.tif",
        }),
      ],
    );
    const manager = await mounted();
    await vi.advanceTimersByTimeAsync(5000);
    expect(service.abortMultipartUpload).toHaveBeenCalledWith("mp-old", "ev1/old-big.tif");
    expect(service.initiateMultipartUpload).toHaveBeenCalledTimes(1);
    expect(parts.completeMultipartUpload.mock.calls[0][0]).toBe("mp-1");
    expect(manager.getState().files.map((f) => [f.name, f.status])).toEqual([
      ["a.jpg", "completed"],
      ["big.tif", "completed"],
    ]);
  });

  it("waits for the abort of the killed run's multipart upload before opening a new one", async () => {
    seed(
      [
        {
          name: "big.tif",
          size: 200 * MiB,
          state: "presigned",
          multipart: { uploadId: "mp-old", storageKey: "ev1/old-big.tif", parts: [] },
        },
      ],
      [],
    );
    let aborted!: () => void;
    const abortAnswered = new Promise<undefined>((resolve) => (aborted = () => resolve(undefined)));
    service.abortMultipartUpload.mockImplementation(() => abortAnswered);
    const mounting = mounted();
    await vi.advanceTimersByTimeAsync(5000);
    expect(service.abortMultipartUpload).toHaveBeenCalledWith("mp-old", "ev1/old-big.tif");
    expect(service.initiateMultipartUpload).not.toHaveBeenCalled();
    expect(shell.calls.some((c) => c.cmd === "read_image_metadata_cmd")).toBe(false);
    aborted();
    await vi.advanceTimersByTimeAsync(5000);
    await mounting;
    expect(service.initiateMultipartUpload).toHaveBeenCalledTimes(1);
    // Aborted once: the journal forgets the aborted upload.
    expect(service.abortMultipartUpload).toHaveBeenCalledTimes(1);
  });

  it("leaves a finished run with a failed file as it was: no second report", async () => {
    seed(
      [
        { name: "a.jpg", state: "completed" },
        { name: "b.jpg", state: "failed" },
      ],
      [queued("a.jpg"), queued("b.jpg", { status: "failed", attempts: 3, error: "HTTP 500" })],
    );
    const manager = await mounted();
    await vi.advanceTimersByTimeAsync(5000);
    expect(service.completeUpload).not.toHaveBeenCalled();
    expect(sends()).toEqual([]);
    expect(manager.getState()).toMatchObject({ isComplete: false, isUploading: false });
  });

  it("accounts for every file of the journal: one that cannot be presigned again is reported failed", async () => {
    seed([{ name: "a.jpg", state: "uploaded" }, { name: "gone.jpg" }], [queued("a.jpg")]);
    // The second file's original is gone and its presign keeps failing: it fails, visibly.
    disk.files.delete("/shots/gone.jpg");
    service.presignUploads.mockRejectedValue(new Error("HTTP 503"));
    const manager = await mounted();
    await vi.advanceTimersByTimeAsync(5000);
    expect(manager.getState().files.map((f) => [f.name, f.status])).toEqual([
      ["a.jpg", "completed"],
      ["gone.jpg", "failed"],
    ]);
    const report = service.completeUpload.mock.calls[0][0];
    expect(report.completed_files).toEqual(["ev1/a.jpg"]);
    expect(report.failed_files).toEqual(["gone.jpg"]);
  });
});
