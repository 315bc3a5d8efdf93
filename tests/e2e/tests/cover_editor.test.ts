// The cover editor window against the local studio service: it opens on a gallery's photo, the
// focal point follows a click, and saving stores the cover, tells the other windows and closes.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { invoke, switchToWindow } from "../src/page.ts";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startService } from "../../service/src/service.ts";
import { SERVICE_PORT, control, type RunningService } from "../src/service.ts";
import { eventually, signInDirectly } from "../src/sign_in.ts";

interface EventRecord {
  _id: string;
  owner_id: string;
  title?: string;
  album_cover?: {
    storage_key: string;
    focal_x: number;
    focal_y: number;
  } | null;
  files?: { storage_key?: string; media_type?: string }[];
}

describe("cover editor window", () => {
  let service: RunningService;
  let app: RunningApp;
  let gallery: EventRecord;
  let photoKey: string;

  // A data folder gives the service its generated photos, which the image network serves.
  const dataDir = mkdtempSync(join(tmpdir(), "nobra-cover-service-"));

  before(async () => {
    service = await startService({
      port: SERVICE_PORT,
      fixture: "base",
      quiet: true,
      dataDir,
      fresh: true,
    });
    app = await launchApp({ home: makeHome() });
    await signInDirectly(app);
    const [user] = await control<{ _id: string }[]>("GET", "/data/users");
    const events = await control<EventRecord[]>("GET", "/data/events");
    gallery = events.find(
      (e) =>
        e.owner_id === user._id &&
        e.files?.some((f) => f.storage_key && f.media_type !== "video"),
    )!;
    assert.ok(gallery, "a demo gallery with a photo");
    photoKey = gallery.files!.find(
      (f) => f.storage_key && f.media_type !== "video",
    )!.storage_key!;
  });
  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(dataDir, { recursive: true, force: true });
  });

  /** Opens the editor on the gallery's photo, in the driver's hands once the photo shows. */
  async function openEditor(): Promise<void> {
    const query = new URLSearchParams({
      selectionId: gallery._id,
      storageKey: photoKey,
      eventTitle: "Summer Wedding",
      studioName: "Lumen",
      photoCount: "12",
    });
    await invoke(app.session, "window.create", {
      label: "cover-editor",
      options: {
        url: `index.html#/cover-editor?${query}`,
        title: "Set Album Cover",
        maximized: true,
      },
    });
    await switchToWindow(app.session, "cover-editor");
    await app.session.waitFor('[data-testid="cover-editor-window"]');
    // The photo comes from the service's image network and the marker shows once it has loaded.
    await app.session.waitUntil(
      `document.querySelector('[data-testid="cover-focal-target"] img')?.naturalWidth > 0`,
      20_000,
    );
    await app.session.waitFor('[data-testid="cover-focal-marker"]');
  }

  /** A press on the photo at these fractions of its width and height. */
  const pressAt = (x: number, y: number) =>
    app.session.execute(
      `const target = document.querySelector('[data-testid="cover-focal-target"]');
       const box = target.getBoundingClientRect();
       const at = { clientX: box.left + box.width * arguments[0], clientY: box.top + box.height * arguments[1], bubbles: true, pointerId: 1, buttons: 1 };
       target.dispatchEvent(new PointerEvent("pointerdown", at));`,
      x,
      y,
    );

  it("saves the focal point that a click chose and closes", async () => {
    // The main window records the events the shell delivers to it.
    await app.session.execute(
      `window.__coverSet = [];
       const deliver = window.__nobraEvent;
       window.__nobraEvent = (m) => { if (m.event === "album-cover-set") window.__coverSet.push(m.payload); deliver(m); };`,
    );
    await openEditor();
    const title = await app.session.execute<string>(
      `return document.querySelector('[data-testid="cover-preview-landscape"]').textContent`,
    );
    assert.match(title, /LUMEN/);
    assert.match(title, /Summer Wedding/);

    // A press at three quarters across and a quarter down.
    await pressAt(0.75, 0.25);
    const marker = await app.session.execute<string>(
      `const s = document.querySelector('[data-testid="cover-focal-marker"]').style; return s.left + " " + s.top;`,
    );
    const [left, top] = marker.split(" ").map((part) => parseFloat(part));
    // Pointer positions are whole pixels: within a hair of the point pressed.
    assert.ok(Math.abs(left - 75) < 1 && Math.abs(top - 25) < 1, marker);

    // Saving closes this window: the press goes out after the command has answered, so the
    // driver never reports on a window that closed under it.
    await app.session.execute(
      `const save = document.querySelector("header button:last-of-type");
       setTimeout(() => save.click(), 50);`,
    );
    const stored = await eventually(async () => {
      const events = await control<EventRecord[]>("GET", "/data/events");
      const cover = events.find((e) => e._id === gallery._id)?.album_cover;
      // The demo gallery may already have a centred cover: wait for the one just saved.
      return cover && cover.focal_x !== 0.5 ? cover : undefined;
    }, "the stored cover");
    assert.ok(stored);
    assert.equal(stored.storage_key, photoKey);
    assert.ok(
      Math.abs(stored.focal_x - 0.75) < 0.02,
      `focal_x ${stored.focal_x}`,
    );
    assert.ok(
      Math.abs(stored.focal_y - 0.25) < 0.02,
      `focal_y ${stored.focal_y}`,
    );

    await switchToWindow(app.session, "main");
    await eventually(async () => {
      const labels = (await invoke<string[]>(
        app.session,
        "window.list",
      )) as string[];
      return labels.includes("cover-editor") ? undefined : true;
    }, "the cover window to close");
    const announced = await app.session.execute<unknown[]>(
      "return window.__coverSet",
    );
    assert.deepEqual(announced, [{ selectionId: gallery._id }]);
  });

  it("closes as saved when only telling the other windows fails", async () => {
    await openEditor();
    // The shell refuses this window's announcements; every other command goes through.
    await app.session.execute(`
      const handler = window.webkit.messageHandlers.nobra;
      const post = handler.postMessage.bind(handler);
      handler.postMessage = (message) =>
        String(message?.payload ?? message).startsWith('{"cmd":"event.emit"')
          ? Promise.resolve(JSON.stringify({ ok: false, error: "no window is listening" }))
          : post(message);`);
    await pressAt(0.25, 0.75);
    await app.session.execute(
      `const save = document.querySelector("header button:last-of-type");
       setTimeout(() => save.click(), 50);`,
    );
    const stored = await eventually(async () => {
      const events = await control<EventRecord[]>("GET", "/data/events");
      const cover = events.find((e) => e._id === gallery._id)?.album_cover;
      return cover && cover.focal_x < 0.5 ? cover : undefined;
    }, "the stored cover");
    assert.ok(
      Math.abs(stored.focal_y - 0.75) < 0.02,
      `focal_y ${stored.focal_y}`,
    );
    await switchToWindow(app.session, "main");
    await eventually(async () => {
      const labels = (await invoke<string[]>(
        app.session,
        "window.list",
      )) as string[];
      return labels.includes("cover-editor") ? undefined : true;
    }, "the cover window to close");
  });
});
