// The cover editor window against the local studio service: it opens on a gallery's photo, the
// focal point follows a click, and saving stores the cover, tells the other windows and closes.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { invoke, switchToWindow } from "../src/page.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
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

  before(async () => {
    service = await startStudioService();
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
  });

  it("saves the focal point that a click chose and closes", async () => {
    // The main window records the events the shell delivers to it.
    await app.session.execute(
      `window.__coverSet = [];
       const deliver = window.__nobraEvent;
       window.__nobraEvent = (m) => { if (m.event === "album-cover-set") window.__coverSet.push(m.payload); deliver(m); };`,
    );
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
    const title = await app.session.execute<string>(
      `return document.querySelector('[data-testid="cover-preview-landscape"]').textContent`,
    );
    assert.match(title, /LUMEN/);
    assert.match(title, /Summer Wedding/);

    // A press at three quarters across and a quarter down.
    await app.session.execute(`
      const target = document.querySelector('[data-testid="cover-focal-target"]');
      const box = target.getBoundingClientRect();
      const at = { clientX: box.left + box.width * 0.75, clientY: box.top + box.height * 0.25, bubbles: true, pointerId: 1, buttons: 1 };
      target.dispatchEvent(new PointerEvent("pointerdown", at));
    `);
    const marker = await app.session.execute<string>(
      `const s = document.querySelector('[data-testid="cover-focal-marker"]').style; return s.left + " " + s.top;`,
    );
    assert.match(marker, /^75(\.\d+)?% 25(\.\d+)?%$/);

    await (await app.session.find("header button:last-of-type")).click();
    const stored = await eventually(async () => {
      const events = await control<EventRecord[]>("GET", "/data/events");
      return (
        events.find((e) => e._id === gallery._id)?.album_cover ?? undefined
      );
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
});
