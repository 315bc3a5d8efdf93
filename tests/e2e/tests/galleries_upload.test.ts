// Adding photos to an open gallery as a user does, in the real window against the local studio
// service: files dragged from the desktop go through "Where should these go?" and the
// confirmation to the upload engine; the panel and the pill follow the run to "Upload complete",
// storage holds every file, and the share link reaches the clipboard.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { dragIntoWindow } from "../src/drag.ts";
import { openGalleries, shot } from "../src/galleries.ts";
import { makeJpegs } from "../src/media.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";

const TARGET = {
  eventId: "event-selection-portraits",
  eventName: "Portraits",
  bookingId: "booking-in-selection",
  bookingName: "Maria — Portraits",
  clientId: "client-maria",
  clientName: "Maria Santos",
  studioName: "North Light Studio",
};

interface StoredObject {
  key: string;
  size: number;
  writes: number;
}

/** The text the desktop's clipboard holds, read as another program would. */
function clipboardText(): string {
  return execFileSync(
    "/usr/bin/python3",
    [
      "-c",
      `import gi; gi.require_version("Gtk", "3.0")
from gi.repository import Gtk, Gdk
print(Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).wait_for_text() or "", end="")`,
    ],
    { encoding: "utf8", timeout: 15_000 },
  );
}

const clickButton = (app: RunningApp, text: string) =>
  app.session.execute(
    `const target = [...document.querySelectorAll("button, [role=radio]")]
       .find((b) => b.textContent.trim().startsWith(arguments[0]) || b.getAttribute("aria-label") === arguments[0]);
     if (!target) throw new Error("no button " + arguments[0]);
     target.click();`,
    text,
  );

const bodyHas = (app: RunningApp, text: string, timeoutMs = 15_000) =>
  app.session.waitUntil(
    `document.body.textContent.includes(${JSON.stringify(text)})`,
    timeoutMs,
  );

/** The service and the window, with the target gallery open. */
async function openTargetGallery(home: string) {
  const service = await startStudioService();
  const app = await launchApp({ home });
  await openGalleries(app);
  await app.session.waitUntil("!!window.__nobraOpenGallery", 20_000);
  await app.session.execute(
    "window.__nobraOpenGallery({ galleryId: arguments[0], bookingId: arguments[1], shared: false })",
    TARGET.eventId,
    TARGET.bookingId,
  );
  await app.session.waitFor('[data-testid="gallery-detail"]', 20_000);
  return { service, app };
}

/** Drops the paths on the window and goes through the dialogs as a review upload. */
async function uploadForReview(app: RunningApp, paths: string[]) {
  await dragIntoWindow(app, paths);
  await bodyHas(app, "Where should these go?");
  await clickButton(app, "Review");
  await clickButton(app, "Continue");
  await bodyHas(app, "Confirm Upload");
  await clickButton(app, "Upload");
}

/** The objects storage holds for the target gallery, renditions left out. */
async function storedOriginals() {
  return (
    await control<{ objects: StoredObject[] }>("GET", "/storage")
  ).objects.filter(
    (o) =>
      o.key.includes(`/events/${TARGET.eventId}/`) && !o.key.includes(".r-"),
  );
}

