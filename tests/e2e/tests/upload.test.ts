// Uploads from the real application to the local studio service's storage: the native upload
// commands byte for byte, and the page's upload engine with a kill half-way and a resume.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, statSync, writeFileSync } from "node:fs";
import { basename, join } from "node:path";
import { randomBytes } from "node:crypto";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { invoke } from "../src/page.ts";
import { SERVICE_PORT } from "../src/service.ts";
import { makeJpegs, makeVideo, writeSyntheticDng } from "../src/media.ts";
import { reload } from "../src/sign_in.ts";
import {
  startService,
  type RunningService,
} from "../../service/src/service.ts";
import {
  api as serviceApi,
  control as serviceControl,
} from "../../service/test/helpers.ts";

const control = <T>(
  service: RunningService,
  method: string,
  path: string,
  body?: unknown,
) => serviceControl(service, method, path, body) as Promise<T>;

const sha256 = (bytes: Uint8Array) =>
  createHash("sha256").update(bytes).digest("hex");
const fileSha = (path: string) => sha256(readFileSync(path));
const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

interface StoredObject {
  key: string;
  size: number;
  sha256: string;
  writes: number;
}

/**
 * The service on the test build's fixed port; on a shared machine another suite may hold the
 * port for a while, so a busy port is tried again for up to a minute.
 */
async function startServiceOnPort(port: number): Promise<RunningService> {
  for (let attempt = 0; ; attempt++) {
    try {
      return await startService({ port, quiet: true });
    } catch (error) {
      const busy = (error as NodeJS.ErrnoException).code === "EADDRINUSE";
      if (!busy || attempt >= 60) throw error;
      await sleep(1000);
    }
  }
}

/** An API request of the test itself; a failure fails the test with the service's answer. */
async function post<T>(
  service: RunningService,
  token: string,
  path: string,
  body: unknown,
): Promise<T> {
  const answer = await serviceApi(service, "POST", path, { token, body });
  if (answer.status >= 300) {
    throw new Error(`${path}: ${answer.status} ${JSON.stringify(answer.body)}`);
  }
  return answer.body as T;
}

/** A command's answer; a rejection fails the test with its message. */
async function command<T>(
  app: RunningApp,
  cmd: string,
  args: Record<string, unknown>,
): Promise<T> {
  const answer = await invoke<T>(app.session, cmd, args);
  if (answer && typeof answer === "object" && "rejected" in answer) {
    throw new Error(`${cmd}: ${String(answer.rejected)}`);
  }
  return answer as T;
}

const objects = async (service: RunningService) =>
  (await control<{ objects: StoredObject[] }>(service, "GET", "/storage"))
    .objects;

/** The storage key's own file name (keys end in "<id>-<safe name>"). */
const keyName = (key: string) =>
  key
    .split("/")
    .pop()!
    .replace(/^f-[0-9a-f]{8}-/, "");

