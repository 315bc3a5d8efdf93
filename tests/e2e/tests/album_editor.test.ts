// The album editor window against the local studio service: an album from the history opens in
// its own window, saves itself after an edit, saves on demand, retries a failed save from its
// badge, and a Close during a slow save still delivers the album.
import { after, before, beforeEach, describe, it } from "node:test";
import assert from "node:assert/strict";
import type { RunningApp } from "../src/app.ts";
import { invoke, switchToWindow } from "../src/page.ts";
import { control, type RunningService } from "../src/service.ts";
import { apiLog, eventually } from "../src/sign_in.ts";
import {
  openAlbumEditor,
  startWithSeededAlbum,
  type SeededAlbum,
  type AlbumLayout as Layout,
  type StoredSpread,
} from "../src/album_editor.ts";

const BADGE = '[data-testid="album-save-badge"]';

describe("album editor window", () => {
  let service: RunningService;
  let app: RunningApp;
  let bookingId: string;
  let albumId: string;
  let userId: string;
  let layout: Layout;
  let selected: string[];

  /** Opens the editor window on a new history entry of the seeded layout. */
  const openFromHistory = () =>
    openAlbumEditor(app, { bookingId, albumId, userId, selected, layout });

  const badge = () =>
    app.session.execute<string>(
      `return document.querySelector('${BADGE}')?.textContent ?? ""`,
    );

  /** Waits for the badge to read the text; a timeout says what it read and why. */
  async function badgeReads(text: string, timeoutMs: number): Promise<void> {
    try {
      await app.session.waitUntil(
        `document.querySelector('${BADGE}')?.textContent === ${JSON.stringify(text)}`,
        timeoutMs,
      );
    } catch {
      const shown = await app.session.execute<string>(
        `const b = document.querySelector('${BADGE}'); return b ? b.textContent + " | " + b.title : "no badge"`,
      );
      const requests = (await apiLog())
        .slice(-6)
        .map((e) => `${e.method} ${e.path} ${e.status}`)
        .join("; ");
      assert.fail(
        `the badge never read "${text}": ${shown} (last requests: ${requests})`,
      );
    }
  }

  const press = (key: string, shift = false) =>
    app.session.execute(
      `window.dispatchEvent(new KeyboardEvent("keydown", { key: arguments[0], ctrlKey: true, shiftKey: arguments[1], bubbles: true, cancelable: true }))`,
      key,
      shift,
    );

  const spreadTiles = () =>
    app.session.execute<number>(
      `return document.querySelectorAll('[data-testid="album-spread-tile"]').length`,
    );

  /**
   * The page spreads of the album the service received last, counted by their numbers: a spread
   * without photos is left out of the stored form but keeps its number.
   */
  async function lastPutSpreads(): Promise<number | undefined> {
    const put = await control<{
      body?: { album?: { spreads?: StoredSpread[] } };
    }>("GET", `/albums/${albumId}/last-put`).catch(() => null);
    const spreads = put?.body?.album?.spreads;
    return (
      spreads && Math.max(...spreads.map((s) => Number(s.spread_index))) + 1
    );
  }

  /**
   * Waits until the window's photos have loaded and its first save, if any (the library's photos
   * joining the album), is over. The local service serves photos and the API from one address,
   * so photos still loading would queue the saves measured below behind them.
   */
  async function settled(): Promise<void> {
    await app.session.waitUntil(
      `[...document.images].every((image) => image.complete)`,
      20_000,
    );
    await badgeReads("Saved", 10_000);
  }

  before(async () => {
    let album: SeededAlbum;
    ({ service, app, album } = await startWithSeededAlbum());
    ({ bookingId, albumId, userId, layout, selected } = album);
  });
  beforeEach(async () => {
    await control("DELETE", "/faults");
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("opens a history entry and saves an added spread by itself", async () => {
    await openFromHistory();
    const pageSpreads = layout.album.spreads.length;
    await settled();
    const before = await spreadTiles();

    const started = Date.now();
    await press("N", true);
    await badgeReads("Unsaved", 1000);
    assert.equal(await spreadTiles(), before + 1);
    // Saved 1.5 s after the edit: the badge says so within 2 s.
    await badgeReads("Saved", 4000);
    assert.ok(
      Date.now() - started < 2000 + 500,
      `saved after ${Date.now() - started} ms`,
    );
    assert.equal(
      await eventually(lastPutSpreads, "the saved album"),
      pageSpreads + 1,
    );

    // Undo, then save at once with the keyboard.
    await press("z");
    await badgeReads("Unsaved", 1000);
    await press("s");
    await app.session.waitUntil(
      `document.body.textContent.includes("Draft saved")`,
      5000,
    );
    assert.equal(await badge(), "Saved");
    assert.equal(await lastPutSpreads(), pageSpreads);
  });

  it("shows a failed save on the badge and retries when it is clicked", async () => {
    await control("POST", "/faults", {
      method: "PUT",
      path: `/bookings/${bookingId}/albums/${albumId}`,
      status: 500,
      body: { error: "Album store unavailable" },
      times: 1,
    });
    await press("N", true);
    await badgeReads("Save failed ↻", 6000);
    const title = await app.session.execute<string>(
      `return document.querySelector('${BADGE}').getAttribute("title")`,
    );
    assert.match(title, /— click to retry$/);

    await app.session.execute(`document.querySelector('${BADGE}').click()`);
    await badgeReads("Saved", 6000);
    assert.equal(await lastPutSpreads(), layout.album.spreads.length + 1);
  });

  it("delivers the last edit when Close is pressed during a slow save", async () => {
    const expected = (await spreadTiles()) + 1;
    await control("POST", "/faults", {
      method: "PUT",
      path: `/bookings/${bookingId}/albums/${albumId}`,
      delayMs: 3000,
      times: 1,
    });
    await press("N", true);
    await badgeReads("Unsaved", 1000);
    assert.equal(await spreadTiles(), expected);
    // Close while the autosave's PUT is held up at the service: the window waits for it, then
    // closes. The press goes out after the script returns, so the driver never reports on a
    // closed window.
    await badgeReads("Saving…", 4000);
    await app.session.execute(
      `const close = [...document.querySelectorAll("button")].find((b) => b.textContent === "Close");
       setTimeout(() => close.click(), 50);`,
    );
    await switchToWindow(app.session, "main");
    const saved = await eventually(
      async () =>
        ((await lastPutSpreads()) ?? 0) >= layout.album.spreads.length + 2,
      "the album saved on closing",
      10_000,
    );
    assert.ok(saved);
    await eventually(
      async () => {
        const labels = (await invoke<string[]>(
          app.session,
          "window.list",
        )) as string[];
        return !labels.includes("album-editor");
      },
      "the editor window closed",
      10_000,
    );
  });
});