describe("uploading photos into a gallery", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;

  before(async () => {
    ({ service, app } = await openTargetGallery(home));
  });

  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("tells the user when a dropped folder holds no photo or video", async () => {
    const folder = join(home, "notes");
    mkdirSync(folder);
    writeFileSync(join(folder, "notes.txt"), "not a photo");
    await dragIntoWindow(app, [folder]);
    await bodyHas(app, "No supported photos or videos found");
    assert.equal(
      await app.session.execute<boolean>(
        `return document.body.textContent.includes("Where should these go?")`,
      ),
      false,
    );
  });

  it("uploads 30 photos dragged from the desktop through the dialogs to Upload complete", async () => {
    const folder = join(home, "shoot");
    mkdirSync(folder);
    const photos = makeJpegs(folder, 30, "1600x1067");
    // Slow storage, so the run can be watched in the panel and the pill.
    await control("POST", "/storage/delay", { delayMs: 1_500 });

    await dragIntoWindow(app, photos);
    await bodyHas(app, "Where should these go?");
    await clickButton(app, "Review");
    await shot(app, "upload-type-dialog");
    await clickButton(app, "Continue");
    await bodyHas(app, "Confirm Upload");
    const question = await app.session.execute<string>(
      `return [...document.querySelectorAll("p")].find((p) => p.textContent.startsWith("Upload ")).textContent`,
    );
    assert.match(question, /^Upload 30 files totalling \d+\.\d (KB|MB)\?$/);
    await shot(app, "upload-confirm-dialog");

    // Every percentage the panel and the pill show, in order.
    await app.session.execute(
      `window.__percents = [];
       const read = () => {
         const panel = document.querySelector('[data-testid="upload-percent"]');
         const pill = document.querySelector('[data-testid="pill-subtitle"]');
         const text = panel?.textContent ?? /· (\\d+)%/.exec(pill?.textContent ?? "")?.[1];
         const value = text === undefined ? NaN : parseInt(text, 10);
         if (!Number.isNaN(value) && window.__percents.at(-1) !== value) window.__percents.push(value);
       };
       new MutationObserver(read).observe(document.body, { subtree: true, childList: true, characterData: true });`,
    );
    await clickButton(app, "Upload");
    await app.session.waitUntil(
      `document.querySelector('[data-testid="upload-percent"]') && window.__percents.some((p) => p > 0)`,
      60_000,
    );
    await shot(app, "upload-panel");
    await clickButton(app, "Hide");
    await app.session.waitFor('[data-testid="upload-pill"]');
    await app.session.waitUntil(
      `/\\d+\\/30 · \\d+% · Review/.test(document.querySelector('[data-testid="pill-subtitle"]')?.textContent ?? "")`,
      // The subtitle names the type once every photo is prepared; a loaded machine takes a while.
      60_000,
    );
    await shot(app, "upload-pill");
    // Expanded again, on the run or on its summary.
    await app.session.execute(
      `document.querySelector('[data-testid="upload-pill"] button').click()`,
    );
    await control("POST", "/storage/delay", { delayMs: 0 });
    await app.session.waitFor('[data-testid="upload-complete"]', 180_000);
    await shot(app, "upload-complete");

    const percents = await app.session.execute<number[]>(
      "return window.__percents",
    );
    for (let i = 1; i < percents.length; i++) {
      assert.ok(
        percents[i] >= percents[i - 1],
        `the percentage went back: ${percents.join(" ")}`,
      );
    }
    assert.equal(percents.at(-1), 100, percents.join(" "));
    await bodyHas(app, "Upload complete");
    await bodyHas(app, "30 photos");

    const stored = (
      await control<{ objects: StoredObject[] }>("GET", "/storage")
    ).objects.filter(
      (o) =>
        o.key.includes(`/events/${TARGET.eventId}/`) && !o.key.includes(".r-"),
    );
    assert.equal(stored.length, 30, stored.map((o) => o.key).join("\n"));

    const url = await app.session.execute<string>(
      `return document.querySelector('[aria-label="Copy gallery link"]').textContent`,
    );
    await clickButton(app, "Copy gallery link");
    await bodyHas(app, "Copied");
    assert.ok(
      clipboardText().includes(url.replace(/Cop(y|ied)$/, "")),
      clipboardText(),
    );
  });

  it("shows the finished run in the open gallery, its column and the summary alike", async () => {
    // The panel of the run before is cleared; the next files go to an empty collection.
    await clickButton(app, "Upload more to this gallery");
    await app.session.waitUntil(
      `!document.querySelector('[data-testid="upload-complete"]')`,
    );
    const fresh = "event-e2e-henna";
    await control("POST", "/seed", {
      collections: {
        events: [
          {
            _id: fresh,
            booking_id: TARGET.bookingId,
            owner_id: "user-ana",
            title: "Henna night",
            selection_status: "new",
            sortOrder: 9,
            files: [],
            edited_files: [],
            extra_files: [],
          },
        ],
      },
    });
    await app.session.execute(
      "window.__nobraOpenGallery({ galleryId: arguments[0], bookingId: arguments[1], shared: false })",
      fresh,
      TARGET.bookingId,
    );
    await bodyHas(app, "No photos yet");
    const columnRow = `[...document.querySelectorAll('nav [role="button"]')].find((r) => r.textContent.includes("Henna night"))?.textContent`;
    assert.match(await app.session.waitUntil<string>(columnRow), /0 photos/);

    const folder = join(home, "henna");
    mkdirSync(folder);
    await dragIntoWindow(app, makeJpegs(folder, 4, "1600x1067"));
    await bodyHas(app, "Where should these go?");
    await clickButton(app, "Review");
    await clickButton(app, "Continue");
    await bodyHas(app, "Confirm Upload");
    const question = await app.session.execute<string>(
      `return [...document.querySelectorAll("p")].find((p) => p.textContent.startsWith("Upload ")).textContent`,
    );
    const confirmed = /totalling (\d+\.\d (?:KB|MB))\?$/.exec(question)?.[1];
    assert.ok(confirmed, question);
    await clickButton(app, "Upload");
    await app.session.waitFor('[data-testid="upload-complete"]', 180_000);

    // With the summary still up, the gallery behind it and its column show the four photos.
    await app.session.waitUntil(
      `document.querySelectorAll('[data-testid="gallery-tile"]').length === 4`,
      30_000,
    );
    await app.session.waitUntil(`/4 photos/.test(${columnRow})`, 30_000);
    assert.equal(
      await app.session.execute<boolean>(
        `return document.body.textContent.includes("No photos yet")`,
      ),
      false,
    );
    const meta = await app.session.execute<string>(
      `return document.querySelector('[data-testid="upload-complete"] h2 ~ p:last-of-type').textContent`,
    );
    assert.equal(
      meta.split(" · ").slice(-2).join(" · "),
      `4 photos · ${confirmed}`,
    );
    await shot(app, "upload-complete-in-gallery");
  });
});

