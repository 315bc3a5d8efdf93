import { vi } from "vitest";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import { APP_STORE_FILE } from "../../lib";
import { UploadQueue, MISSING_URL_TEXT, MULTIPART_EXPIRED_TEXT } from "./upload_queue";
import { ITEM_FIELDS } from "./same_item";
import { UPLOAD_QUEUE_KEY, type UploadQueueItem } from "./upload_types";

const MiB = 1024 * 1024;
const SIGNATURE_ERROR = "HTTP 403: <Code>SignatureDoesNotMatch</Code>";

function item(id: string, extra: Partial<UploadQueueItem> = {}): UploadQueueItem {
  return {
    id,
    name: `${id}.jpg`,
    path: `/shots/${id}.jpg`,
    size: 1000,
    presignedUrl: `http://127.0.0.1/storage/${id}?signature=1`,
    contentType: "image/jpeg",
    status: "queued",
    bytesSent: 0,
    attempts: 0,
    uploadType: "edited",
    uploadMethod: "single",
    storageKey: `k/${id}`,
    ...extra,
  };
}

interface Deferred {
  args: Record<string, unknown>;
  resolve(value: unknown): void;
}

let shell: FakeShell;
/** Upload calls waiting for the test to answer them. */
let pending: Deferred[];

function holdUploads(cmd = "upload_file") {
  shell.handle(cmd, (args) => new Promise((resolve) => pending.push({ args, resolve })));
}

const ok = (args: Record<string, unknown>) => ({
  file_id: args.fileId,
  success: true,
  error: null,
});
const failWith =
  (error: string, code = "http_status") =>
  (args: Record<string, unknown>) => ({
    file_id: args.fileId,
    success: false,
    error,
    error_code: code,
  });

function calls(cmd: string) {
  return shell.calls.filter((c) => c.cmd === cmd);
}

const statuses = (queue: UploadQueue) => queue.getFiles().map((f) => f.status);

async function newQueue(deps: ConstructorParameters<typeof UploadQueue>[0] = {}) {
  const queue = new UploadQueue(deps);
  await queue.init();
  return queue;
}

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(Date.UTC(2027, 0, 1, 12));
  shell = installFakeShell();
  pending = [];
  vi.spyOn(console, "log").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
});

