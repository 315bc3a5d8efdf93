// The gallery screen in the real window against the local studio service with its generated
// photos and video: views and sorting, the lightbox and hover preview with real media, bulk
// removal, "Download all" through the native folder panel, publishing, the empty and error
// states, and a gallery of 5,000 files that keeps only a few hundred tiles in the page.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { createHash } from "node:crypto";
import {
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { launchApp, repoRoot, type RunningApp } from "../src/app.ts";
import { pressKeysHere, waitForWindow } from "../src/desktop.ts";
import { SERVICE_PORT, control } from "../src/service.ts";
import { apiLog, signInDirectly } from "../src/sign_in.ts";
import { SET_INPUT } from "../src/galleries.ts";
import {
  startService,
  type RunningService,
} from "../../service/src/service.ts";

const run = promisify(execFile);
const artifacts = join(repoRoot, "tests/e2e/artifacts");
const sha256 = (bytes: Uint8Array) =>
  createHash("sha256").update(bytes).digest("hex");

const TILE = '[data-testid="gallery-tile"]';
const PROOFS_ID = "event-e2e-proofs";
const EMPTY_ID = "event-e2e-empty";

/** A gallery of four proofs, one picked by the client, for sorting and removing. */
function proofsGallery() {
  const key = (name: string) =>
    `bookings/booking-edited/events/${PROOFS_ID}/${name}`;
  const photo = (id: string, name: string, extra: object = {}) => ({
    file_id: `${PROOFS_ID}-${id}`,
    file_name: name,
    storage_key: key(name),
    selected: false,
    hearted: false,
    media_type: "image",
    ...extra,
  });
  const base = {
    booking_id: "booking-edited",
    owner_id: "user-ana",
    edited_files: [],
    extra_files: [],
    selection_limit: 0,
    selection_locked: false,
    intended_for_album: false,
    delivered_at: "",
    selection_submitted_at: null,
  };
  return [
    {
      ...base,
      _id: PROOFS_ID,
      title: "Proofs",
      selection_status: "pending",
      files: [
        photo("f10", "IMG_10.jpg", { captured_at: "2026-09-12T11:00:00.000Z" }),
        photo("f3", "IMG_3.jpg", { captured_at: null }),
        photo("f2", "IMG_2.jpg", { captured_at: "2026-09-12T11:00:00.000Z" }),
        photo("f1", "IMG_1.jpg", {
          captured_at: "2026-09-12T12:00:00.000Z",
          selected: true,
        }),
      ],
      selection_by_email: [
        {
          email: "lena@example.test",
          selected_file_names: ["IMG_1.jpg"],
          submitted_at: "2026-09-13T10:00:00.000Z",
        },
      ],
    },
    {
      ...base,
      _id: EMPTY_ID,
      title: "Getting ready",
      selection_status: "new",
      files: [],
    },
  ];
}

describe("gallery detail", () => {
  let service: RunningService;
  let app: RunningApp;
  const dataDir = mkdtempSync(join(tmpdir(), "nobra-gallery-service-"));
  const folders: string[] = [];

  const session = () => app.session;
  const shot = async (name: string) => {
    // Every picture on screen decoded and painted first.
    await session().evaluate(
      `Promise.all([...document.images].map((i) => i.decode().catch(() => undefined)))
         .then(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))))`,
    );
    mkdirSync(artifacts, { recursive: true });
    writeFileSync(
      join(artifacts, `gallery-${name}.png`),
      Buffer.from(await session().screenshot(), "base64"),
    );
  };
  const toastWith = (pattern: string) =>
    session().waitUntil<string>(
      `[...document.querySelectorAll("[role=status], [role=alert]")]
         .map((e) => e.textContent).find((t) => ${pattern}.test(t))`,
      30_000,
    );
  const tileNames = () =>
    session().execute<string[]>(
      `return [...document.querySelectorAll('${TILE}')].map((t) => t.dataset.fileName)`,
    );
  /** Clicks the button whose text or accessible name is `label`, inside `scope`. */
  const clickButton = (label: string, scope = "document") =>
    session().execute(
      `const scope = ${scope};
       const button = [...scope.querySelectorAll("button, [role=button], [role=tab], [role=menuitem]")]
         .find((b) => b.textContent.trim() === arguments[0] || b.getAttribute("aria-label") === arguments[0]);
       if (!button) throw new Error("no button " + arguments[0]);
       button.click();`,
      label,
    );
  const waitForButton = (label: string) =>
    session().waitUntil(
      `[...document.querySelectorAll("button, [role=tab], [role=menuitem]")]
         .some((b) => b.textContent.trim() === ${JSON.stringify(label)} || b.getAttribute("aria-label") === ${JSON.stringify(label)})`,
      15_000,
    );
  /** Moves the pointer to a point of the page, as a mouse would. */
  const movePointer = (x: number, y: number) =>
    session().command("POST", "/actions", {
      actions: [
        {
          type: "pointer",
          id: "mouse",
          parameters: { pointerType: "mouse" },
          actions: [
            { type: "pointerMove", duration: 0, origin: "viewport", x, y },
          ],
        },
      ],
    });
  const openGallery = async (galleryId: string, bookingId: string | null) => {
    // Right after sign-in the frame may still be settling its studio and land elsewhere: the
    // Galleries entry is pressed again until the area is there.
    await session().waitFor('[data-testid="sidebar-selections"]', 30_000);
    await session().waitUntil(
      `window.__nobraOpenGallery ||
       void document.querySelector('[data-testid="sidebar-selections"]')?.click()`,
      30_000,
    );
    await session().execute(
      "window.__nobraOpenGallery({ galleryId: arguments[0], bookingId: arguments[1], shared: false })",
      galleryId,
      bookingId,
    );
    await session().waitFor('[data-testid="gallery-detail"]');
  };
  /** Waits until every tile's picture has arrived and decoded. */
  const imagesLoaded = () =>
    session().waitUntil(
      `(() => {
         const images = [...document.querySelectorAll('${TILE} img')];
         return images.length > 0 && images.every((i) => i.complete && i.naturalWidth > 0);
       })()`,
      30_000,
    );

  before(async () => {
    service = await startService({
      port: SERVICE_PORT,
      fixture: "base",
      quiet: true,
      dataDir,
      fresh: true,
    });
    await control("POST", "/seed", {
      collections: { events: proofsGallery() },
    });
    app = await launchApp();
    await signInDirectly(app);
  });

  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(dataDir, { recursive: true, force: true });
    for (const folder of folders)
      rmSync(folder, { recursive: true, force: true });
  });

  it("opens a delivered gallery on Edited with real pictures, the lightbox and a playing video", async () => {
    await openGallery("event-delivered-ceremony", "booking-delivered");
    await session().waitUntil(
      `document.querySelector('[role=tab][aria-selected=true]')?.textContent === "Edited"`,
    );
    assert.deepEqual(await tileNames(), [
      "IMG_4001_edit.jpg",
      "IMG_4002_edit.jpg",
      "first-dance.mp4",
    ]);
    await imagesLoaded();
    await session().waitFor('[data-testid="collection-tabs"]');
    await shot("delivered");

    // The video tile plays its muted preview while the pointer rests on it, and lets it go.
    const centre = await session().execute<{ x: number; y: number }>(
      `const r = document.querySelector('${TILE}[data-file-name="first-dance.mp4"]').getBoundingClientRect();
       return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2) };`,
    );
    await movePointer(centre.x, centre.y);
    await session().waitUntil(
      `document.querySelector('[data-testid="hover-preview-video"]')?.readyState >= 2`,
      20_000,
    );
    await movePointer(5, 5);
    await session().waitUntil(
      `!document.querySelector('[data-testid="hover-preview-video"]')`,
    );

    // The lightbox shows the whole photo and steps to the next file, then the video plays.
    await (
      await session().find(`${TILE}[data-file-name="IMG_4001_edit.jpg"]`)
    ).click();
    await session().waitUntil(
      `document.querySelector('[data-testid="lightbox-image"]')?.naturalWidth > 1000`,
      20_000,
    );
    await shot("lightbox");
    await clickButton(
      "Next",
      `document.querySelector('[data-testid="media-lightbox"]')`,
    );
    await session().waitUntil(
      `document.querySelector('[data-testid="lightbox-name"]')?.textContent === "IMG_4002_edit.jpg"`,
    );
    await session().execute(
      `window.dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowRight" }))`,
    );
    await session().waitUntil(
      `document.querySelector('[data-testid="lightbox-video"]')?.currentTime > 0`,
      20_000,
    );
    // The last file has no "Next"; ArrowRight there does nothing.
    assert.equal(
      await session().execute(
        `return [...document.querySelectorAll('[data-testid="media-lightbox"] button')].some((b) => b.getAttribute("aria-label") === "Next")`,
      ),
      false,
    );
    await session().execute(
      `window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" }))`,
    );
    await session().waitUntil(
      `!document.querySelector('[data-testid="media-lightbox"]') && document.querySelectorAll("video").length === 0`,
    );

    // Client activity with the likes and downloads of the delivered files.
    await clickButton("Gallery actions");
    await waitForButton("Activity");
    await clickButton("Activity");
    const activity = await session().waitUntil<string>(
      `document.querySelector('[data-testid="client-activity"]')?.textContent`,
    );
    assert.match(activity, /Delivery activity/);
    assert.match(activity, /1 liked · 1 download/);
    await imagesLoaded().catch(() => undefined);
    await shot("activity");
    await clickButton("Back to photos");
    await session().waitFor(TILE);
  });

  it("sorts by capture time and bulk-removes only the files the client did not pick", async () => {
    await openGallery(PROOFS_ID, "booking-edited");
    await session().waitUntil(
      `document.querySelector('[role=tab][aria-selected=true]')?.textContent === "Selection"`,
    );
    await clickButton("All photos");
    await session().waitUntil(
      `document.querySelectorAll('${TILE}').length === 4`,
    );
    assert.deepEqual(await tileNames(), [
      "IMG_1.jpg",
      "IMG_2.jpg",
      "IMG_3.jpg",
      "IMG_10.jpg",
    ]);
    await session().execute(
      `const select = document.querySelector('select[aria-label="Sort"]');
       const set = Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, "value").set;
       set.call(select, "captured");
       select.dispatchEvent(new Event("change", { bubbles: true }));`,
    );
    await session().waitUntil(
      `[...document.querySelectorAll('${TILE}')].map((t) => t.dataset.fileName).join() === "IMG_1.jpg,IMG_2.jpg,IMG_10.jpg,IMG_3.jpg"`,
    );
    await imagesLoaded();

    await clickButton("Gallery actions");
    await waitForButton("Select files…");
    await clickButton("Select files…");
    for (const name of ["IMG_1.jpg", "IMG_2.jpg", "IMG_10.jpg"]) {
      await (await session().find(`${TILE}[data-file-name="${name}"]`)).click();
    }
    const bar = await session().waitUntil<string>(
      `document.querySelector('[data-testid="bulk-select-bar"]')?.textContent`,
    );
    assert.match(bar, /3 selected/);
    assert.match(bar, /Delete \(2\)/);
    await shot("bulk-select");
    await control("DELETE", "/log");
    await clickButton("Delete (2)");
    const text = await session().waitUntil<string>(
      `document.querySelector('[data-testid="bulk-remove-text"]')?.textContent`,
    );
    assert.match(text, /Remove 2 photos from this gallery\?/);
    assert.match(text, /1 client-selected photo stays\./);
    await clickButton("Remove");
    assert.match(await toastWith("/Removed 2 photos/"), /Removed 2 photos/);
    await session().waitUntil(
      `[...document.querySelectorAll('${TILE}')].map((t) => t.dataset.fileName).join() === "IMG_1.jpg,IMG_3.jpg"`,
    );
    const deletes = (await apiLog()).filter((e) => e.method === "DELETE");
    assert.deepEqual(deletes.map((e) => e.path.split("/").pop()).sort(), [
      `${PROOFS_ID}-f10`,
      `${PROOFS_ID}-f2`,
    ]);
  });

  it("downloads every file of the view into the folder chosen in the native panel", async () => {
    await openGallery("event-delivered-ceremony", "booking-delivered");
    await imagesLoaded();
    const folder = mkdtempSync(join(tmpdir(), "nobra-gallery-download-"));
    folders.push(folder);
    await clickButton("Gallery actions");
    await waitForButton("Download all (3)");
    await clickButton("Download all (3)");
    const panel = await waitForWindow("Choose Folder");
    await run("xdotool", ["windowfocus", "--sync", panel]);
    // The panel opens on recent files, where a typed path goes nowhere: home first.
    await pressKeysHere("alt+Home");
    await pressKeysHere("ctrl+l");
    await run("xdotool", ["type", "--delay", "20", folder]);
    await pressKeysHere("Return");
    assert.match(await toastWith("/Saved 3 files/"), /Saved 3 files/);

    const gallery = (
      await control<Record<string, unknown>[]>("GET", "/data/events")
    ).find((e) => e._id === "event-delivered-ceremony") as {
      edited_files: {
        file_name: string;
        storage_key: string;
        stream_mp4_url?: string;
      }[];
    };
    const expected = new Map<string, string>();
    for (const file of gallery.edited_files) {
      const url =
        file.stream_mp4_url ??
        `http://127.0.0.1:${SERVICE_PORT}/cdn/${file.storage_key}`;
      const bytes = new Uint8Array(await (await fetch(url)).arrayBuffer());
      expected.set(file.file_name, sha256(bytes));
    }
    assert.deepEqual(readdirSync(folder).sort(), [...expected.keys()].sort());
    for (const [name, hash] of expected) {
      assert.equal(sha256(readFileSync(join(folder, name))), hash, name);
    }
  });

  it("shows the service's message when publishing fails, then publishes", async () => {
    await openGallery("event-delivered-party", "booking-delivered");
    await waitForButton("Publish");
    const fault = await control<{ id: number }>("POST", "/faults", {
      method: "POST",
      path: "/bookings/booking-delivered/publish",
      status: 503,
      body: { message: "Publishing is paused for maintenance" },
      times: 1,
    });
    await clickButton("Publish");
    assert.match(
      await toastWith("/Publishing is paused for maintenance/"),
      /Publishing is paused/,
    );
    await shot("publish-failed");
    await control("DELETE", `/faults/${fault.id}`).catch(() => undefined);
    await clickButton("Publish");
    await toastWith("/Gallery published/");
    await waitForButton("Unpublish");
  });

  it("shows an empty gallery and a gallery that cannot load", async () => {
    await openGallery(EMPTY_ID, "booking-edited");
    await session().waitUntil(
      `document.querySelector('[data-testid="gallery-detail"]')?.textContent.includes("No photos yet")`,
    );
    await shot("empty");
    await openGallery("event-that-is-gone", null);
    await session().waitUntil(
      `document.querySelector('[data-testid="gallery-detail"]')?.textContent.includes("Failed to load photos")`,
    );
    await waitForButton("Try again");
    await shot("error");
  });

  it("adds a collection to the booking from the collections column", async () => {
    await openGallery(EMPTY_ID, "booking-edited");
    const column = `[...document.querySelectorAll('nav [role="button"]')].map((r) => r.textContent).join("|")`;
    await session().waitUntil(`/Getting ready/.test(${column})`);
    await clickButton("+ New Collection");
    await session().waitFor('input[aria-label="Collection name"]');
    await session().execute(
      `${SET_INPUT} setInput('input[aria-label="Collection name"]', "Henna night");`,
    );
    await shot("new-collection");
    await clickButton("Create");
    await toastWith(`/"Henna night" gallery created/`);
    const rows = await session().waitUntil<string>(
      `/Henna night/.test(${column}) && ${column}`,
    );
    assert.match(rows, /Henna night0 photos/);
    const events = await control<{ title?: string; booking_id?: string }[]>(
      "GET",
      "/data/events",
    );
    assert.ok(
      events.some(
        (e) => e.title === "Henna night" && e.booking_id === "booking-edited",
      ),
    );
    await shot("new-collection-made");
  });

  it("shows a frame of a video without a poster in its tile and the client's selection", async () => {
    // The service's playable demo video, under a file that has neither poster nor stream.
    const playable = (
      await control<{ edited_files?: { stream_mp4_url?: string }[] }[]>(
        "GET",
        "/data/events",
      )
    )
      .flatMap((e) => e.edited_files ?? [])
      .find((f) => f.stream_mp4_url)?.stream_mp4_url;
    assert.ok(playable, "a playable video");
    const id = "event-e2e-bare-video";
    await control("POST", "/seed", {
      collections: {
        events: [
          {
            _id: id,
            booking_id: "booking-edited",
            owner_id: "user-ana",
            title: "Bare video",
            selection_status: "pending",
            files: [
              {
                file_id: `${id}-v1`,
                file_name: "reel.mp4",
                storage_key: `bookings/booking-edited/events/${id}/reel.mp4`,
                media_type: "video",
                selected: true,
                stream_mp4_url: playable,
              },
            ],
            edited_files: [],
            extra_files: [],
            selection_by_email: [
              {
                email: "lena@example.test",
                selected_file_names: ["reel.mp4"],
                submitted_at: "2026-09-13T10:00:00.000Z",
              },
            ],
          },
        ],
      },
    });
    const framed = (scope: string) =>
      session().waitUntil(
        `(() => {
           const image = document.querySelector('${scope} [data-testid="video-poster"] img');
           return !!image && image.src.startsWith("data:image/jpeg") && image.naturalWidth > 0;
         })()`,
        30_000,
      );
    await openGallery(id, "booking-edited");
    await framed(TILE);
    await shot("video-frame-tile");

    await clickButton("Gallery actions");
    await waitForButton("Activity");
    await clickButton("Activity");
    await framed('[data-testid="client-activity"]');
    await shot("video-frame-activity");
    await clickButton("Back to photos");
  });

  it("keeps a few hundred tiles at most in the page for a gallery of 5,000 files", async () => {
    const { largeGalleryId, bookingIds } = await control<{
      largeGalleryId: string;
      bookingIds: string[];
    }>("POST", "/seed/scale", { userId: "user-ana", galleryFiles: 5000 });
    await openGallery(largeGalleryId, bookingIds[0] ?? null);
    await session().waitUntil(
      `document.querySelectorAll('${TILE}').length > 0`,
      20_000,
    );
    const mounted = await session().execute<number>(
      `return document.querySelectorAll('${TILE}').length`,
    );
    assert.ok(mounted > 0 && mounted <= 300, `${mounted} tiles mounted`);
    await session().execute(
      `const grid = document.querySelector('[data-testid="gallery-grid"]');
       grid.scrollTop = grid.scrollHeight;`,
    );
    await session().waitUntil(
      `[...document.querySelectorAll('${TILE}')].some((t) => t.dataset.fileName === "IMG_05000.jpg")`,
    );
    const atEnd = await session().execute<number>(
      `return document.querySelectorAll('${TILE}').length`,
    );
    assert.ok(atEnd <= 300, `${atEnd} tiles mounted at the end`);
    await imagesLoaded();
    await shot("large");
  });

  it("redraws no tile for a menu and asks for no thumbnails while the large grid is flung", async () => {
    // Continues in the 5,000-file gallery opened above.
    await session().execute(
      `document.querySelector('[data-testid="gallery-grid"]').scrollTop = 0;`,
    );
    await session().waitUntil(
      `document.querySelector('${TILE}')?.dataset.fileName === "IMG_00001.jpg"`,
    );
    await imagesLoaded();
    // A tile's menu changes the screen's state, not the tiles: the grid draws again without them.
    const drawn = await session().evaluate<{ tiles: number; mounted: number }>(
      `(async () => {
         const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
         performance.clearMeasures("gallery grid drawn");
         const tile = document.querySelector('${TILE}');
         const box = tile.getBoundingClientRect();
         tile.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true,
           clientX: box.left + 10, clientY: box.top + 10 }));
         while (performance.getEntriesByName("gallery grid drawn").length === 0) await frame();
         const [entry] = performance.getEntriesByName("gallery grid drawn");
         return { tiles: entry.detail.tiles, mounted: document.querySelectorAll('${TILE}').length };
       })()`,
    );
    assert.equal(
      drawn.tiles,
      0,
      `${drawn.tiles} of ${drawn.mounted} tiles drawn again`,
    );
    await session().execute(
      `document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))`,
    );
    await session().waitUntil(`!document.querySelector('[role="menu"]')`);
    // A screen or more per frame: the tiles passing by keep a plain face and ask for nothing.
    const flung = await session().evaluate<{
      seen: number;
      asked: number;
      mounted: number;
    }>(
      `(async () => {
         const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
         performance.setResourceTimingBufferSize(100000);
         const grid = document.querySelector('[data-testid="gallery-grid"]');
         const seen = new Set(); let mounted = 0;
         const start = performance.now();
         for (let i = 0; i < 30; i++) {
           grid.scrollTop += grid.clientHeight * 1.5;
           await frame();
           const tiles = document.querySelectorAll('${TILE}');
           mounted = Math.max(mounted, tiles.length);
           for (const tile of tiles) seen.add(tile.dataset.fileName);
         }
         const asked = performance.getEntriesByType("resource")
           .filter((e) => e.name.includes("/cdn-cgi/image/") && e.startTime >= start).length;
         return { seen: seen.size, asked, mounted };
       })()`,
    );
    assert.ok(
      flung.seen > 4 * flung.mounted,
      `only ${flung.seen} tiles came by`,
    );
    assert.ok(
      flung.asked <= 2 * flung.mounted,
      `${flung.asked} thumbnails asked for ${flung.seen} tiles passing by`,
    );
    // At rest the tiles in view show their pictures.
    await imagesLoaded();
  });
});