describe("uploading two card folders whose photos share names", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;

  before(async () => {
    ({ service, app } = await openTargetGallery(home));
  });

  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("stores every photo of both folders, the second folder's under numbered names", async () => {
    const folders = ["day1", "day2"].map((day) => join(home, day));
    for (const folder of folders) {
      mkdirSync(folder);
      makeJpegs(folder, 15, "640x427");
    }
    await uploadForReview(app, folders);
    await app.session.waitFor('[data-testid="upload-complete"]', 180_000);
    await bodyHas(app, "30 photos");
    const renamed = await app.session.execute<string[]>(
      `return [...document.querySelectorAll('[data-testid="renamed-files"] li')].map((li) => li.textContent)`,
    );
    assert.equal(renamed.length, 15, renamed.join("\n"));
    assert.equal(renamed[0], "day2/IMG_0001.jpg → IMG_0001 (1).jpg");
    await shot(app, "upload-complete-renamed");

    // Thirty objects, each written once: no photo was sent over another.
    const stored = await storedOriginals();
    assert.equal(stored.length, 30, stored.map((o) => o.key).join("\n"));
    assert.deepEqual(
      stored.filter((o) => o.writes !== 1).map((o) => o.key),
      [],
    );
    // And the gallery lists all thirty, each under its own name and key.
    const events = await control<
      { _id: string; files?: { file_name: string; storage_key: string }[] }[]
    >("GET", "/data/events");
    const files = events.find((e) => e._id === TARGET.eventId)?.files ?? [];
    const uploaded = files.filter((f) => f.storage_key.includes("/f-"));
    assert.equal(
      uploaded.length,
      30,
      uploaded.map((f) => f.file_name).join("\n"),
    );
    assert.equal(new Set(uploaded.map((f) => f.file_name)).size, 30);
    assert.equal(new Set(uploaded.map((f) => f.storage_key)).size, 30);
    assert.ok(uploaded.some((f) => f.file_name === "IMG_0015 (1).jpg"));
  });
});
