// The album editor window against the local studio service: an album from the history opens in
// its own window, saves itself after an edit, saves on demand, retries a failed save from its
// badge, and a Close during a slow save still delivers the album.
import { after, before, beforeEach, describe, it } from "node:test";
import assert from "node:assert/strict";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { invoke, switchToWindow } from "../src/page.ts";
import { clickButton } from "../src/page_actions.ts";
import { startService } from "../../service/src/service.ts";
import {
  SERVICE_PORT,
  SERVICE_URL,
  control,
  type RunningService,
} from "../src/service.ts";
import { apiLog, eventually, signInDirectly } from "../src/sign_in.ts";

type Rec = Record<string, unknown>;
interface StoredSpread {
  spread_index: number;
}
interface Layout {
  album: Rec & { spreads: StoredSpread[] };
  photos: Rec[];
}
interface Job extends Partial<Layout> {
  status: string;
}

const STORE = "nobra-data.json";
const BADGE = '[data-testid="album-save-badge"]';

describe("album editor window", () => {
  let service: RunningService;
  let app: RunningApp;
  let bookingId: string;
  let albumId: string;
  let userId: string;
  let layout: Layout;
  let selected: string[];
  let sessions = 0;

  /** Calls the studio API as the signed-in studio owner. */
  async function api<T>(
    method: string,
    path: string,
    body?: unknown,
  ): Promise<T> {
    const { token } = await control<{ token: string }>("POST", "/sessions", {});
    const response = await fetch(`${SERVICE_URL}/api${path}`, {
      method,
      headers: {
        Authorization: `Bearer ${token}`,
        "Content-Type": "application/json",
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    assert.ok(response.ok, `${method} ${path}: ${response.status}`);
    return (await response.json()) as T;
  }

  /** A finished layout of 24 edited photos, made by the service's own generator. */
  async function generatedLayout() {
    const albumPath = `/bookings/${bookingId}/albums/${albumId}`;
    const { photos } = await api<{ photos: Rec[] }>(
      "GET",
      `${albumPath}/photos?file_type=edited`,
    );
    selected = photos.slice(0, 24).map((p) => String(p.photo_id));
    await control("POST", `/albums/${albumId}/jobs`, { polls: 0, fault: null });
    const { job_id } = await api<{ job_id: string }>(
      "POST",
      `${albumPath}/generate`,
      {
        selected_photo_ids: selected,
        max_pages: 20,
        album_size: {
          preset: "12x12",
          width_in: 12,
          height_in: 12,
          orientation: "square",
        },
        options: {
          prefer_spreads: true,
          include_cover: true,
          style: "classic",
        },
        wait_for_analysis: false,
      },
    );
    return eventually(async () => {
      const job = await api<Job>("GET", `${albumPath}/generate/jobs/${job_id}`);
      return job.status === "completed" && job.album && job.photos
        ? { album: job.album, photos: job.photos }
        : undefined;
    }, "the generated layout");
  }

  const storeSet = (key: string, value: unknown) =>
    invoke(app.session, "store.set", { file: STORE, key, value }).then(() =>
      invoke(app.session, "store.save", { file: STORE }),
    );

  /** Writes a history entry and a session naming it, then opens the editor window on it. */
  async function openFromHistory(): Promise<void> {
    await switchToWindow(app.session, "main");
    const historyId = `history-${++sessions}`;
    const sessionId = `session-${sessions}`;
    const setup = {
      preset: "12x12",
      customWidthIn: 12,
      customHeightIn: 12,
      maxPages: 20,
      preferSpreads: true,
      style: "classic",
      fileType: "edited",
    };
    const pickerPhotos = layout.photos.map((p) => ({
      photo_id: String(p.id ?? p.photo_id),
      event_id: String(p.event_id ?? ""),
      event_name: "Wedding",
      event_sort_order: 0,
      file_name: String(p.file_name ?? ""),
      storage_key: p.storage_key,
      file_type: "edited",
      client_selected: false,
      analysis_status: "ready",
    }));
    const entry = {
      id: historyId,
      bookingId,
      albumId,
      clientName: "Maya & Theo",
      bookingTitle: "Maya & Theo",
      albumTitle: "Maya & Theo",
      savedAt: Date.now(),
      photoCount: selected.length,
      spreadCount: layout.album.spreads.length,
      albumSizeLabel: "12×12″",
      status: "ready",
      setup,
      selectedPhotoIds: selected,
      pickerPhotos,
      generateResponse: layout,
    };
    await storeSet(`album_history__${userId}__${historyId}`, entry);
    await storeSet(`album_history_index__${userId}`, [entry]);
    await storeSet(`album_editor_session_${sessionId}`, {
      sessionId,
      userId,
      bookingId,
      albumId,
      clientName: entry.clientName,
      setup,
      selectedPhotoIds: selected,
      pickerPhotos,
      generateResponse: layout,
      historyId,
      createdAt: Date.now(),
    });
    await invoke(app.session, "window.create", {
      label: "album-editor",
      options: {
        url: `index.html#/album-editor?sessionId=${sessionId}`,
        title: "Album — Maya & Theo",
        width: 1280,
        height: 860,
      },
    });
    await switchToWindow(app.session, "album-editor");
    await app.session.waitFor('[data-testid="album-spread-tile"]', 20_000);
    // The fresh layout has an empty page, which the editor reports once; the keyboard waits
    // while the report is open.
    const report = '[data-testid="page-budget-report"]';
    await app.session.waitFor(report, 20_000);
    await clickButton(app.session, "Close", report);
    await app.session.waitUntil(`!document.querySelector('${report}')`);
  }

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
    service = await startService({
      port: SERVICE_PORT,
      fixture: "base",
      quiet: true,
    });
    app = await launchApp({ home: makeHome() });
    await signInDirectly(app);
    const seeded = await control<{ bookingId: string; albumId: string }>(
      "POST",
      "/seed/album-booking",
      {},
    );
    ({ bookingId, albumId } = seeded);
    const [user] = await control<{ _id: string }[]>("GET", "/data/users");
    userId = user._id;
    layout = await generatedLayout();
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
