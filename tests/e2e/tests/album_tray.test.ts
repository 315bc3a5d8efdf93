// The album editor's tray, timeline, overview and break strip in the real window, with real
// pointer input, against the local studio service: what is dropped or moved reaches the album
// the service stores.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import type { RunningApp } from "../src/app.ts";
import { shot } from "../src/galleries.ts";
import { dragBetween } from "../src/pointer.ts";
import { control, type RunningService } from "../src/service.ts";
import { eventually } from "../src/sign_in.ts";
import {
  startWithSeededAlbum,
  type SeededAlbum,
  openEditorFromHistory,
  type AlbumLayout as Layout,
  type StoredSpread,
} from "../src/album_editor.ts";

type Point = [number, number];

describe("album tray and timeline", () => {
  let service: RunningService;
  let app: RunningApp;
  let bookingId: string;
  let albumId: string;
  let userId: string;
  let layout: Layout;
  let selected: string[];

  async function openEditor(): Promise<void> {
    await openEditorFromHistory(app, {
      bookingId,
      albumId,
      userId,
      selected,
      layout,
    });
    await app.session.waitFor('[data-testid="album-timeline"]', 20_000);
  }

  /** The album the service received last, once it differs from `previous`. */
  async function nextPut(previous: string | null): Promise<StoredSpread[]> {
    return eventually(
      async () => {
        const put = await control<{
          body?: { album?: { spreads?: StoredSpread[] } };
        }>("GET", `/albums/${albumId}/last-put`).catch(() => null);
        const spreads = put?.body?.album?.spreads;
        if (!spreads || JSON.stringify(spreads) === previous) return undefined;
        return [...spreads].sort(
          (a, b) => Number(a.spread_index ?? 0) - Number(b.spread_index ?? 0),
        );
      },
      "a new save of the album",
      15_000,
    );
  }

  async function lastPutText(): Promise<string | null> {
    const put = await control<{
      body?: { album?: { spreads?: StoredSpread[] } };
    }>("GET", `/albums/${albumId}/last-put`).catch(() => null);
    const spreads = put?.body?.album?.spreads;
    return spreads ? JSON.stringify(spreads) : null;
  }

  /** Waits until the editor has saved everything it had to save. */
  async function saved(): Promise<void> {
    await app.session.waitUntil(
      `document.querySelector('[data-testid="album-save-badge"]')?.textContent === "Saved"`,
      15_000,
    );
  }

  const slotsOf = (spread: StoredSpread | undefined) => [
    ...(spread?.left?.slots ?? []).map((s) => ({ side: "left", ...s })),
    ...(spread?.right?.slots ?? []).map((s) => ({ side: "right", ...s })),
  ];
  const photoIdsOf = (spread: StoredSpread | undefined) =>
    slotsOf(spread).map((slot) => slot.photo_id);

  /** The middle of the element a script finds, scrolled into view. */
  const centre = (script: string) =>
    app.session.execute<Point | null>(
      `const element = (() => { ${script} })();
       if (!element) return null;
       element.scrollIntoView({ block: "nearest", inline: "nearest" });
       const box = element.getBoundingClientRect();
       return [box.left + box.width / 2, box.top + box.height / 2];`,
    );

  /** An unused photo of the tray: its id and where it is. */
  async function unusedTrayPhoto(): Promise<{ id: string; at: Point }> {
    await app.session.execute(
      `[...document.querySelectorAll('[aria-label="Filter photos"] button')].find((b) => b.textContent === "Unused").click()`,
    );
    const id = await app.session.waitUntil(
      `document.querySelector('[data-photo-id] [data-testid="album-tray-photo"]')?.parentElement.dataset.photoId`,
      5000,
    );
    const at = await centre(
      `return document.querySelector('[data-photo-id="${id}"] [data-testid="album-tray-photo"]')`,
    );
    assert.ok(at, "the tray photo is shown");
    return { id: String(id), at };
  }

  before(async () => {
    let album: SeededAlbum;
    ({ service, app, album } = await startWithSeededAlbum(16));
    // 16 placed; the rest stay for the tray.
    ({ bookingId, albumId, userId, layout, selected } = album);
    await openEditor();
    await app.session.waitUntil(
      `[...document.images].every((image) => image.complete)`,
      20_000,
    );
    // An album opened from its history counts as saved and sends nothing by itself; a save now
    // gives every test a stored album to compare with.
    await app.session.execute(
      `[...document.querySelectorAll("button")].find((b) => b.textContent.trim().startsWith("Save") && !b.disabled).click()`,
    );
    await eventually(
      async () => (await lastPutText()) ?? undefined,
      "the album stored once",
    );
    await saved();
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("puts a tray photo dropped on a frame into that frame's slot", async () => {
    // The window opens on the cover; the frames of the first page spread are stored in slots.
    await (
      await app.session.find(
        '[data-testid="album-spread-tile"][data-spread-kind="page"]',
      )
    ).click();
    await app.session.waitUntil(
      `document.querySelector('[data-spread-kind="page"]').getAttribute("aria-current") === "true"`,
      5000,
    );
    const before = await lastPutText();
    const spreads = JSON.parse(before ?? "[]") as StoredSpread[];
    const frame = await app.session.execute<{
      spreadId: string;
      fileName: string;
      at: Point;
    }>(
      `const frame = document.querySelector("main [data-album-frame]");
       const box = frame.getBoundingClientRect();
       return { spreadId: frame.dataset.albumSpreadId, fileName: frame.getAttribute("aria-label") ?? "",
                at: [box.left + box.width / 2, box.top + box.height / 2] };`,
    );
    const oldPhoto = layout.photos.find((p) => p.file_name === frame.fileName);
    const oldId = String(oldPhoto?.id ?? oldPhoto?.photo_id);
    const oldSlot = slotsOf(spreads.find((s) => s.key === frame.spreadId)).find(
      (slot) => slot.photo_id === oldId,
    );
    assert.ok(
      oldSlot,
      `the frame's photo ${oldId} is stored on spread ${frame.spreadId}`,
    );

    const photo = await unusedTrayPhoto();
    await dragBetween(app.session, photo.at, frame.at);

    const after = await nextPut(before);
    const slot = slotsOf(after.find((s) => s.key === frame.spreadId)).find(
      (entry) => entry.side === oldSlot.side && entry.slot === oldSlot.slot,
    );
    assert.equal(slot?.photo_id, photo.id);
    await saved();
  });

  it("builds a new spread from a tray photo dropped on ＋", async () => {
    const before = await lastPutText();
    const count = (JSON.parse(before ?? "[]") as StoredSpread[]).length;
    const photo = await unusedTrayPhoto();
    const plus = await centre(
      `return document.querySelector('[data-testid="album-timeline-new-spread"]')`,
    );
    assert.ok(plus);
    await dragBetween(app.session, photo.at, plus);

    const after = await nextPut(before);
    assert.equal(after.length, count + 1);
    assert.deepEqual(photoIdsOf(after.at(-1)), [photo.id]);
    await saved();
  });

  it("moves a spread dragged along the timeline", async () => {
    const before = await lastPutText();
    const keys = (JSON.parse(before ?? "[]") as StoredSpread[]).map(
      (s) => s.key,
    );
    const tiles = await app.session.execute<{ id: string; at: Point }[]>(
      `return [...document.querySelectorAll('[data-testid="album-spread-tile"][data-spread-kind="page"]')].slice(0, 3).map((tile) => {
         const box = tile.getBoundingClientRect();
         return { id: tile.closest("[data-timeline-spread-id]").dataset.timelineSpreadId, at: [box.left + box.width / 2, box.top + box.height / 2] };
       });`,
    );
    assert.equal(tiles.length, 3);
    await dragBetween(app.session, tiles[0].at, tiles[2].at, 16);

    const after = (await nextPut(before)).map((s) => s.key);
    const expected = keys.filter((key) => key !== tiles[0].id);
    expected.splice(expected.indexOf(tiles[2].id) + 1, 0, tiles[0].id);
    assert.deepEqual(after, expected);
    await saved();
  });

  it("breaks the active spread in two at the marker", async () => {
    // The first page spread with at least two photos.
    const spreadId = await app.session.execute<string>(
      `const tile = [...document.querySelectorAll('[data-testid="album-spread-tile"][data-spread-kind="page"]')][0];
       tile.click();
       return tile.closest("[data-timeline-spread-id]").dataset.timelineSpreadId;`,
    );
    await app.session.waitFor('[aria-label="Break before photo 2"]', 5000);
    const before = await lastPutText();
    const stored = (JSON.parse(before ?? "[]") as StoredSpread[]).find(
      (s) => s.key === spreadId,
    );
    const photos = photoIdsOf(stored);
    assert.ok(photos.length >= 2, "the spread has photos to break");
    await (
      await app.session.find('[aria-label="Break before photo 2"]')
    ).click();
    await app.session.waitUntil(
      `document.querySelector('[data-testid="album-break-status"]').textContent === "1 stay · ${photos.length - 1} move to a new spread"`,
      5000,
    );
    await app.session.waitUntil(
      `[...document.images].every((image) => image.complete)`,
      10_000,
    );
    await shot(app, "album-editor-edit-break-strip");
    await (
      await app.session.find('[data-testid="album-break-button"]')
    ).click();

    const after = await nextPut(before);
    const at = after.findIndex((s) => s.key === spreadId);
    assert.equal(photoIdsOf(after[at]).length, 1);
    assert.equal(photoIdsOf(after[at + 1]).length, photos.length - 1);
    await saved();
  });

  it("shows the edit view and the overview at 1440 × 900", async () => {
    await shot(app, "album-editor-edit-view");
    await app.session.execute(
      `[...document.querySelectorAll("button")].find((b) => b.textContent === "Overview").click()`,
    );
    await app.session.waitFor('[data-testid="album-overview"]', 5000);
    await app.session.waitUntil(
      `[...document.images].every((image) => image.complete)`,
      10_000,
    );
    const heading = await app.session.execute<string>(
      `return document.querySelector('[data-testid="album-overview"] h2').textContent`,
    );
    assert.match(heading, /^Album overview · \d+ pages$/);
    await shot(app, "album-editor-overview");
  });
});
