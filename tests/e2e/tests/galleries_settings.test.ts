// The gallery settings pane, the music picker, the designer and the cover editor in the real
// window against the local studio service: a new PIN that cannot be switched on is never left off
// silently, an uploaded MP3 keeps its trim, a dragged photo order is saved, and a cover clicked at
// its right edge is stored and shown.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { launchApp, type RunningApp } from "../src/app.ts";
import { pressKeysHere, waitForWindow } from "../src/desktop.ts";
import { shot as screenshot } from "../src/galleries.ts";
import { invoke, switchToWindow } from "../src/page.ts";
import { clickButton, typeInto } from "../src/page_actions.ts";
import { dragBetween } from "../src/pointer.ts";
import { SERVICE_PORT, control } from "../src/service.ts";
import { apiLog, eventually, signInDirectly } from "../src/sign_in.ts";
import {
  startService,
  type RunningService,
} from "../../service/src/service.ts";

const run = promisify(execFile);
const GALLERY = "event-delivered-ceremony";
const BOOKING = "booking-delivered";

interface Booking {
  _id: string;
  gallery_settings: { requireDownloadPin: boolean; downloadPin: string | null };
}
interface Gallery {
  _id: string;
  selection_limit: number;
  music_source?: string | null;
  music_storage_key?: string | null;
  music_start_seconds?: number | null;
  edited_files: { file_name: string; storage_key: string }[];
  album_cover?: {
    storage_key: string;
    focal_x: number;
    focal_y: number;
  } | null;
}

const gallery = async () =>
  (await control<Gallery[]>("GET", "/data/events")).find(
    (e) => e._id === GALLERY,
  )!;
const pinSettings = async () =>
  (await control<Booking[]>("GET", "/data/bookings")).find(
    (b) => b._id === BOOKING,
  )!.gallery_settings;

