import { vi } from "vitest";
import { ApiError, APP_STORE_FILE } from "../../lib";
import { installFakeShell, type FakeShell } from "../../lib/native/testing";
import { UPLOAD_SESSION_KEY, type UploadSessionParams } from "./session_record";
import {
  MiB,
  fakeServices,
  installFakeNative,
  type FakeNative,
  type FakeServices,
} from "./testing";
import { UploadManager, type UploadRequest } from "./upload_manager";
import { UPLOAD_QUEUE_KEY, type UploadQueueItem } from "./upload_types";

let shell: FakeShell;
let disk: FakeNative;
let service: FakeServices;
const parts = {
  getMultipartPartUrl: vi.fn(async (id: string, n: number) => ({
    presigned_url: `http://127.0.0.1/part/${id}/${n}`,
  })),
  completeMultipartUpload: vi.fn(async () => undefined),
};

function photo(name: string, size = 5_000_000, folder = "/shots") {
  const path = `${folder}/${name}`;
  disk.files.add(path);
  return { name, path, size };
}

function request(files: UploadRequest["filePaths"], extra: Partial<UploadRequest> = {}) {
  return {
    filePaths: files,
    clientId: "client-1",
    clientName: " Ana ",
    bookingId: "bk1",
    bookingName: "Wedding",
    eventId: "ev1",
    eventName: "Ceremony",
    uploadType: "edited",
    watermarkEnabled: true,
    showNobraLogo: false,
    ...extra,
  } satisfies UploadRequest;
}

async function mounted(galleryNames?: Parameters<typeof fakeServices>[0]) {
  service = fakeServices(galleryNames);
  const manager = new UploadManager({ services: service, queue: parts });
  await manager.mount();
  return manager;
}

async function run(manager: UploadManager, req: UploadRequest) {
  const started = manager.startUpload(req);
  await vi.advanceTimersByTimeAsync(5_000);
  await started;
  await vi.advanceTimersByTimeAsync(5_000);
}

const puts = () => shell.calls.filter((c) => c.cmd === "upload_file").map((c) => c.args);
const uploads = () => puts().filter((u) => !String(u.fileId).startsWith("rendition-"));
const stored = <T>(key: string) => shell.stores.get(APP_STORE_FILE)?.get(key) as T | undefined;

