// @vitest-environment node
// The upload engine against the local studio service and its storage, with the native upload
// commands played by real HTTP requests from this process. A run is killed half-way: the page
// is unmounted (it sends nothing more and takes no answer) and whatever was already on the wire
// reaches the service before a new manager resumes the run from the store.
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

interface GalleryEvent {
  title: string;
  edited_files: { file_name: string; renditions_version?: number; proof_storage_key?: string }[];
}

const sha256 = (bytes: Uint8Array) => createHash("sha256").update(bytes).digest("hex");
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

let live: LiveService;
let dir: string;
/** Requests on the wire (native sends and service calls), so a kill can wait for them. */
const onTheWire = new Set<Promise<unknown>>();
/** Names whose metadata read waits for `slowGate` (preparation that takes long). */
let slowNames = new Set<string>();
let slowGate: Promise<void> = Promise.resolve();

function tracked<T>(request: Promise<T>): Promise<T> {
  onTheWire.add(request);
  void request.then(
    () => onTheWire.delete(request),
    () => onTheWire.delete(request),
  );
  return request;
}

/** Waits until every request already sent has been answered by the service. */
async function wireSettled(): Promise<void> {
  while (onTheWire.size > 0) await Promise.allSettled([...onTheWire]);
}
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
  const guard =
    <A extends Record<string, unknown>>(body: (args: A) => Promise<unknown>) =>
    (args: Record<string, unknown>) =>
      tracked(body(args as A));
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
  const metadata = {
    width: 3000,
    height: 2000,
    orientation: "landscape",
    captured_at: "2026-06-01T10:00:00.000Z",
    camera_id: null,
  };
  shell.handle("read_image_metadata_cmd", async (a) => {
    if (slowNames.has(basename(String(a.filePath)))) await slowGate;
    return metadata;
  });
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
const galleryNamed = async (title: string) =>
  (await live.control<GalleryEvent[]>("GET", "/data/events")).filter((e) => e.title === title);

/** Originals in storage: no renditions, no proofs. */
const originals = (list: StoredObject[]) =>
  list.filter(
    (o) => o.key.includes("/events/") && !o.key.includes(".r-") && !o.key.includes("proof"),
  );

/** How many files the queue in the store holds. */
const persisted = () =>
  (live.shell.stores.get(APP_STORE_FILE)?.get(UPLOAD_QUEUE_KEY) as PersistedQueue | undefined)
    ?.files.length ?? 0;

async function until(done: () => boolean | Promise<boolean>, what: string, limitMs = 20_000) {
  const end = Date.now() + limitMs;
  while (!(await done())) {
    if (Date.now() > end) throw new Error(`Timed out waiting for ${what}`);
    await sleep(25);
  }
}