describe("native upload commands against the studio service", () => {
  let app: RunningApp;
  let service: RunningService;
  let token: string;
  let folder: string;

  before(async () => {
    service = await startService({ port: 0, quiet: true });
    token = (await control<{ token: string }>(service, "POST", "/sessions", {}))
      .token;
    app = await launchApp();
    folder = join(app.home, "media");
    mkdirSync(folder);
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("puts whole files, parts and videos into storage byte for byte", async () => {
    const [jpeg] = makeJpegs(folder, 1);
    const raw = join(folder, "RAW_0001.dng");
    writeSyntheticDng(raw);
    const big = join(folder, "BIG_0001.tif");
    writeFileSync(big, randomBytes(20 * 1024 * 1024 + 123));
    const clip = join(folder, "clip.mp4");
    makeVideo(clip);
    const context = {
      booking_id: "booking-in-selection",
      event_name: "Commands",
      upload_type: "edited",
    };

    const presign = await post<{
      upload_id: string;
      event_id: string;
      files: { name: string; presigned_url: string; storage_key: string }[];
    }>(service, token, "/uploads/presign", {
      ...context,
      files: [jpeg, raw].map((path) => ({
        name: basename(path),
        size: statSync(path).size,
        mime_type: path.endsWith(".dng") ? "image/x-adobe-dng" : "image/jpeg",
      })),
    });
    for (const [index, path] of [jpeg, raw].entries()) {
      const result = await command<{ success: boolean; error: string | null }>(
        app,
        "upload_file",
        {
          url: presign.files[index].presigned_url,
          filePath: path,
          fileId: `f${index}`,
          contentType: "image/jpeg",
        },
      );
      assert.deepEqual(result, {
        file_id: `f${index}`,
        success: true,
        error: null,
      });
    }

    const session = await post<{
      upload_id: string;
      storage_key: string;
      part_size: number;
    }>(service, token, "/uploads/multipart/initiate", {
      event_id: presign.event_id,
      upload_type: "edited",
      file: {
        name: "BIG_0001.tif",
        size: statSync(big).size,
        mime_type: "image/tiff",
      },
    });
    const size = statSync(big).size;
    const parts: { part_number: number; etag: string }[] = [];
    for (
      let n = 1, offset = 0;
      offset < size;
      n++, offset += session.part_size
    ) {
      const { presigned_url } = await post<{ presigned_url: string }>(
        service,
        token,
        "/uploads/multipart/part-url",
        {
          upload_id: session.upload_id,
          part_number: n,
          storage_key: session.storage_key,
        },
      );
      const part = await command<{ success: boolean; etag: string }>(
        app,
        "upload_file_part",
        {
          url: presigned_url,
          filePath: big,
          fileId: "big",
          offset,
          length: Math.min(session.part_size, size - offset),
          contentType: "image/tiff",
        },
      );
      assert.equal(part.success, true);
      parts.push({ part_number: n, etag: part.etag });
    }
    assert.equal(parts.length, 2);
    await post(service, token, "/uploads/multipart/complete", {
      upload_id: session.upload_id,
      storage_key: session.storage_key,
      parts,
    });

    const uids: string[] = [];
    for (const videoCommand of ["upload_video_simple", "upload_video_tus"]) {
      const video = await post<{ upload_url: string; stream_uid: string }>(
        service,
        token,
        "/uploads/video/direct-upload",
        {
          event_id: presign.event_id,
          upload_type: "edited",
          file: {
            name: "clip.mp4",
            size: statSync(clip).size,
            mime_type: "video/mp4",
          },
        },
      );
      const result = await command<{ success: boolean; error: string | null }>(
        app,
        videoCommand,
        {
          url: video.upload_url,
          filePath: clip,
          fileId: video.stream_uid,
          contentType: "video/mp4",
        },
      );
      assert.equal(result.success, true, `${videoCommand}: ${result.error}`);
      uids.push(video.stream_uid);
    }

    const stored = new Map((await objects(service)).map((o) => [o.key, o]));
    assert.equal(
      stored.get(presign.files[0].storage_key)?.sha256,
      fileSha(jpeg),
    );
    assert.equal(
      stored.get(presign.files[1].storage_key)?.sha256,
      fileSha(raw),
    );
    assert.equal(stored.get(session.storage_key)?.sha256, fileSha(big));
    for (const uid of uids) {
      assert.equal(stored.get(`streams/${uid}`)?.sha256, fileSha(clip));
    }
  });

  it("reports an expired address as the storage words it", async () => {
    const path = join(folder, "late.jpg");
    writeFileSync(path, "late");
    const presign = await post<{ files: { presigned_url: string }[] }>(
      service,
      token,
      "/uploads/presign",
      {
        booking_id: "booking-in-selection",
        event_name: "Late",
        upload_type: "edited",
        files: [{ name: "late.jpg", size: 4, mime_type: "image/jpeg" }],
      },
    );
    await control(service, "POST", "/clock", { advanceMs: 2 * 3600_000 });
    const result = await command<{ success: boolean; error: string }>(
      app,
      "upload_file",
      {
        url: presign.files[0].presigned_url,
        filePath: path,
        fileId: "late",
        contentType: "image/jpeg",
      },
    );
    assert.equal(result.success, false);
    assert.match(result.error, /^HTTP 403\b.*Request has expired/);
    await control(service, "POST", "/clock", { offsetMs: 0 });
  });
});

describe("the upload engine in the application", () => {
  const PORT = SERVICE_PORT;
  let service: RunningService;
  let home: string;
  let app: RunningApp | undefined;
  let addOnsMissing = "";

  before(async () => {
    service = await startServiceOnPort(PORT);
    home = makeHome();
    app = await launchApp({ home });
    const probe = await invoke(app.session, "secrets.get", { key: "probe" });
    const store = await invoke(app.session, "store.get", {
      file: "nobra-data.json",
      key: "probe",
    });
    for (const answer of [probe, store]) {
      if (answer && typeof answer === "object" && "rejected" in answer) {
        addOnsMissing = String((answer as { rejected: unknown }).rejected);
      }
    }
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("uploads 32 files, is killed half-way, resumes and stores each file once", async (t) => {
    if (addOnsMissing) {
      t.skip(`needs the store and secrets add-ons (${addOnsMissing})`);
      return;
    }
    const folder = join(home, "shoot");
    mkdirSync(folder);
    const jpegs = makeJpegs(folder, 30);
    const raw = join(folder, "RAW_0001.dng");
    writeSyntheticDng(raw);
    const clip = join(folder, "clip.mp4");
    makeVideo(clip);
    const sources = [...jpegs, raw, clip];

    const tokens = await control<{ token: string; refresh_token: string }>(
      service,
      "POST",
      "/sessions",
      { accessTokenTtlSeconds: 3600 },
    );
    await invoke(app!.session, "secrets.set", {
      key: "auth_tokens",
      value: JSON.stringify({
        token: tokens.token,
        refreshToken: tokens.refresh_token,
      }),
    });
    // The upload manager runs for a signed-in user: start the page again with the session.
    await reload(app!);
    await app!.session.waitUntil("!!window.__nobraUploads", 20_000);
    // Slow storage, so the run can be stopped half-way.
    await control(service, "POST", "/storage/delay", { delayMs: 600 });
    await app!.session.evaluate(
      `(async () => {
        const reply = await window.webkit.messageHandlers.nobra.postMessage(
          JSON.stringify({ cmd: "collect_upload_paths", args: { paths: [args[0]] } }));
        const files = (typeof reply === "string" ? JSON.parse(reply) : reply).value;
        void window.__nobraUploads.startUpload({
          filePaths: files,
          clientName: "Ana",
          bookingId: "booking-in-selection",
          bookingName: "Wedding",
          eventName: "Delivery",
          uploadType: "edited",
          watermarkEnabled: false,
          showNobraLogo: false,
        });
      })()`,
      folder,
    );

    const originals = (list: StoredObject[]) =>
      list.filter((o) => o.key.includes("/events/") && !o.key.includes(".r-"));
    const deadline = Date.now() + 60_000;
    while (
      originals(await objects(service)).length < 14 &&
      Date.now() < deadline
    ) {
      await sleep(100);
    }
    const before = originals(await objects(service)).length;
    assert.ok(before >= 14 && before < 32, `stored ${before} before the kill`);
    const pid = app!.appPid();
    assert.ok(pid, "the application's process");
    process.kill(pid!, "SIGKILL");
    await app!.close();
    app = undefined;

    await control(service, "POST", "/storage/delay", { delayMs: 0 });
    app = await launchApp({ home });
    await app.session.waitUntil(
      "window.__nobraUploads?.isComplete === true",
      120_000,
    );
    const state = await app.session.execute<{
      stats: { total: number; completed: number; failed: number };
    }>("return window.__nobraUploads");
    assert.deepEqual(
      [state.stats.total, state.stats.completed, state.stats.failed],
      [32, 32, 0],
    );

    // Every source reached storage byte for byte, each written once.
    const stored = await objects(service);
    for (const path of sources) {
      const name = basename(path);
      const matches = stored.filter((o) =>
        name === "clip.mp4"
          ? o.key.startsWith("streams/")
          : keyName(o.key) === name,
      );
      assert.equal(matches.length, 1, `${name} stored once`);
      assert.equal(matches[0].sha256, fileSha(path), `${name} byte-identical`);
      assert.equal(matches[0].writes, 1, `${name} written once`);
    }
    assert.ok(stored.some((o) => keyName(o.key) === "RAW_0001.proof.jpg"));

    // The gallery lists each file once; the photos get their renditions.
    const events = await control<Record<string, unknown>[]>(
      service,
      "GET",
      "/data/events",
    );
    const gallery = events.find((e) => e.title === "Delivery")!;
    const listed = gallery.edited_files as {
      file_name: string;
      renditions_version?: number;
      proof_storage_key?: string;
    }[];
    assert.deepEqual(
      listed.map((f) => f.file_name).sort(),
      sources.map((p) => basename(p)).sort(),
    );
    const renditionDeadline = Date.now() + 60_000;
    const photosDone = async () => {
      const now = await control<Record<string, unknown>[]>(
        service,
        "GET",
        "/data/events",
      );
      const files = now.find((e) => e.title === "Delivery")!
        .edited_files as typeof listed;
      return files.filter(
        (f) => f.file_name !== "clip.mp4" && f.renditions_version === 1,
      ).length;
    };
    let done = 0;
    while ((done = await photosDone()) < 31 && Date.now() < renditionDeadline) {
      await sleep(250);
    }
    assert.equal(done, 31, "renditions of every photo");
    assert.ok(
      listed.find((f) => f.file_name === "RAW_0001.dng")?.proof_storage_key,
    );
  });
});