afterEach(() => {
  shell.restore();
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe("UploadQueue scheduling", () => {
  it("runs seven files six at a time; the seventh starts when one finishes", async () => {
    holdUploads();
    const queue = await newQueue();
    queue.addFiles(["a", "b", "c", "d", "e", "f", "g"].map((id) => item(id)));
    void queue.start();
    await vi.advanceTimersByTimeAsync(0);
    expect(pending.map((p) => p.args.fileId)).toEqual(["a", "b", "c", "d", "e", "f"]);
    expect(statuses(queue)).toEqual([...Array(6).fill("uploading"), "queued"]);
    pending[2].resolve(ok(pending[2].args));
    await vi.advanceTimersByTimeAsync(0);
    expect(pending.map((p) => p.args.fileId)).toContain("g");
    expect(queue.getFiles()[2]).toMatchObject({ status: "completed", bytesSent: 1000 });
  });

  it("waits 2 s and 4 s between attempts and fails on the third with the last error", async () => {
    let n = 0;
    shell.handle("upload_file", (args) => failWith(`HTTP 500: boom ${++n}`)(args));
    const queue = await newQueue();
    queue.addFiles([item("a")]);
    void queue.start();
    await vi.advanceTimersByTimeAsync(0);
    expect(calls("upload_file")).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1999);
    expect(calls("upload_file")).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(calls("upload_file")).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(3999);
    expect(calls("upload_file")).toHaveLength(2);
    await vi.advanceTimersByTimeAsync(1);
    expect(calls("upload_file")).toHaveLength(3);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(calls("upload_file")).toHaveLength(3);
    expect(queue.getFiles()[0]).toMatchObject({
      status: "failed",
      attempts: 3,
      error: "HTTP 500: boom 3",
    });
  });

  it("gives up after three attempts when storage keeps refusing fresh signatures", async () => {
    shell.handle("upload_file", failWith(SIGNATURE_ERROR, "url_refused"));
    const refresher = vi.fn(async () => ({
      presignedUrl: `http://127.0.0.1/s?sig=${Math.random()}`,
    }));
    const queue = await newQueue();
    queue.setUrlRefresher(refresher);
    queue.addFiles([item("a")]);
    void queue.start();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(queue.getFiles()[0]).toMatchObject({ status: "failed", error: SIGNATURE_ERROR });
    // Each attempt: a PUT, a refresh, one more PUT, and the refresh of the failed attempt.
    expect(calls("upload_file")).toHaveLength(6);
    expect(refresher).toHaveBeenCalledTimes(6);
  });

  it.each([
    // The shell's code decides, whatever the storage's answer says.
    ["url_refused", "HTTP 403 Forbidden: refused", 1],
    ["http_status", SIGNATURE_ERROR, 0],
    ["timed_out", "Request failed: no answer within 120 s", 0],
  ])("a failure coded %s asks for a fresh address %i times", async (code, text, refreshes) => {
    let n = 0;
    shell.handle("upload_file", (args) => (++n === 1 ? failWith(text, code)(args) : ok(args)));
    const refresher = vi.fn(async () => ({ presignedUrl: "http://127.0.0.1/s?sig=fresh" }));
    const queue = await newQueue();
    queue.setUrlRefresher(refresher);
    queue.addFiles([item("a")]);
    void queue.start();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(queue.getFiles()[0]).toMatchObject({ status: "completed" });
    expect(refresher).toHaveBeenCalledTimes(refreshes);
  });

  it("completes a file without a PUT when a refresh finds it stored", async () => {
    shell.handle("upload_file", ok);
    const onComplete = vi.fn();
    const queue = await newQueue();
    queue.setCallbacks(null, onComplete);
    queue.setUrlRefresher(async () => ({ presignedUrl: "", alreadyUploaded: true }));
    const soon = new Date(Date.now() + 60_000).toISOString();
    queue.addFiles([item("a", { presignedExpiresAt: soon }), item("b")]);
    void queue.start();
    await vi.advanceTimersByTimeAsync(0);
    expect(calls("upload_file").map((c) => c.args.fileId)).toEqual(["b"]);
    expect(onComplete).toHaveBeenCalledTimes(1);
    expect(onComplete.mock.calls[0][0].map((f: UploadQueueItem) => f.status)).toEqual([
      "completed",
      "completed",
    ]);
  });

  it.each([
    [9, true],
    [11, false],
  ])("a URL expiring in %i minutes is refreshed before its PUT: %s", async (minutes, refreshed) => {
    shell.handle("upload_file", ok);
    const refresher = vi.fn(async () => ({
      presignedUrl: "http://127.0.0.1/fresh",
      expiresAt: new Date(Date.now() + 3600_000).toISOString(),
    }));
    const queue = await newQueue();
    queue.setUrlRefresher(refresher);
    const expiresAt = new Date(Date.now() + minutes * 60_000).toISOString();
    queue.addFiles([item("a", { presignedExpiresAt: expiresAt })]);
    void queue.start();
    await vi.advanceTimersByTimeAsync(0);
    expect(refresher).toHaveBeenCalledTimes(refreshed ? 1 : 0);
    expect(calls("upload_file")[0].args.url).toBe(
      refreshed ? "http://127.0.0.1/fresh" : item("a").presignedUrl,
    );
  });

  it("fails an item without URL with the missing-URL text", async () => {
    const queue = await newQueue();
    queue.addFiles([item("a", { presignedUrl: "" })]);
    void queue.start();
    await vi.advanceTimersByTimeAsync(10_000);
    expect(queue.getFiles()[0]).toMatchObject({ status: "failed", error: MISSING_URL_TEXT });
  });
});

describe("UploadQueue methods", () => {
  it("sends a 25 MiB file in parts of 10, 10 and 5 MiB with progress rising across parts", async () => {
    const partUrls: number[] = [];
    const completeMultipartUpload = vi.fn(async () => undefined);
    const getMultipartPartUrl = vi.fn(async (_id: string, part: number) => {
      partUrls.push(part);
      return { presigned_url: `http://127.0.0.1/part/${part}` };
    });
    holdUploads("upload_file_part");
    const queue = await newQueue({ getMultipartPartUrl, completeMultipartUpload });
    const seen: number[] = [];
    queue.setCallbacks((files) => seen.push(files[0].bytesSent), null);
    const size = 25 * MiB;
    queue.addFiles([
      item("mp1", {
        size,
        uploadMethod: "multipart",
        presignedUrl: "",
        mimeType: "image/tiff",
        multipartSession: { upload_id: "mp1", storage_key: "k/big.tif", part_size: 10 * MiB },
        photoMetadata: { storage_key: "k/big.tif", file_name: "big.tif" },
      }),
    ]);
    void queue.start();
    for (let part = 0; part < 3; part++) {
      await vi.advanceTimersByTimeAsync(0);
      const call = pending[part];
      const length = call.args.length as number;
      shell.fire("upload-progress", { file_id: "mp1", bytes_sent: length, total_bytes: length });
      await vi.advanceTimersByTimeAsync(200);
      call.resolve({ file_id: "mp1", success: true, etag: `e${part + 1}`, error: null });
      await vi.advanceTimersByTimeAsync(200);
    }
    expect(pending.map((p) => [p.args.offset, p.args.length, p.args.contentType])).toEqual([
      [0, 10 * MiB, "image/tiff"],
      [10 * MiB, 10 * MiB, "image/tiff"],
      [20 * MiB, 5 * MiB, "image/tiff"],
    ]);
    expect(partUrls).toEqual([1, 2, 3]);
    expect(completeMultipartUpload).toHaveBeenCalledWith(
      "mp1",
      [
        { part_number: 1, etag: "e1" },
        { part_number: 2, etag: "e2" },
        { part_number: 3, etag: "e3" },
      ],
      "k/big.tif",
      { storage_key: "k/big.tif", file_name: "big.tif" },
    );
    expect(seen).toEqual([...seen].sort((a, b) => a - b));
    expect(seen.at(-1)).toBe(size);
    expect(queue.getFiles()[0].status).toBe("completed");
  });

  it.each([
    [300, 200, "upload_video_tus", undefined],
    [100, 200, "upload_video_simple", "video/mp4"],
    [100, undefined, "upload_video_simple", "video/mp4"],
  ])(
    "a video of %i bytes with threshold %s goes by %s",
    async (size, threshold, command, contentType) => {
      shell.handle("upload_video_tus", ok);
      shell.handle("upload_video_simple", ok);
      const queue = await newQueue();
      queue.addFiles([
        item("uid1", {
          name: "clip.mp4",
          size,
          uploadMethod: "stream",
          mimeType: "video/mp4",
          contentType: "application/octet-stream",
          tusThresholdBytes: threshold,
          streamUid: "uid1",
        }),
      ]);
      void queue.start();
      await vi.advanceTimersByTimeAsync(0);
      expect(shell.calls.map((c) => c.cmd).filter((c) => c.startsWith("upload_"))).toEqual([
        command,
      ]);
      expect(calls(command)[0].args.contentType).toBe(contentType);
      expect(queue.getFiles()[0].status).toBe("completed");
    },
  );
});

describe("UploadQueue runs", () => {
  it("completes only once the pipeline is sealed, and only once", async () => {
    shell.handle("upload_file", ok);
    const onComplete = vi.fn();
    const queue = await newQueue();
    queue.setCallbacks(null, onComplete);
    queue.beginPipeline();
    queue.addFiles([item("a")]);
    void queue.start();
    await vi.advanceTimersByTimeAsync(100);
    expect(queue.isAllWorkDone()).toBe(true);
    expect(onComplete).not.toHaveBeenCalled();
    await queue.sealPipeline();
    expect(onComplete).toHaveBeenCalledTimes(1);
    await queue.finishIfAllDone();
    await queue.sealPipeline();
    expect(onComplete).toHaveBeenCalledTimes(1);
  });

  it("ignores files added for a cancelled run and late results of it", async () => {
    holdUploads();
    const queue = await newQueue();
    const old = queue.getGeneration();
    queue.addFiles([item("a")], old);
    void queue.start();
    await vi.advanceTimersByTimeAsync(0);
    queue.cancel();
    queue.addFiles([item("b")], old);
    expect(queue.getFiles()).toEqual([]);
    pending[0].resolve(ok(pending[0].args));
    await vi.advanceTimersByTimeAsync(0);
    expect(queue.getFiles()).toEqual([]);
    expect(queue.activeCount).toBe(0);
  });

  it("counts a RAW proof in neither total nor completed, but in the bytes", async () => {
    const queue = await newQueue();
    queue.addFiles([
      item("raw", { size: 30_000_000, status: "completed", bytesSent: 30_000_000 }),
      item("proof", { size: 500_000, isProof: true, status: "completed", bytesSent: 500_000 }),
      item("b", { size: 100, status: "failed" }),
    ]);
    expect(queue.getStats()).toEqual({
      total: 2,
      completed: 1,
      failed: 1,
      uploading: 0,
      queued: 0,
      totalBytes: 30_500_100,
      sentBytes: 30_500_000,
    });
  });

  it("marks items the storage holds as completed", async () => {
    const queue = await newQueue();
    queue.addFiles([item("a", { status: "failed", attempts: 3, error: "x" }), item("b")]);
    expect(queue.markStorageKeysUploaded(["k/a", "k/zzz"])).toBe(1);
    expect(queue.getFiles()[0]).toMatchObject({
      status: "completed",
      attempts: 0,
      error: undefined,
    });
  });

  it("retries failed files: whole files queued, multipart and re-preparation errors left", async () => {
    holdUploads();
    const queue = await newQueue();
    queue.addFiles([
      item("a", { status: "failed", attempts: 3, error: "HTTP 500" }),
      item("mp", { status: "failed", attempts: 3, uploadMethod: "multipart", error: undefined }),
      item("c", { status: "failed", attempts: 3, error: "Original file not found — re-add" }),
      item("d", { status: "failed", attempts: 3, presignedUrl: "" }),
    ]);
    queue.setUrlRefresher(async () => null);
    await queue.retryFailed();
    await vi.advanceTimersByTimeAsync(0);
    const files = queue.getFiles();
    expect(files.map((f) => f.status)).toEqual(["uploading", "failed", "failed", "failed"]);
    expect(files[0]).toMatchObject({ attempts: 0, error: undefined });
    expect(files[1].error).toBe(MULTIPART_EXPIRED_TEXT);
    expect(files[3].error).toBe("Failed to refresh upload URL");
  });
});

describe("UploadQueue persistence and progress", () => {
  it("resumes: uploading items start over, multipart sessions are gone", async () => {
    const savedAt = Date.now() - 5000;
    shell.stores.set(
      APP_STORE_FILE,
      new Map<string, unknown>([
        [
          UPLOAD_QUEUE_KEY,
          {
            savedAt,
            files: [
              item("a", { status: "uploading", bytesSent: 400 }),
              item("mp", {
                status: "queued",
                uploadMethod: "multipart",
                multipartSession: { upload_id: "mp", storage_key: "k", part_size: 5 },
              }),
              item("c", { status: "completed", bytesSent: 1000 }),
            ],
          },
        ],
      ]),
    );
    const queue = await newQueue();
    expect(queue.urlTimestamp).toBe(savedAt);
    expect(queue.getFiles().map((f) => [f.status, f.bytesSent, f.multipartSession])).toEqual([
      ["queued", 0, undefined],
      ["queued", 0, undefined],
      ["completed", 1000, undefined],
    ]);
    expect(console.warn).toHaveBeenCalledWith(
      "[UploadQueue] Resuming incomplete upload — presigned URLs will refresh before retry",
    );
  });

  it("takes a flood of progress events with at most 10 notifications and 1 store write a second", async () => {
    holdUploads();
    let notifications = 0;
    const queue = await newQueue();
    queue.setCallbacks(() => (notifications += 1), null);
    const files = Array.from({ length: 6 }, (_, i) => item(`f${i}`, { size: 10_000_000 }));
    queue.addFiles(files);
    void queue.start();
    await vi.advanceTimersByTimeAsync(1000);
    const writes = () => calls("store.set").length;
    notifications = 0;
    const writesBefore = writes();
    for (let ms = 0; ms < 3000; ms += 10) {
      for (let i = 0; i < 6; i++) {
        shell.fire("upload-progress", {
          file_id: `f${i}`,
          bytes_sent: ms * 1000,
          total_bytes: 1e7,
        });
        shell.fire("upload-progress", { file_id: "rendition-x", bytes_sent: 1, total_bytes: 1 });
      }
      await vi.advanceTimersByTimeAsync(10);
    }
    expect(notifications).toBeLessThanOrEqual(31);
    expect(notifications).toBeGreaterThan(20);
    expect(writes() - writesBefore).toBeLessThanOrEqual(3);
    expect(queue.getFiles()[5].bytesSent).toBe(2_990_000);
  });

  it("hands out a new copy only of a file that changed since the last notice", async () => {
    holdUploads();
    const notices: UploadQueueItem[][] = [];
    const queue = await newQueue();
    queue.setCallbacks((files) => notices.push(files), null);
    queue.addFiles(["a", "b", "c"].map((id) => item(id, { size: 10_000_000 })));
    void queue.start();
    await vi.advanceTimersByTimeAsync(1000);
    const before = queue.getFiles();
    shell.fire("upload-progress", { file_id: "b", bytes_sent: 5000, total_bytes: 1e7 });
    await vi.advanceTimersByTimeAsync(1000);
    const after = notices[notices.length - 1];
    expect(after.map((f) => f.bytesSent)).toEqual([0, 5000, 0]);
    expect(after[0]).toBe(before[0]);
    expect(after[2]).toBe(before[2]);
    expect(after[1]).not.toBe(before[1]);
    expect(before[1].bytesSent).toBe(0);
    // A copy a reader changed is not handed out again as the file's state.
    after[0].status = "failed";
    expect(queue.getFiles()[0].status).toBe("uploading");
  });

  it("hands out a new copy when any field of a file was changed in place", async () => {
    const queue = await newQueue();
    queue.addFiles([item("a")]);
    for (const field of ITEM_FIELDS) {
      const before = queue.getFiles()[0];
      const value = { field };
      Object.assign(queue.getItem("a")!, { [field]: value });
      const after = queue.getFiles()[0];
      expect(after, field).not.toBe(before);
      expect(after[field], field).toBe(value);
    }
  });

  it("persists the whole list, completed items included", async () => {
    shell.handle("upload_file", ok);
    const queue = await newQueue();
    queue.addFiles([item("a"), item("b", { status: "completed", bytesSent: 1000 })]);
    void queue.start();
    await vi.advanceTimersByTimeAsync(2000);
    const saved = shell.stores.get(APP_STORE_FILE)!.get(UPLOAD_QUEUE_KEY) as {
      files: UploadQueueItem[];
      savedAt: number;
    };
    expect(saved.files.map((f) => [f.id, f.status])).toEqual([
      ["a", "completed"],
      ["b", "completed"],
    ]);
    expect(saved.savedAt).toBeLessThanOrEqual(Date.now());
  });
});