describe("gallery settings, music, designer and cover", () => {
  let service: RunningService;
  let app: RunningApp;
  const dataDir = mkdtempSync(join(tmpdir(), "nobra-settings-service-"));
  const session = () => app.session;
  /** A screenshot once every picture is decoded and two frames have been painted. */
  const shot = async (_app: RunningApp, name: string) => {
    await session().evaluate(
      `Promise.all([...document.images].map((i) => i.decode().catch(() => undefined)))
         .then(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))))`,
    );
    await screenshot(app, name);
  };

  const toastWith = (text: string) =>
    session().waitUntil<string>(
      `[...document.querySelectorAll("[role=status], [role=alert]")]
         .map((e) => e.textContent).find((t) => t.includes(${JSON.stringify(text)}))`,
      30_000,
    );
  const switchState = (label: string) =>
    session().execute<string | null>(
      `return document.querySelector('[role=switch][aria-label="${label}"]')?.getAttribute("aria-checked")`,
    );
  const openGallery = async () => {
    await session().waitFor('[data-testid="sidebar-selections"]', 30_000);
    await session().waitUntil(
      `window.__nobraOpenGallery ||
       void document.querySelector('[data-testid="sidebar-selections"]')?.click()`,
      30_000,
    );
    await session().execute(
      "window.__nobraOpenGallery({ galleryId: arguments[0], bookingId: arguments[1], shared: false })",
      GALLERY,
      BOOKING,
    );
    await session().waitFor(
      '[data-testid="gallery-detail"] [data-testid="gallery-tile"]',
      30_000,
    );
  };
  const openDesigner = async () => {
    await session().execute(
      `[...document.querySelectorAll('[data-testid="gallery-settings"] button')].find((b) => b.textContent.trim() === "Close")?.click()`,
    );
    if (
      await session().execute<boolean>(
        `return !!document.querySelector('[data-testid="gallery-designer"]')`,
      )
    )
      return;
    await session().execute(
      `document.querySelector('[data-testid="gallery-detail"] button[aria-label="Gallery actions"], [data-testid="gallery-detail"] button[aria-label="More actions"]')?.click()`,
    );
    await clickButton(session(), "Gallery designer");
    await session().waitFor('[data-testid="gallery-designer"]');
  };

  before(async () => {
    service = await startService({
      port: SERVICE_PORT,
      fixture: "base",
      quiet: true,
      dataDir,
      fresh: true,
    });
    app = await launchApp();
    await signInDirectly(app);
    await openGallery();
  });
  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(dataDir, { recursive: true, force: true });
  });

  it("never leaves the PIN off silently when a new one cannot be switched on", async () => {
    await session().execute(
      `document.querySelector('button[aria-label="Gallery settings"]').click()`,
    );
    await session().waitFor('[data-testid="gallery-settings"]');
    await session().waitUntil(
      `document.querySelector('[data-testid="gallery-pin"]')?.textContent.includes("21")`,
    );
    assert.equal(await switchState("Require PIN"), "true");

    // The retry rescues a single refused "on".
    await control("POST", "/faults", {
      method: "PATCH",
      path: `/bookings/${BOOKING}/gallery-settings`,
      status: 500,
      skip: 1,
      times: 1,
    });
    await clickButton(
      session(),
      "Generate new PIN",
      '[data-testid="gallery-settings"]',
    );
    await toastWith("New gallery PIN generated");
    const renewed = await pinSettings();
    assert.equal(renewed.requireDownloadPin, true);
    await session().waitUntil(
      `document.querySelector('[data-testid="gallery-pin"]')?.textContent === ${JSON.stringify(renewed.downloadPin)}`,
    );

    // Refused twice: the pane shows the truth, the PIN is off, and says so in plain words.
    await control("DELETE", "/faults");
    await control("POST", "/faults", {
      method: "PATCH",
      path: `/bookings/${BOOKING}/gallery-settings`,
      status: 500,
      skip: 1,
      times: 2,
    });
    await clickButton(
      session(),
      "Generate new PIN",
      '[data-testid="gallery-settings"]',
    );
    await session().waitUntil(
      `document.querySelector('[data-testid="gallery-settings"]').textContent.includes("The gallery PIN is off")`,
    );
    assert.equal(await switchState("Require PIN"), "false");
    assert.equal((await pinSettings()).requireDownloadPin, false);
    await shot(app, "gallery-settings-pin-left-off");
    await control("DELETE", "/faults");

    // Switching it on again protects the gallery.
    await session().execute(
      `document.querySelector('[role=switch][aria-label="Require PIN"]').click()`,
    );
    await eventually(
      async () => ((await pinSettings()).requireDownloadPin ? true : undefined),
      "PIN on",
    );
  });

  it("keeps only digits of the selection limit and saves it on Enter", async () => {
    await session().execute(
      `document.querySelector('input[aria-label="Selection limit"]').focus()`,
    );
    await typeInto(session(), 'input[aria-label="Selection limit"]', "12a5");
    assert.equal(
      await session().execute<string>(
        `return document.querySelector('input[aria-label="Selection limit"]').value`,
      ),
      "125",
    );
    await session().execute(
      `document.querySelector('input[aria-label="Selection limit"]').dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }))`,
    );
    await eventually(
      async () =>
        (await gallery()).selection_limit === 125 ? true : undefined,
      "limit 125",
    );
    await session().waitUntil(
      `document.querySelector('[data-testid="photobook-picks"]')?.textContent.includes("2 photos picked")`,
    );
    await shot(app, "gallery-settings-pane");
    await clickButton(session(), "Close", '[data-testid="gallery-settings"]');
  });

  it("uploads an MP3 trimmed to start at 5 s", async () => {
    const mp3 = join(dataDir, "first-dance-song.mp3");
    await run("ffmpeg", [
      "-v",
      "error",
      "-y",
      "-f",
      "lavfi",
      "-i",
      "sine=f=440:d=12",
      "-c:a",
      "libmp3lame",
      mp3,
    ]);

    await openDesigner();
    await shot(app, "gallery-designer");
    await clickButton(session(), "+ Add music");
    await session().waitFor('[data-testid="music-picker"]');

    // A search of one letter sends nothing; two letters find the catalogue's tracks.
    const searches = async () =>
      (await apiLog()).filter((e) => e.path.includes("/music/search")).length;
    await typeInto(session(), 'input[aria-label="Search music"]', "w");
    // Twice the typing pause: long enough for a search to have gone out.
    await new Promise((r) => setTimeout(r, 900));
    assert.equal(await searches(), 0);
    assert.equal(
      await session().execute<number>(
        `return document.querySelectorAll('[data-testid="music-row"]').length`,
      ),
      0,
    );
    await typeInto(session(), 'input[aria-label="Search music"]', "wa");
    await session().waitUntil(
      `[...document.querySelectorAll('[data-testid="music-row"]')].some((r) => r.textContent.includes("Slow Waltz"))`,
    );
    assert.equal(await searches(), 1);
    await shot(app, "music-picker-search");

    await session().execute(
      `[...document.querySelectorAll('[data-testid="music-picker"] [role=tab], [data-testid="music-picker"] button')].find((b) => b.textContent.trim() === "Upload").click()`,
    );
    await clickButton(session(), "Choose an audio file");
    // The panel opens on recent files, where a typed path goes nowhere: home first. GTK settles
    // each step in its own time, so a path the panel did not take is typed again.
    const panel = await waitForWindow("Open File");
    await run("xdotool", ["windowfocus", "--sync", panel]);
    await pressKeysHere("alt+Home");
    const stillOpening = () =>
      session().execute<boolean>(
        `return document.querySelector('[data-testid="music-picker"]')?.textContent.includes("Opening…") ?? false`,
      );
    for (let attempt = 0; attempt < 4 && (await stillOpening()); attempt++) {
      await run("xdotool", ["windowfocus", "--sync", panel]).catch(
        () => undefined,
      );
      await pressKeysHere("ctrl+l");
      await pressKeysHere("ctrl+a BackSpace");
      await run("xdotool", ["type", "--delay", "20", mp3]);
      await pressKeysHere("Return");
      const deadline = Date.now() + 5000;
      while ((await stillOpening()) && Date.now() < deadline)
        await new Promise((r) => setTimeout(r, 200));
    }

    await session().waitFor(
      '[data-testid="music-trimmer"] input[aria-label="Start"]',
      30_000,
    );
    const source = await session().execute<string>(
      `return document.querySelector('[data-testid="music-trimmer"] audio').src`,
    );
    assert.match(source, /^blob:/);
    await session().execute(
      `const input = document.querySelector('[data-testid="music-trimmer"] input[aria-label="Start"]');
       const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
       set.call(input, "5");
       input.dispatchEvent(new Event("input", { bubbles: true }));`,
    );
    await session().waitUntil(
      `document.querySelector('[data-testid="music-trim-times"]').textContent.startsWith("0:05")`,
    );
    await shot(app, "music-trimmer");
    await clickButton(session(), "Add music", '[data-testid="music-picker"]');
    await toastWith("Music added to gallery");

    const saved = await gallery();
    assert.equal(saved.music_source, "upload");
    assert.equal(saved.music_start_seconds, 5);
    const stored = await control<{ objects: { key: string; size: number }[] }>(
      "GET",
      "/storage",
    );
    assert.ok(
      stored.objects.some(
        (o) => o.key === saved.music_storage_key && o.size > 1000,
      ),
      "the uploaded track is in storage",
    );
    await session().waitFor('[data-testid="design-music"]');
    // The stored upload plays in the designer.
    await clickButton(session(), "Play music", '[data-testid="design-music"]');
    await session().waitUntil(
      `document.querySelector('[aria-label="Design controls"] audio')?.currentTime > 0`,
      20_000,
    );
    await session().execute(
      `document.querySelector('[aria-label="Design controls"] audio').pause()`,
    );
    // The preview's Blob address is let go once the picker closes.
    assert.equal(
      await session().evaluate<boolean>(
        `fetch(${JSON.stringify(source)}).then(() => false, () => true)`,
      ),
      true,
    );
  });

  it("saves a photo order dragged in the designer", async () => {
    await openDesigner();
    const before = (await gallery()).edited_files.map((f) => f.file_name);
    const rects = await session().execute<Record<string, [number, number]>>(
      `const out = {};
       const tiles = [...document.querySelectorAll('[data-testid="design-photo"]')];
       tiles[0].scrollIntoView({ block: "center" });
       for (const tile of tiles) {
         const r = tile.getBoundingClientRect();
         out[tile.dataset.fileName] = [r.left + r.width / 2, r.top + r.height / 2];
       }
       return out;`,
    );
    const [first, second] = before;
    await dragBetween(session(), rects[second], rects[first]);
    const expected = [second, first, ...before.slice(2)];
    await eventually(
      async () =>
        JSON.stringify(
          (await gallery()).edited_files.map((f) => f.file_name),
        ) === JSON.stringify(expected)
          ? true
          : undefined,
      "the new order saved",
    );
    assert.deepEqual(
      await session().execute<string[]>(
        `return [...document.querySelectorAll('[data-testid="design-photo"]')].map((t) => t.dataset.fileName)`,
      ),
      expected,
    );
    await shot(app, "gallery-designer-reordered");
    await clickButton(session(), "Back to settings");
  });

  it("saves the cover clicked at its right edge and shows it in the main window", async () => {
    const target = (await gallery()).edited_files.find(
      (f) => f.file_name === "IMG_4002_edit.jpg",
    )!;
    await session().execute(
      `[...document.querySelectorAll('[role=tab], button')].find((b) => b.textContent.trim() === "Edited")?.click()`,
    );
    await session().waitFor(
      '[data-testid="gallery-tile"][data-file-name="IMG_4002_edit.jpg"]',
    );
    await session().execute(
      `const tile = document.querySelector('[data-testid="gallery-tile"][data-file-name="IMG_4002_edit.jpg"]');
       const r = tile.getBoundingClientRect();
       tile.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, clientX: r.left + 10, clientY: r.top + 10 }));`,
    );
    await clickButton(session(), "Set as album cover");
    await switchToWindow(session(), "cover-editor", 20_000);
    await session().waitUntil(
      `document.querySelector('[data-testid="cover-focal-target"] img')?.naturalWidth > 0`,
      20_000,
    );
    await session().execute(`
      const target = document.querySelector('[data-testid="cover-focal-target"]');
      const box = target.getBoundingClientRect();
      // Pressed on the last column of pixels and pulled past the edge: the point stops at 1.
      const at = (x) => ({ clientX: x, clientY: box.top + box.height / 2, bubbles: true, pointerId: 1, buttons: 1 });
      target.dispatchEvent(new PointerEvent("pointerdown", at(box.right - 1)));
      target.dispatchEvent(new PointerEvent("pointermove", at(box.right + 40)));
      target.dispatchEvent(new PointerEvent("pointerup", { ...at(box.right + 40), buttons: 0 }));
    `);
    await shot(app, "cover-editor-right-edge");
    await clickButton(session(), "Save");
    const cover = await eventually(async () => {
      const c = (await gallery()).album_cover;
      return c && c.storage_key === target.storage_key ? c : undefined;
    }, "the stored cover");
    assert.equal(cover.focal_x, 1);

    // The cover window may vanish while the handles are walked: walk them again.
    await eventually(
      () =>
        switchToWindow(session(), "main").then(
          () => true,
          () => undefined,
        ),
      "the main window",
    );
    await eventually(async () => {
      const labels = (await invoke<string[]>(
        session(),
        "window.list",
      )) as string[];
      return labels.includes("cover-editor") ? undefined : true;
    }, "the cover window to close");
    await session().waitUntil(
      `[...document.querySelector('[data-testid="gallery-tile"][data-file-name="IMG_4002_edit.jpg"]')?.querySelectorAll("span") ?? []].some((s) => s.textContent === "Cover")`,
      20_000,
    );
    await shot(app, "gallery-detail-new-cover");
  });
});
