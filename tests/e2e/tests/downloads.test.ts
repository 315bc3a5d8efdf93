// Gallery downloads through the page's downloads provider and the native download_files job:
// the service's 20 sample files into a folder with the progress card and the summary toast,
// and "Cancel" stopping a job part-way. The test build's hook hands the folder over directly
// instead of the folder panel.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchApp, type RunningApp } from "../src/app.ts";
import { INVOKE } from "../src/page.ts";
import {
  SERVICE_URL,
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";

interface Item {
  url: string;
  file_name: string;
}

const sha256 = (bytes: Uint8Array) =>
  createHash("sha256").update(bytes).digest("hex");

/** Starts a job without waiting for it; the provider reports through its card and toast. */
async function startDownload(app: RunningApp, items: Item[], folder: string) {
  await app.session.waitUntil("window.__nobraDownloads");
  await app.session.execute(
    "window.__nobraDownloads.startDownload(arguments[0], arguments[1])",
    items,
    folder,
  );
}

const toastWith = (app: RunningApp, pattern: string) =>
  app.session.waitUntil<string>(
    `[...document.querySelectorAll("[role=status], [role=alert]")]
       .map((e) => e.textContent).find((t) => /${pattern}/.test(t))`,
    30_000,
  );

describe("gallery downloads", () => {
  let service: RunningService;
  let app: RunningApp;
  let items: Item[];
  /** Each sample file's size and hash as the service sends it, by file name. */
  const expected = new Map<string, { size: number; hash: string }>();
  /** A saved file's size and hash, to compare with what the service sent. */
  const onDisk = (folder: string, name: string) => {
    const bytes = readFileSync(join(folder, name));
    return { size: bytes.length, hash: sha256(bytes) };
  };
  const folders: string[] = [];
  const newFolder = () => {
    const folder = mkdtempSync(join(tmpdir(), "nobra-downloads-"));
    folders.push(folder);
    return folder;
  };

  before(async () => {
    service = await startStudioService();
    items = (await (
      await fetch(`${SERVICE_URL}/files/gallery`)
    ).json()) as Item[];
    assert.equal(items.length, 20);
    for (const item of items) {
      const bytes = new Uint8Array(await (await fetch(item.url)).arrayBuffer());
      expected.set(item.file_name, { size: bytes.length, hash: sha256(bytes) });
    }
    app = await launchApp();
  });

  after(async () => {
    await app?.close();
    await service?.close();
    for (const folder of folders)
      rmSync(folder, { recursive: true, force: true });
  });

  it("saves the 20 files with a progress card and a summary", async () => {
    // A short pause per file, so the card is up long enough to read.
    await control("POST", "/gallery-files", { delayMs: 100 });
    const folder = newFolder();
    await startDownload(app, items, folder);
    const card = await app.session.waitUntil<string>(
      `document.querySelector('[data-testid="download-progress-card"]')?.textContent`,
    );
    assert.match(card, /Downloading \d+ of 20/);
    assert.match(await toastWith(app, "Saved 20 files"), /Saved 20 files/);
    await app.session.waitUntil(
      `!document.querySelector('[data-testid="download-progress-card"]')`,
    );
    const saved = readdirSync(folder).sort();
    assert.deepEqual(
      saved,
      items.map((item) => item.file_name),
    );
    for (const name of saved) {
      assert.deepEqual(onDisk(folder, name), expected.get(name), name);
    }
  });

  it("stops part-way on Cancel and says how many files were saved", async () => {
    await control("POST", "/gallery-files", { delayMs: 400 });
    const folder = newFolder();
    await startDownload(app, items, folder);
    await app.session.waitUntil(
      `/Downloading [1-9]\\d* of 20/.test(document.querySelector('[data-testid="download-progress-card"]')?.textContent ?? "")`,
      30_000,
    );
    await app.session.execute(
      `document.querySelector('[data-testid="download-cancel"]').click()`,
    );
    const summary = await toastWith(app, "Stopped after \\d+ files?");
    const stoppedAfter = Number(
      /Stopped after (\d+) files?/.exec(summary)?.[1],
    );
    assert.ok(stoppedAfter >= 1 && stoppedAfter < 20, summary);
    await app.session.waitUntil(
      `!document.querySelector('[data-testid="download-progress-card"]')`,
    );
    // Only whole files are left, as many as the summary says.
    const saved = readdirSync(folder);
    assert.equal(saved.length, stoppedAfter, saved.join(", "));
    for (const name of saved) {
      assert.deepEqual(onDisk(folder, name), expected.get(name), name);
    }
  });

  it("two jobs with one file name into one folder give two intact files", async () => {
    await control("POST", "/gallery-files", { delayMs: 100 });
    const folder = newFolder();
    const [first, second] = [items[0], items[1]];
    const summaries = await app.session.evaluate<unknown[]>(
      `(async () => { ${INVOKE}
         return Promise.all([
           invoke("download_files", { jobId: "same-a", destDir: args[2], items: [args[0]] }),
           invoke("download_files", { jobId: "same-b", destDir: args[2], items: [args[1]] }),
         ]); })()`,
      { url: first.url, file_name: "photo.jpg" },
      { url: second.url, file_name: "photo.jpg" },
      folder,
    );
    assert.deepEqual(summaries, [
      { saved: 1, failed: [], cancelled: false },
      { saved: 1, failed: [], cancelled: false },
    ]);
    assert.deepEqual(readdirSync(folder).sort(), [
      "photo (1).jpg",
      "photo.jpg",
    ]);
    const expected = await Promise.all(
      [first, second].map(async (item) =>
        Buffer.from(await (await fetch(item.url)).arrayBuffer()).toString(
          "hex",
        ),
      ),
    );
    const saved = ["photo.jpg", "photo (1).jpg"].map((name) =>
      readFileSync(join(folder, name)).toString("hex"),
    );
    assert.deepEqual(saved.sort(), expected.sort());
  });
});