beforeEach(() => {
  vi.useFakeTimers();
  vi.setSystemTime(Date.UTC(2027, 0, 1, 12));
  shell = installFakeShell();
  disk = installFakeNative(shell);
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

describe("startUpload", () => {
  it("presigns 120 photos as 1–50, 51–100 and 101–120 in order, however preparation finishes", async () => {
    const manager = await mounted();
    const files = Array.from({ length: 120 }, (_, i) =>
      photo(`IMG_${String(i + 1).padStart(3, "0")}.jpg`),
    );
    disk.metadataDelay.set("IMG_040.jpg", 2000);
    const statuses: string[] = [];
    manager.subscribe(() => {
      const status = manager.getState().preparingStatus;
      if (status && statuses.at(-1) !== status) statuses.push(status);
    });
    let inFlight = 0;
    let most = 0;
    shell.handle("read_image_metadata_cmd", async (args) => {
      inFlight += 1;
      most = Math.max(most, inFlight);
      const slow = String(args.filePath).endsWith("IMG_040.jpg");
      await new Promise((r) => setTimeout(r, slow ? 2000 : 10));
      inFlight -= 1;
      return { width: 10, height: 10, orientation: "square", captured_at: null, camera_id: null };
    });
    await run(manager, request(files));

    const batches = service.presignBatches();
    expect(batches.map((b) => [b[0], b.at(-1), b.length])).toEqual([
      ["IMG_001.jpg", "IMG_050.jpg", 50],
      ["IMG_051.jpg", "IMG_100.jpg", 50],
      ["IMG_101.jpg", "IMG_120.jpg", 20],
    ]);
    expect(most).toBe(6);
    expect(statuses.filter((s) => s.includes("Requesting URLs"))).toEqual([
      "Preparing… · Requesting URLs (1 of 3)",
      "Preparing… · Requesting URLs (2 of 3)",
      "Preparing… · Requesting URLs (3 of 3)",
    ]);
    expect(statuses[0]).toBe("Preparing 0 of 120 files...");
    expect(statuses).toContain("Preparing 60 of 120 files...");
    expect(service.presignUploads.mock.calls.map(([b]) => b.upload_id)).toEqual([
      undefined,
      "up-1",
      "up-1",
    ]);
    expect(manager.getState()).toMatchObject({
      isComplete: true,
      isUploading: false,
      preparingStatus: null,
      uploadTarget: { eventId: "ev1", bookingId: "bk1" },
    });
    expect(uploads()).toHaveLength(120);
  });

  it("queues a RAW proof before its file, and the file's metadata carries the proof key", async () => {
    const manager = await mounted();
    await run(manager, request([photo("A.CR2", 30_000_000)]));
    expect(service.presignBatches()).toEqual([["A.CR2", "A.proof.jpg"]]);
    const [proof, raw] = manager.getState().files;
    expect([proof.name, proof.isProof, raw.name]).toEqual(["A.proof.jpg", true, "A.CR2"]);
    expect(raw.photoMetadata).toMatchObject({
      storage_key: "ev1/A.CR2",
      proof_storage_key: "ev1/A.proof.jpg",
      aspect_ratio: 1.5,
      orientation: "landscape",
      sequence: 0,
    });
    expect(manager.getState().stats).toMatchObject({ total: 1, completed: 1 });
    // The bytes to send include the proof's, so the percent reaches 100 with the last byte only.
    expect(manager.getState().sessionTotalBytes).toBe(manager.getState().stats.totalBytes);
  });

  it.each([
    [104_857_600, "multipart"],
    [104_857_599, "single"],
  ])("a file of %i bytes goes %s", async (size, method) => {
    const manager = await mounted();
    await run(manager, request([photo("big.tif", size)]));
    expect(manager.getState().files[0]).toMatchObject({
      uploadMethod: method,
      status: "completed",
    });
    expect(service.initiateMultipartUpload).toHaveBeenCalledTimes(method === "multipart" ? 1 : 0);
  });

  it("sends a review copy at 2400 px, quality 97 without watermark when it is off", async () => {
    const manager = await mounted();
    await run(
      manager,
      request([photo("a.jpg")], {
        uploadType: "selection",
        watermarkEnabled: false,
        studioName: "Studio",
      }),
    );
    const compress = shell.calls.find((c) => c.cmd === "compress_to_temp")!.args;
    expect(compress).toMatchObject({
      maxWidth: 2400,
      quality: 97,
      watermark: false,
      showLogo: false,
      studioName: "Studio",
    });
    const [item] = manager.getState().files;
    expect(item).toMatchObject({
      name: "a.jpg",
      contentType: "image/jpeg",
      size: 500_000,
      originalSize: 5_000_000,
    });
    expect(uploads()[0].filePath).toMatch(/nobra_uploads/);
  });

  it("skips files the gallery already has, matching names in any letter case", async () => {
    const manager = await mounted({ edited: ["a.CR2"] });
    await run(
      manager,
      request([photo("A.CR2"), photo("a.cr2", 5_000_000, "/other"), photo("a.jpg")]),
    );
    const files = manager.getState().files;
    expect(files.filter((f) => f.skippedExisting).map((f) => f.name)).toEqual(["A.CR2", "a.cr2"]);
    expect(service.presignBatches()).toEqual([["a.jpg"]]);
    expect(service.completeUpload.mock.calls[0][0].completed_files).toEqual(["ev1/a.jpg"]);
  });

  it("sends each of two files of one name to its own address, the later under a numbered name", async () => {
    const manager = await mounted();
    const day = (folder: string) =>
      ["IMG_0001.jpg", "IMG_0002.jpg", "A.CR2"].map((name) =>
        photo(name, 30_000_000, `/card/${folder}`),
      );
    await run(manager, request([...day("day1"), ...day("day2")]));

    expect(service.presignBatches()).toEqual([
      [
        "IMG_0001.jpg",
        "IMG_0002.jpg",
        "A.CR2",
        "IMG_0001 (1).jpg",
        "IMG_0002 (1).jpg",
        "A (1).CR2",
        "A.proof.jpg",
        "A (1).proof.jpg",
      ],
    ]);
    // Every file went to an address of its own, and each address got one file.
    const sent = uploads().filter((u) => !String(u.filePath).includes("nobra_uploads"));
    expect(new Set(sent.map((u) => u.url)).size).toBe(6);
    expect(new Set(sent.map((u) => u.filePath)).size).toBe(6);
    const pathOf = (name: string) =>
      sent.find((u) => String(u.url).includes(`/ev1/${name}?`))?.filePath;
    expect(pathOf("IMG_0001 (1).jpg")).toBe("/card/day2/IMG_0001.jpg");
    expect(pathOf("IMG_0001.jpg")).toBe("/card/day1/IMG_0001.jpg");
    // Six files and two proofs, each under its own key.
    const completed: string[] = service.completeUpload.mock.calls[0][0].completed_files;
    expect(new Set(completed).size).toBe(8);
    const renamed = manager.getState().files.filter((f) => f.renamedFrom);
    expect(renamed.map((f) => [f.renamedFrom, f.name])).toEqual([
      ["IMG_0001.jpg", "IMG_0001 (1).jpg"],
      ["IMG_0002.jpg", "IMG_0002 (1).jpg"],
      ["A.CR2", "A (1).CR2"],
    ]);
  });

  it("sends a video its own way, never compressed nor de-duplicated", async () => {
    const manager = await mounted({ files: ["clip.mp4"] });
    await run(manager, request([photo("clip.mp4", 500 * MiB)], { uploadType: "selection" }));
    expect(shell.calls.some((c) => c.cmd === "compress_to_temp")).toBe(false);
    expect(manager.getState().files[0]).toMatchObject({
      uploadMethod: "stream",
      status: "completed",
      streamUid: "uid-1",
    });
    expect(shell.calls.filter((c) => c.cmd === "upload_video_tus")).toHaveLength(1);
    expect(service.completeUpload.mock.calls[0][0].completed_files).toEqual(["uid-1"]);
  });

  it("fails the file the service refuses and uploads the others", async () => {
    const manager = await mounted();
    service.presignUploads.mockImplementationOnce(async (batch) => ({
      upload_id: "up-1",
      rejected_files: [{ name: "b.jpg", error: "Files are limited to 5 GB" }],
      files: batch.files
        .filter((f: { name: string }) => f.name !== "b.jpg")
        .map((f: { name: string }) => ({
          name: f.name,
          presigned_url: "http://127.0.0.1/s",
          storage_key: `ev1/${f.name}`,
        })),
    }));
    await run(manager, request([photo("a.jpg"), photo("b.jpg"), photo("c.jpg")]));
    expect(manager.getState().files.map((f) => [f.name, f.status, f.error])).toEqual([
      ["a.jpg", "completed", undefined],
      ["b.jpg", "failed", "Files are limited to 5 GB"],
      ["c.jpg", "completed", undefined],
    ]);
  });

  it("fails a whole chunk with per-file texts when the presign request fails", async () => {
    const manager = await mounted();
    service.presignUploads.mockRejectedValueOnce(
      new ApiError("Gallery is locked", 409, {
        rejectedFiles: [{ name: "a.jpg", error: "Locked" }],
      }),
    );
    await run(manager, request([photo("a.jpg"), photo("b.jpg")]));
    expect(manager.getState().files.map((f) => [f.status, f.error, f.attempts])).toEqual([
      ["failed", "Locked", 3],
      ["failed", "Upload request failed: Gallery is locked", 3],
    ]);
    expect(stored<UploadSessionParams>(UPLOAD_SESSION_KEY)).toBeFalsy();
  });

  it("refuses a booking upload without a gallery", async () => {
    const manager = await mounted();
    await run(manager, request([photo("a.jpg")], { eventId: " ", eventName: "" }));
    expect(service.presignUploads).not.toHaveBeenCalled();
    expect(manager.getState()).toMatchObject({ isUploading: false, activeUploadContext: null });
    expect(console.error).toHaveBeenCalledWith(
      "[startUpload] Upload preparation failed:",
      "Collection (event_id) is required for booking uploads",
    );
  });
});

describe("completion", () => {
  it("reports the run once after sealing, makes renditions and removes temporary files", async () => {
    const manager = await mounted();
    await run(manager, request([photo("a.jpg"), photo("b.jpg")], { uploadType: "selection" }));
    expect(service.completeUpload).toHaveBeenCalledTimes(1);
    expect(service.completeUpload.mock.calls[0][0]).toMatchObject({
      upload_id: "up-1",
      client_name: "Ana",
      booking_id: "bk1",
      event_id: "ev1",
      upload_type: "selection",
      file_count: 2,
      completed_files: ["ev1/a.jpg", "ev1/b.jpg"],
    });
    expect(service.completeUpload.mock.calls[0][0].failed_files).toBeUndefined();
    expect(service.completeRenditions).toHaveBeenCalledWith(["ev1/a.jpg", "ev1/b.jpg"]);
    const renditionPuts = puts().filter((u) => String(u.fileId).startsWith("rendition-"));
    expect(renditionPuts).toHaveLength(8);
    expect(disk.files.size).toBe(2);
    expect(manager.tempPaths).toEqual([]);
    expect(stored(UPLOAD_SESSION_KEY)).toBeNull();
  });

  it("sends no completion when every file went multipart", async () => {
    const manager = await mounted();
    await run(manager, request([photo("big.tif", 200 * MiB)]));
    expect(parts.completeMultipartUpload).toHaveBeenCalledTimes(1);
    expect(service.completeUpload).not.toHaveBeenCalled();
    expect(service.presignRenditions).toHaveBeenCalledWith(["ev1/big.tif"]);
  });

  it("keeps a rendition source copy until its renditions are sent, also when another file failed", async () => {
    const manager = await mounted();
    let renditionsFrom = "";
    let copyPresentThen = false;
    shell.handle("make_renditions_to_temp", async (args) => {
      renditionsFrom = String(args.filePath);
      copyPresentThen = disk.files.has(renditionsFrom);
      return [];
    });
    shell.handle("upload_file", (args) => ({
      file_id: args.fileId,
      success: !String(args.filePath).includes("bad"),
      error: "HTTP 500: nope",
    }));
    await run(manager, request([photo("good.jpg"), photo("bad.jpg")], { uploadType: "selection" }));
    await vi.advanceTimersByTimeAsync(20_000);
    expect(manager.getState().files.map((f) => f.status)).toEqual(["completed", "failed"]);
    expect(copyPresentThen).toBe(true);
    expect(disk.removed).toContain(renditionsFrom);
    const failedCopy = manager.getState().files[1].path;
    expect(disk.files.has(failedCopy)).toBe(true);
    expect(stored<UploadSessionParams>(UPLOAD_SESSION_KEY)?.params.uploadId).toBe("up-1");
  });
  it("makes renditions of a retried photo only, not again of those finished before", async () => {
    const manager = await mounted();
    let failing = true;
    const renditionsOf: string[] = [];
    shell.handle("make_renditions_to_temp", async (args) => {
      renditionsOf.push(String(args.filePath));
      return [];
    });
    shell.handle("upload_file", (args) => ({
      file_id: args.fileId,
      success: !(failing && String(args.filePath).includes("bad")),
      error: "HTTP 500: nope",
    }));
    await run(
      manager,
      request([photo("a.jpg"), photo("b.jpg"), photo("bad.jpg")], { uploadType: "selection" }),
    );
    await vi.advanceTimersByTimeAsync(20_000);
    expect(manager.getState().files.map((f) => f.status)).toEqual([
      "completed",
      "completed",
      "failed",
    ]);
    failing = false;
    await manager.retryFailed();
    await vi.advanceTimersByTimeAsync(20_000);
    expect(manager.getState().files.every((f) => f.status === "completed")).toBe(true);
    expect(service.presignRenditions.mock.calls.map(([keys]) => keys)).toEqual([
      ["ev1/a.jpg", "ev1/b.jpg"],
      ["ev1/bad.jpg"],
    ]);
    expect(renditionsOf).toHaveLength(3);
  });
});

describe("clearQueue and removeFile", () => {
  it("aborts the run's open multipart sessions and ignores the late completion", async () => {
    const manager = await mounted();
    shell.handle("upload_file_part", () => new Promise(() => undefined));
    void manager.startUpload(
      request([photo("one.tif", 150 * MiB), photo("two.tif", 150 * MiB), photo("a.jpg")]),
    );
    await vi.advanceTimersByTimeAsync(1000);
    await manager.clearQueue();
    expect(service.abortMultipartUpload.mock.calls).toEqual([
      ["mp-1", "ev1/one.tif"],
      ["mp-2", "ev1/two.tif"],
    ]);
    await vi.advanceTimersByTimeAsync(10_000);
    expect(service.completeUpload).not.toHaveBeenCalled();
    expect(manager.getState()).toMatchObject({ files: [], isUploading: false, isComplete: false });
    expect(stored(UPLOAD_SESSION_KEY)).toBeNull();
    expect(stored<{ files: unknown[] }>(UPLOAD_QUEUE_KEY)?.files).toEqual([]);
  });

  it("removing the last file clears the session record and every temporary file", async () => {
    const manager = await mounted();
    shell.handle("upload_file", (args) => ({
      file_id: args.fileId,
      success: false,
      error: "HTTP 500",
    }));
    await run(manager, request([photo("a.jpg")], { uploadType: "selection" }));
    await vi.advanceTimersByTimeAsync(20_000);
    const [item] = manager.getState().files;
    expect(item.status).toBe("failed");
    await manager.removeFile(item.id);
    expect(disk.files.has(item.path)).toBe(false);
    expect(manager.tempPaths).toEqual([]);
    expect(stored(UPLOAD_SESSION_KEY)).toBeNull();
    expect(manager.getState().files).toEqual([]);
  });
});

describe("resume and retry", () => {
  function seedInterruptedRun(
    files: Partial<UploadQueueItem>[],
    expiresAt: string,
    savedAgoMs = 60_000,
  ) {
    const items = files.map((f, i) => ({
      id: `id-${i}`,
      name: `p${i}.jpg`,
      path: `/shots/p${i}.jpg`,
      originalPath: `/shots/p${i}.jpg`,
      size: 1000,
      presignedUrl: `http://127.0.0.1/storage/old-${i}`,
      presignedExpiresAt: expiresAt,
      contentType: "image/jpeg",
      mimeType: "image/jpeg",
      storageKey: `ev1/p${i}.jpg`,
      sessionUploadId: "up-old",
      status: "queued",
      bytesSent: 0,
      attempts: 0,
      uploadType: "edited",
      uploadMethod: "single",
      ...f,
    }));
    for (const item of items) disk.files.add(item.path);
    const session: UploadSessionParams = {
      params: {
        uploadId: "up-old",
        uploadType: "edited",
        eventId: "ev1",
        bookingId: "bk1",
        fileCount: items.length,
      },
      presignContext: { uploadType: "edited", eventId: "ev1", bookingId: "bk1" },
      sourceFiles: {},
    };
    shell.stores.set(
      APP_STORE_FILE,
      new Map<string, unknown>([
        [UPLOAD_QUEUE_KEY, { files: items, savedAt: Date.now() - savedAgoMs }],
        [UPLOAD_SESSION_KEY, session],
      ]),
    );
  }

  it("continues a restarted upload without user action", async () => {
    seedInterruptedRun(
      [{ status: "uploading", bytesSent: 300 }, {}, { status: "completed", bytesSent: 1000 }],
      new Date(Date.now() + 3600_000).toISOString(),
    );
    const manager = await mounted();
    await vi.advanceTimersByTimeAsync(5000);
    expect(uploads().map((u) => u.fileId)).toEqual(["id-0", "id-1"]);
    expect(service.completeUpload).toHaveBeenCalledTimes(1);
    expect(manager.getState()).toMatchObject({ isComplete: true, sessionTotalFiles: 3 });
  });

  it("presigns expired files again in a new session; stored ones complete without upload", async () => {
    seedInterruptedRun([{}, {}, {}], new Date(Date.now() - 1000).toISOString());
    service = fakeServices();
    service.refreshUploadPresign.mockRejectedValue(new Error("Upload session not found"));
    service.presignUploads.mockImplementation(async (batch) => ({
      upload_id: "up-new",
      files: batch.files.map((f: { name: string }) => ({
        name: f.name,
        presigned_url: `http://127.0.0.1/storage/new/${f.name}`,
        storage_key: `ev1/new-${f.name}`,
        upload_id: "up-new",
        already_uploaded: f.name === "p1.jpg",
      })),
    }));
    const manager = new UploadManager({ services: service, queue: parts });
    await manager.mount();
    await vi.advanceTimersByTimeAsync(5000);
    expect(service.presignUploads.mock.calls[0][0].upload_id).toBeUndefined();
    expect(uploads().map((u) => u.url)).toEqual([
      "http://127.0.0.1/storage/new/p0.jpg",
      "http://127.0.0.1/storage/new/p2.jpg",
    ]);
    expect(manager.getState().files.every((f) => f.status === "completed")).toBe(true);
    expect(service.completeUpload.mock.calls[0][0].upload_id).toBe("up-new");
    expect(console.warn).toHaveBeenCalledWith('[UrlRefresher] Upload session expired for "p0.jpg"');
  });

  it("discards a queue left without its session record", async () => {
    seedInterruptedRun([{}], new Date(Date.now() + 3600_000).toISOString());
    shell.stores.get(APP_STORE_FILE)!.delete(UPLOAD_SESSION_KEY);
    const manager = await mounted();
    await vi.advanceTimersByTimeAsync(3000);
    expect(uploads()).toEqual([]);
    expect(manager.getState().files).toEqual([]);
    expect(stored(UPLOAD_SESSION_KEY)).toBeNull();
  });

  it("finds a moved original through the folder panel, compresses it again and uploads it", async () => {
    const manager = await mounted();
    shell.handle("upload_file", (args) => ({
      file_id: args.fileId,
      success: false,
      error: "HTTP 500",
    }));
    await run(
      manager,
      request([photo("a.jpg")], { uploadType: "selection", watermarkEnabled: false }),
    );
    await vi.advanceTimersByTimeAsync(20_000);
    const [failed] = manager.getState().files;
    disk.files.delete(failed.path);
    disk.files.delete("/shots/a.jpg");
    disk.files.add("/moved/a.jpg");
    shell.handle("open_folder_dialog", () => "/moved");
    shell.handle("collect_upload_paths", () => [
      { name: "a.jpg", path: "/moved/a.jpg", size: 5_000_000 },
    ]);
    shell.handle("upload_file", (args) => ({ file_id: args.fileId, success: true, error: null }));
    const compressions = () =>
      shell.calls.filter((c) => c.cmd === "compress_to_temp").map((c) => c.args);
    await manager.retryFailed();
    await vi.advanceTimersByTimeAsync(5000);
    expect(compressions().at(-1)).toMatchObject({ filePath: "/moved/a.jpg", watermark: false });
    expect(manager.getState().files[0]).toMatchObject({
      status: "completed",
      originalPath: "/moved/a.jpg",
    });
    expect(manager.getState().preparingStatus).toBeNull();
  });

  it("never looks outside the source folder for a name the service sent", async () => {
    seedInterruptedRun(
      [
        {
          name: "../../etc/passwd",
          status: "failed",
          attempts: 3,
          path: "/tmp/nobra_uploads/x_1.jpg",
          originalPath: "/tmp/nobra_uploads/x_1.jpg",
        },
        { status: "completed" },
      ],
      new Date(Date.now() + 3600_000).toISOString(),
    );
    disk.files.delete("/tmp/nobra_uploads/x_1.jpg");
    disk.files.add("/etc/passwd");
    const manager = await mounted();
    shell.handle("open_folder_dialog", () => null);
    await manager.retryFile("id-0");
    const probed = shell.calls
      .filter((c) => c.cmd === "path_exists")
      .map((c) => String(c.args.path));
    expect(probed.some((p) => p.includes(".."))).toBe(false);
    expect(manager.getState().files[0]).toMatchObject({
      status: "failed",
      error: "Original file not found — re-add from source folder",
    });
  });

  it("completes a retried file that meanwhile appeared in the gallery", async () => {
    seedInterruptedRun(
      [{ status: "failed", attempts: 3, error: "HTTP 500" }, { status: "completed" }],
      new Date(Date.now() + 3600_000).toISOString(),
    );
    const manager = await mounted({ edited: ["P0.JPG"] });
    await manager.retryFile("id-0");
    expect(uploads()).toEqual([]);
    expect(manager.getState().files[0]).toMatchObject({
      status: "completed",
      skippedExisting: true,
    });
    expect(manager.getState().isComplete).toBe(true);
  });

  /**
   * Video storage that takes only the addresses of video uploads the service opened, as the
   * real one does; while `down` it refuses everything.
   */
  function videoStorage() {
    const opened = new Set<string>();
    const link = { down: false };
    const open = service.createVideoDirectUpload.getMockImplementation()!;
    service.createVideoDirectUpload.mockImplementation(async (...args) => {
      const answer = await open(...args);
      opened.add(answer.upload_url);
      return answer;
    });
    const send = (args: Record<string, unknown>) => {
      const taken = !link.down && opened.has(String(args.url));
      return { file_id: args.fileId, success: taken, error: taken ? null : "HTTP 404" };
    };
    shell.handle("upload_video_tus", send);
    shell.handle("upload_video_simple", send);
    return link;
  }

  const videoSends = () =>
    shell.calls
      .filter((c) => c.cmd === "upload_video_tus" || c.cmd === "upload_video_simple")
      .map((c) => [c.cmd, c.args.url]);

  it.each([
    ["all failed files, a small video", 20 * MiB, "upload_video_simple", "retryFailed"],
    ["one file, a large video", 500 * MiB, "upload_video_tus", "retryFile"],
  ] as const)("retries %s through a new video upload", async (_label, size, command, retry) => {
    const manager = await mounted();
    const link = videoStorage();
    link.down = true;
    await run(manager, request([photo("clip.mp4", size)], { uploadType: "selection" }));
    const [failed] = manager.getState().files;
    expect(failed).toMatchObject({ status: "failed", streamUid: "uid-1" });

    link.down = false;
    if (retry === "retryFailed") await manager.retryFailed();
    else await manager.retryFile(failed.id);
    await vi.advanceTimersByTimeAsync(5000);

    expect(service.createVideoDirectUpload).toHaveBeenCalledTimes(2);
    expect(service.createVideoDirectUpload.mock.calls[1][1]).toEqual({
      name: "clip.mp4",
      size,
      mime_type: "video/mp4",
    });
    expect(service.refreshUploadPresign).not.toHaveBeenCalled();
    expect(service.presignUploads).not.toHaveBeenCalled();
    expect(videoSends().at(-1)).toEqual([command, "http://127.0.0.1/tus/2"]);
    expect(manager.getState().files[0]).toMatchObject({
      status: "completed",
      streamUid: "uid-2",
      presignedUrl: "http://127.0.0.1/tus/2",
    });
    expect(service.completeUpload.mock.lastCall![0].completed_files).toEqual(["uid-2"]);
    expect(manager.getState().preparingStatus).toBeNull();
  });

  it("retries a photo and a video that never got addresses: only the photo is presigned", async () => {
    const manager = await mounted();
    videoStorage();
    service.presignUploads.mockResolvedValueOnce({ upload_id: "up-1", files: [] });
    service.createVideoDirectUpload.mockRejectedValueOnce(new Error("HTTP 503"));
    await run(
      manager,
      request([photo("a.jpg"), photo("clip.mp4", 20 * MiB)], { uploadType: "selection" }),
    );
    expect(manager.getState().files.map((f) => [f.name, f.status, f.presignedUrl])).toEqual([
      ["clip.mp4", "failed", ""],
      ["a.jpg", "failed", ""],
    ]);

    // The refresh finds neither the photo's session nor a video service; the re-presign does.
    service.refreshUploadPresign.mockRejectedValue(new Error("Upload session not found"));
    service.createVideoDirectUpload.mockRejectedValueOnce(new Error("HTTP 503"));
    await manager.retryFailed();
    await vi.advanceTimersByTimeAsync(5000);

    expect(service.refreshUploadPresign.mock.calls.map(([r]) => r.name)).toEqual(["a.jpg"]);
    expect(service.presignBatches()).toEqual([["a.jpg"], ["a.jpg"]]);
    expect(service.createVideoDirectUpload).toHaveBeenCalledTimes(3);
    expect(videoSends()).toEqual([["upload_video_simple", "http://127.0.0.1/tus/1"]]);
    expect(manager.getState().files.map((f) => [f.name, f.status, f.streamUid])).toEqual([
      ["clip.mp4", "completed", "uid-1"],
      ["a.jpg", "completed", undefined],
    ]);
    expect(service.completeUpload.mock.lastCall![0].completed_files).toEqual([
      "uid-1",
      "ev1/a.jpg",
    ]);
  });

  it("resumes a video saved 4 hours ago through a new video upload, behind a photo", async () => {
    const video = {
      id: "uid-old",
      name: "clip.mp4",
      path: "/shots/clip.mp4",
      originalPath: "/shots/clip.mp4",
      presignedUrl: "http://127.0.0.1/tus/old",
      presignedExpiresAt: undefined,
      contentType: "video/mp4",
      mimeType: "video/mp4",
      storageKey: undefined,
      uploadMethod: "stream",
      streamUid: "uid-old",
      tusThresholdBytes: 200 * MiB,
    } satisfies Partial<UploadQueueItem>;
    seedInterruptedRun([{ presignedExpiresAt: undefined }, video], "", 4 * 3600_000);
    service = fakeServices();
    videoStorage();
    const manager = new UploadManager({ services: service, queue: parts });
    await manager.mount();
    await vi.advanceTimersByTimeAsync(5000);

    expect(service.refreshUploadPresign.mock.calls.map(([r]) => r.storage_key)).toEqual([
      "ev1/p0.jpg",
    ]);
    expect(service.createVideoDirectUpload).toHaveBeenCalledTimes(1);
    expect(videoSends()).toEqual([["upload_video_simple", "http://127.0.0.1/tus/2"]]);
    expect(manager.getState().files[1]).toMatchObject({ status: "completed", streamUid: "uid-2" });
    expect(service.completeUpload.mock.calls[0][0].completed_files).toEqual([
      "ev1/p0.jpg",
      "uid-2",
    ]);
  });

  it("never sends a file the service refuses again to the address of another file", async () => {
    const manager = await mounted();
    service.presignUploads.mockImplementation(async (batch) => ({
      upload_id: batch.upload_id ?? "up-1",
      rejected_files: [{ name: "huge.jpg", error: "Files are limited to 5 GB" }],
      files: batch.files
        .filter((f: { name: string }) => f.name !== "huge.jpg")
        .map((f: { name: string }) => ({
          name: f.name,
          presigned_url: `http://127.0.0.1/s/${f.name}`,
          storage_key: `ev1/${f.name}`,
        })),
    }));
    // The first answer names the session but gives no address: both files fail without one.
    service.presignUploads.mockResolvedValueOnce({ upload_id: "up-1", files: [] });
    service.refreshUploadPresign.mockRejectedValue(new Error("Files are limited to 5 GB"));
    await run(manager, request([photo("huge.jpg"), photo("a.jpg")], { uploadType: "selection" }));
    expect(manager.getState().files.map((f) => f.status)).toEqual(["failed", "failed"]);
    await manager.retryFailed();
    await vi.advanceTimersByTimeAsync(20_000);
    expect(uploads().filter((u) => String(u.filePath).includes("huge"))).toEqual([]);
    expect(manager.getState().files.map((f) => [f.name, f.status, f.storageKey])).toEqual([
      ["huge.jpg", "failed", undefined],
      ["a.jpg", "completed", "ev1/a.jpg"],
    ]);
  });

  it("keeps sending the rest of the run when a retry finds nothing it can send again", async () => {
    const manager = await mounted();
    const refusing = async (batch: { files: { name: string }[]; upload_id?: string }) => ({
      upload_id: batch.upload_id ?? "up-1",
      rejected_files: [{ name: "huge.jpg", error: "Files are limited to 5 GB" }],
      files: batch.files
        .filter((f) => f.name !== "huge.jpg")
        .map((f) => ({
          name: f.name,
          presigned_url: `http://127.0.0.1/s/${f.name}`,
          storage_key: `ev1/${f.name}`,
        })),
    });
    service.presignUploads.mockImplementation(refusing);
    service.refreshUploadPresign.mockRejectedValue(new Error("Files are limited to 5 GB"));
    // Each photo takes a second on the wire: most are still waiting when the retry is asked.
    shell.handle("upload_file", async (args) => {
      await new Promise((resolve) => setTimeout(resolve, 1000));
      return { file_id: args.fileId, success: true, error: null };
    });
    const files = [photo("huge.jpg"), ...Array.from({ length: 20 }, (_, i) => photo(`p${i}.jpg`))];
    const started = manager.startUpload(request(files));
    await vi.advanceTimersByTimeAsync(500);
    await started;
    expect(manager.getState().files.find((f) => f.name === "huge.jpg")?.status).toBe("failed");

    const retry = manager.retryFailed();
    await vi.advanceTimersByTimeAsync(500);
    await retry;
    await vi.advanceTimersByTimeAsync(20_000);
    const waiting = manager.getState().files.filter((f) => f.status !== "completed");
    expect(waiting.map((f) => f.name)).toEqual(["huge.jpg"]);
    expect(uploads()).toHaveLength(20);
  });

  it("tells the user to start over when a retry has no session", async () => {
    const manager = await mounted();
    await manager.retryFailed();
    expect(manager.getState().preparingStatus).toBe(
      "Upload session expired — cancel and start a new upload",
    );
  });
});
