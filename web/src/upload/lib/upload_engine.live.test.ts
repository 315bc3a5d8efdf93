// @vitest-environment node
// The upload engine against the local studio service and its storage, with the native upload
// commands played by real HTTP requests from this process: a run is cut off half-way (its
// in-flight requests never finish, as when the application is killed) and a new manager resumes
// it from the store.
import { createHash } from "node:crypto";
import {
  existsSync,
  mkdirSync,
  mkdtempSync,
  readFileSync,
  rmSync,
  unlinkSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { basename, join } from "node:path";
import { vi } from "vitest";
import { startLiveService, type LiveService } from "../../lib/testing/live_service";
import { RENDITION_NAMES } from "./testing";
import { APP_STORE_FILE } from "../../lib";
import { UploadManager } from "./upload_manager";
import { UPLOAD_QUEUE_KEY, type PersistedQueue } from "./upload_types";

interface StoredObject {
  key: string;
  size: number;
  sha256: string;
  writes: number;
}

const sha256 = (bytes: Uint8Array) => createHash("sha256").update(bytes).digest("hex");
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

let live: LiveService;
let dir: string;
/** Moves on when a run is cut off: the native calls it made never answer. */
let epoch = 0;

const hang = () => new Promise<never>(() => undefined);
const result = (fileId: unknown, ok: boolean, error: string | null = null) => ({
  file_id: fileId,
  success: ok,
  error,
});

async function put(url: string, body: Uint8Array, contentType: string) {
  const response = await fetch(url, {
    method: "PUT",
    body: new Uint8Array(body),
    headers: { "Content-Type": contentType },
  });
  return response;
}

/** The native upload and derivative commands, done by this process over HTTP and on disk. */
function installNative() {
  const shell = live.shell;
  const temp = join(dir, "nobra_uploads");
  mkdirSync(temp, { recursive: true });
  let n = 0;
  // A call of a cut-off run never answers, whatever became of its request.
  const guard =
    <A extends Record<string, unknown>>(body: (args: A) => Promise<unknown>) =>
    async (args: Record<string, unknown>) => {
      const run = epoch;
      try {
        const answer = await body(args as A);
        return epoch === run ? answer : hang();
      } catch (error) {
        if (epoch !== run) return hang();
        throw error;
      }
    };
  shell.handle(
    "upload_file",
    guard(async (a: { url: string; filePath: string; fileId: string; contentType: string }) => {
      const response = await put(a.url, readFileSync(a.filePath), a.contentType);
      return result(
        a.fileId,
        response.ok,
        response.ok ? null : `HTTP ${response.status}: ${await response.text()}`,
      );
    }),
  );
  shell.handle(
    "upload_file_part",
    guard(
      async (a: {
        url: string;
        filePath: string;
        fileId: string;
        offset: number;
        length: number;
      }) => {
        const bytes = readFileSync(a.filePath).subarray(a.offset, a.offset + a.length);
        const response = await put(a.url, bytes, "application/octet-stream");
        return {
          ...result(a.fileId, response.ok),
          etag: response.headers.get("etag")?.replaceAll('"', "") ?? null,
        };
      },
    ),
  );
  shell.handle(
    "upload_video_simple",
    guard(async (a: { url: string; filePath: string; fileId: string; contentType: string }) => {
      const form = new FormData();
      form.append(
        "file",
        new Blob([new Uint8Array(readFileSync(a.filePath))], { type: a.contentType }),
        basename(a.filePath),
      );
      const response = await fetch(a.url, { method: "POST", body: form });
      return result(a.fileId, response.ok);
    }),
  );
  shell.handle("read_image_metadata_cmd", async () => ({
    width: 3000,
    height: 2000,
    orientation: "landscape",
    captured_at: "2026-06-01T10:00:00.000Z",
    camera_id: null,
  }));
  const derivative = (name: string) => {
    const path = join(temp, `${name}_${++n}.jpg`);
    writeFileSync(path, `${name}-${n}`);
    return path;
  };
  shell.handle("compress_proof_to_temp", async (a) => {
    const path = derivative(`${basename(String(a.filePath))}_proof`);
    return { temp_path: path, size: readFileSync(path).length, original_path: a.filePath };
  });
  shell.handle("make_renditions_to_temp", async (a) =>
    RENDITION_NAMES.map((name) => {
      const path = derivative(`${basename(String(a.filePath))}_r-${name}`);
      return { name, temp_path: path, size: readFileSync(path).length };
    }),
  );
  shell.handle("cleanup_temp_files", async (a) => {
    for (const path of a.paths as string[]) if (existsSync(path)) unlinkSync(path);
    return null;
  });
  shell.handle("path_exists", async (a) => existsSync(String(a.path)));
}

const storage = () => live.control<{ objects: StoredObject[] }>("GET", "/storage");

beforeAll(async () => {
  live = await startLiveService();
});
afterAll(async () => {
  await live.stop();
});
beforeEach(async () => {
  await live.reset();
  dir = mkdtempSync(join(tmpdir(), "nobra-engine-"));
  installNative();
  vi.spyOn(console, "log").mockImplementation(() => undefined);
  vi.spyOn(console, "warn").mockImplementation(() => undefined);
  vi.spyOn(console, "error").mockImplementation(() => undefined);
});
afterEach(() => {
  vi.restoreAllMocks();
  rmSync(dir, { recursive: true, force: true });
});

describe("the upload engine against the studio service", () => {
  it("resumes a run cut off half-way and stores every file once, byte for byte", async () => {
    const shoot = join(dir, "shoot");
    mkdirSync(shoot);
    const files = [
      ...Array.from({ length: 20 }, (_, i) => `IMG_${String(i + 1).padStart(4, "0")}.jpg`),
      "RAW_0001.dng",
      "clip.mp4",
    ].map((name, i) => {
      const path = join(shoot, name);
      writeFileSync(
        path,
        createHash("sha512")
          .update(`${name}-${i}`)
          .digest()
          .toString("hex")
          .repeat(50 + i),
      );
      return { name, path, size: readFileSync(path).length };
    });
    await live.control("POST", "/storage/delay", { delayMs: 400 });

    const first = new UploadManager();
    await first.mount();
    void first.startUpload({
      filePaths: files,
      clientName: "Ana",
      bookingId: "booking-in-selection",
      eventName: "Delivery",
      uploadType: "edited",
    });
    const originals = (list: StoredObject[]) =>
      list.filter(
        (o) => o.key.includes("/events/") && !o.key.includes(".r-") && !o.key.includes("proof"),
      );
    // Half-way: some files stored, and the queue written to the store at least once.
    const persisted = () =>
      (live.shell.stores.get(APP_STORE_FILE)?.get(UPLOAD_QUEUE_KEY) as PersistedQueue | undefined)
        ?.files.length ?? 0;
    for (let i = 0; i < 400; i++) {
      if (originals((await storage()).objects).length >= 9 && persisted() > 0) break;
      await sleep(25);
    }
    epoch += 1;
    first.unmount();
    const before = originals((await storage()).objects).length;
    expect(before).toBeGreaterThanOrEqual(9);
    expect(before).toBeLessThan(files.length);

    await live.control("POST", "/storage/delay", { delayMs: 0 });
    const second = new UploadManager();
    await second.mount();
    for (let i = 0; i < 400 && !second.getState().isComplete; i++) await sleep(25);
    expect(second.getState().stats).toMatchObject({ total: 22, completed: 22, failed: 0 });

    const objects = (await storage()).objects;
    for (const file of files) {
      const matches = objects.filter((o) =>
        file.name === "clip.mp4" ? o.key.startsWith("streams/") : o.key.endsWith(`-${file.name}`),
      );
      expect(matches, file.name).toHaveLength(1);
      expect(matches[0].sha256, file.name).toBe(sha256(readFileSync(file.path)));
      expect(matches[0].writes, file.name).toBe(1);
    }
    const events = await live.control<
      {
        title: string;
        edited_files: {
          file_name: string;
          renditions_version?: number;
          proof_storage_key?: string;
        }[];
      }[]
    >("GET", "/data/events");
    const gallery = events.filter((e) => e.title === "Delivery");
    expect(gallery).toHaveLength(1);
    expect(gallery[0].edited_files.map((f) => f.file_name).sort()).toEqual(
      files.map((f) => f.name).sort(),
    );
    expect(
      gallery[0].edited_files.find((f) => f.file_name === "RAW_0001.dng")?.proof_storage_key,
    ).toMatch(/RAW_0001\.proof\.jpg$/);
    for (let i = 0; i < 200; i++) {
      const now = await live.control<typeof events>("GET", "/data/events");
      const photos = now
        .find((e) => e.title === "Delivery")!
        .edited_files.filter((f) => f.file_name !== "clip.mp4");
      if (photos.every((f) => f.renditions_version === 1)) break;
      await sleep(25);
    }
    const done = (await live.control<typeof events>("GET", "/data/events")).find(
      (e) => e.title === "Delivery",
    )!;
    expect(done.edited_files.filter((f) => f.renditions_version === 1)).toHaveLength(21);
    second.unmount();
  }, 30_000);
});