function shootFiles(names: string[]) {
  const shoot = join(dir, "shoot");
  mkdirSync(shoot);
  return names.map((name, i) => {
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
}

const numbered = (count: number) =>
  Array.from({ length: count }, (_, i) => `IMG_${String(i + 1).padStart(4, "0")}.jpg`);

/**
 * The application is killed: the page is gone (unmounted: it sends nothing more and takes no
 * answer), and the requests already on the wire reach the service, as they may after a kill.
 */
async function kill(manager: UploadManager) {
  manager.unmount();
  await wireSettled();
}

/** Every file is in storage exactly once, written once, with its own bytes. */
async function expectStoredOnce(files: { name: string; path: string }[]) {
  const objects = (await storage()).objects;
  for (const file of files) {
    const matches = objects.filter((o) =>
      file.name === "clip.mp4" ? o.key.startsWith("streams/") : o.key.endsWith(`-${file.name}`),
    );
    expect(matches, file.name).toHaveLength(1);
    expect(matches[0].sha256, file.name).toBe(sha256(readFileSync(file.path)));
    expect(matches[0].writes, file.name).toBe(1);
  }
}

async function expectRenditions(title: string, photos: number) {
  const ready = async () =>
    (await galleryNamed(title))[0].edited_files.filter((f) => f.renditions_version === 1).length >=
    photos;
  await until(ready, "renditions");
  const [gallery] = await galleryNamed(title);
  expect(gallery.edited_files.filter((f) => f.renditions_version === 1)).toHaveLength(photos);
}

beforeAll(async () => {
  live = await startLiveService();
  const serviceFetch = globalThis.fetch;
  vi.stubGlobal("fetch", (input: RequestInfo | URL, init?: RequestInit) =>
    tracked(serviceFetch(input, init)),
  );
});
afterAll(async () => {
  await live.stop();
});
beforeEach(async () => {
  await live.reset();
  dir = mkdtempSync(join(tmpdir(), "nobra-engine-"));
  slowNames = new Set();
  slowGate = Promise.resolve();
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
    const files = shootFiles([...numbered(20), "RAW_0001.dng", "clip.mp4"]);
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
    // Half-way: some files stored, and the queue written to the store at least once.
    await until(
      async () => originals((await storage()).objects).length >= 9 && persisted() > 0,
      "half the files",
    );
    await kill(first);
    const before = originals((await storage()).objects).length;
    expect(before).toBeGreaterThanOrEqual(9);
    expect(before).toBeLessThan(files.length);

    await live.control("POST", "/storage/delay", { delayMs: 0 });
    const second = new UploadManager();
    await second.mount();
    await until(() => second.getState().isComplete, "the resumed run");
    expect(second.getState().stats).toMatchObject({ total: 22, completed: 22, failed: 0 });
    await expectStoredOnce(files);
    const gallery = await galleryNamed("Delivery");
    expect(gallery).toHaveLength(1);
    expect(gallery[0].edited_files.map((f) => f.file_name).sort()).toEqual(
      files.map((f) => f.name).sort(),
    );
    expect(
      gallery[0].edited_files.find((f) => f.file_name === "RAW_0001.dng")?.proof_storage_key,
    ).toMatch(/RAW_0001\.proof\.jpg$/);
    await expectRenditions("Delivery", 21);
    second.unmount();
  }, 60_000);

  it("finishes a run killed while files were still being prepared: each stored once, reported, with renditions", async () => {
    const files = shootFiles(numbered(60));
    // The last ten take long to prepare: when the run is killed they have not reached the service.
    slowNames = new Set(files.slice(50).map((f) => f.name));
    let openGate = () => undefined as void;
    slowGate = new Promise<void>((resolve) => (openGate = resolve));
    await live.control("POST", "/storage/delay", { delayMs: 150 });

    const first = new UploadManager();
    await first.mount();
    void first.startUpload({
      filePaths: files,
      clientName: "Ana",
      bookingId: "booking-in-selection",
      eventName: "Slow",
      uploadType: "edited",
    });
    await until(
      async () => originals((await storage()).objects).length >= 20,
      "the first files to be stored",
    );
    await kill(first);
    const before = originals((await storage()).objects).length;
    expect(before).toBeLessThan(50);
    openGate();

    await live.control("POST", "/storage/delay", { delayMs: 0 });
    const second = new UploadManager();
    await second.mount();
    await until(() => second.getState().isComplete, "the resumed run");
    expect(second.getState().stats).toMatchObject({ total: 60, completed: 60, failed: 0 });
    await expectStoredOnce(files);
    const completions = live.sent.filter((r) => r.path === "/uploads/complete");
    expect(completions).toHaveLength(1);
    expect((completions[0].body as { completed_files: string[] }).completed_files).toHaveLength(60);
    const [gallery] = await galleryNamed("Slow");
    expect(gallery.edited_files.map((f) => f.file_name).sort()).toEqual(files.map((f) => f.name));
    await expectRenditions("Slow", 60);
    second.unmount();
  }, 60_000);
});
