// The album editor's inspector in the real window against the local studio service: a
// suggested layout, the album spacing, a frame's zoom (dragged with the pointer, one undo step)
// and a layer added and removed all reach the service; both tabs are photographed.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, makeHome, repoRoot, type RunningApp } from "../src/app.ts";
import {
  generateLayout,
  lastPutAlbum,
  openEditorFromHistory,
  type StoredAlbum,
  type StoredSlot,
} from "../src/album_editor.ts";
import { dragBetween } from "../src/pointer.ts";
import { startService } from "../../service/src/service.ts";
import { SERVICE_PORT, control, type RunningService } from "../src/service.ts";
import { eventually, signInDirectly } from "../src/sign_in.ts";

const artifacts = join(repoRoot, "tests/e2e/artifacts");
const INSPECTOR = '[data-testid="album-inspector"]';
const BADGE = '[data-testid="album-save-badge"]';
const TARGET = "data-e2e-target";

describe("album inspector", () => {
  let service: RunningService;
  let app: RunningApp;
  let albumId: string;

  async function screenshot(name: string) {
    mkdirSync(artifacts, { recursive: true });
    const png = await app.session.screenshot();
    writeFileSync(
      join(artifacts, `album-inspector-${name}.png`),
      Buffer.from(png, "base64"),
    );
  }

  /**
   * Clicks with a real WebDriver click the element a page script returns (its body is given
   * `root`, the inspector); resolves to what the script's `extra` returned.
   */
  async function clickFound<T = unknown>(body: string): Promise<T> {
    const { extra } = await app.session.execute<{ extra: T }>(
      `document.querySelectorAll("[${TARGET}]").forEach((e) => e.removeAttribute("${TARGET}"));
       const root = document.querySelector(${JSON.stringify(INSPECTOR)});
       const [element, extra] = (() => { ${body} })();
       element.scrollIntoView({ block: "center" });
       element.setAttribute("${TARGET}", "");
       return { extra: extra ?? null };`,
    );
    await (await app.session.find(`[${TARGET}]`)).click();
    return extra;
  }

  /**
   * Clicks, with a real WebDriver click, the element under `scope` matching `css` whose text
   * (or accessible name) is `text`.
   */
  async function click(css: string, text: string, scope = INSPECTOR) {
    const found = await app.session.waitUntil<boolean>(
      `(() => {
        document.querySelectorAll("[${TARGET}]").forEach((e) => e.removeAttribute("${TARGET}"));
        const root = document.querySelector(${JSON.stringify(scope)});
        const match = root && [...root.querySelectorAll(${JSON.stringify(css)})].find((e) =>
          e.textContent.trim() === ${JSON.stringify(text)} || e.getAttribute("aria-label") === ${JSON.stringify(text)});
        if (!match || match.disabled) return false;
        match.scrollIntoView({ block: "center" });
        match.setAttribute("${TARGET}", "");
        return true;
      })()`,
    );
    assert.ok(found, `no enabled ${css} reading "${text}"`);
    await (await app.session.find(`[${TARGET}]`)).click();
  }

  /** Waits until the album the service holds satisfies `check`; says what it held if never. */
  async function savedAlbum(
    what: string,
    check: (album: StoredAlbum) => boolean,
  ): Promise<StoredAlbum> {
    let last: StoredAlbum | undefined;
    try {
      return await eventually(
        async () => {
          last = (await lastPutAlbum(albumId)) ?? undefined;
          return last && check(last) ? last : undefined;
        },
        what,
        15_000,
      );
    } catch (error) {
      const spread = last?.spreads.find((entry) => entry.spread_index === 0);
      const badge = await app.session.execute<string>(
        `const b = document.querySelector('${BADGE}'); return b ? b.textContent + " | " + b.title : "no badge"`,
      );
      throw new Error(
        `badge ${badge}: ` +
          `${String(error)}; the service holds ${JSON.stringify(spread)}`,
      );
    }
  }

  const firstSpreadSlots = (album: StoredAlbum): StoredSlot[] => {
    const spread = album.spreads.find((entry) => entry.spread_index === 0)!;
    return [...spread.left.slots, ...spread.right.slots];
  };

  const settled = async () => {
    await app.session.waitUntil(
      `[...document.images].every((image) => image.complete)`,
      20_000,
    );
    await app.session.waitUntil(
      `document.querySelector('${BADGE}')?.textContent === "Saved"`,
      15_000,
    );
  };

  const pressUndo = () =>
    app.session.execute(
      `window.dispatchEvent(new KeyboardEvent("keydown", { key: "z", ctrlKey: true, bubbles: true, cancelable: true }))`,
    );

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
    albumId = seeded.albumId;
    const [user] = await control<{ _id: string }[]>("GET", "/data/users");
    const { layout, selected } = await generateLayout(
      seeded.bookingId,
      albumId,
    );
    await openEditorFromHistory(app, {
      ...seeded,
      userId: user._id,
      layout,
      selected,
    });
    await app.session.waitFor('[data-testid="album-spread-tile"]', 20_000);
    await settled();
    // The first page spread, after the front cover.
    await clickFound(
      `return [document.querySelectorAll('[data-testid="album-spread-tile"]')[1]];`,
    );
    await app.session.waitFor(
      `${INSPECTOR} [data-tour="editor-inspector-layouts"]`,
    );
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("lays the spread out with a suggested layout", async () => {
    await app.session.waitFor('[data-testid="album-layout-suggestion"]');
    await screenshot("page");
    const chosen = await clickFound<{ left: string; right: string }>(
      `const card = [...root.querySelectorAll('[data-testid="album-layout-suggestion"]')]
         .find((c) => c.getAttribute("aria-current") !== "true");
       return [card, { left: card.dataset.leftLayout, right: card.dataset.rightLayout }];`,
    );
    await savedAlbum("the suggested layout saved", (album) => {
      const spread = album.spreads.find((entry) => entry.spread_index === 0);
      return (
        spread?.left.layout === chosen.left &&
        spread?.right.layout === chosen.right
      );
    });
  });

  it("changes the spacing between photos", async () => {
    await click("button", "Large");
    await savedAlbum(
      "the large mat saved",
      (album) => album.spacing_in === 0.625,
    );
  });

  it("zooms a frame with a pointer drag that undoes in one step", async () => {
    // The tab carries the spread's frame count after its name.
    await clickFound(
      `return [[...root.querySelectorAll('[role="tab"]')].find((t) => t.textContent.startsWith("Photo"))];`,
    );
    // The re-laid spread has an empty frame too: edit the one with the photo.
    await clickFound(
      `return [[...root.querySelectorAll("button[aria-pressed]")].find((b) => b.querySelector("img"))];`,
    );
    await app.session.waitFor('[data-testid="album-frame-zoom"]');
    const before = await savedAlbum("the album before zooming", () => true);
    const crops = new Map(
      firstSpreadSlots(before).map((slot) => [slot.photo_id, slot.crop!.w]),
    );
    const track = await app.session.execute<{
      x: number;
      y: number;
      w: number;
    }>(
      `const input = document.querySelector('[data-testid="album-frame-zoom"]');
       input.scrollIntoView({ block: "center" });
       const r = input.getBoundingClientRect();
       return { x: r.left, y: r.top + r.height / 2, w: r.width };`,
    );
    await dragBetween(
      app.session,
      [track.x + 4, track.y],
      [track.x + track.w * 0.6, track.y],
    );
    const zoomed = await savedAlbum("the zoomed crop saved", (album) =>
      firstSpreadSlots(album).some(
        (slot) => slot.crop!.w < (crops.get(slot.photo_id) ?? 0) - 0.05,
      ),
    );
    const changed = firstSpreadSlots(zoomed).filter(
      (slot) => slot.crop!.w < (crops.get(slot.photo_id) ?? 0) - 0.05,
    );
    assert.equal(changed.length, 1, "one frame zoomed");
    await screenshot("photo");

    // The whole drag is one undo step.
    await pressUndo();
    await savedAlbum("the zoom undone", (album) =>
      firstSpreadSlots(album).every(
        (slot) =>
          Math.abs(slot.crop!.w - (crops.get(slot.photo_id) ?? 0)) < 0.001,
      ),
    );
  });

  it("adds a layer to the frame, restacks it by its handle and removes one", async () => {
    await click("button", "Layers");
    await click("button", "+ Add layer");
    await app.session.waitFor('[role="dialog"] li button');
    // The local service serves the thumbnails and the API from one address: a save queued
    // behind the dialog's thumbnails would wait for them, so they finish loading first.
    await app.session.waitUntil(
      `(() => {
        const list = document.querySelector('[role="dialog"] ul');
        const bottom = list.getBoundingClientRect().bottom;
        return [...list.querySelectorAll("img")]
          .filter((image) => image.getBoundingClientRect().top < bottom)
          .every((image) => image.complete && image.naturalWidth > 0);
      })()`,
      20_000,
    );
    await clickFound(
      `return [document.querySelectorAll('[role="dialog"] li button')[3]];`,
    );
    const added = await savedAlbum("the layer saved", (album) =>
      firstSpreadSlots(album).some((slot) => slot.layers?.length === 2),
    );
    const [base, top] = firstSpreadSlots(added).find(
      (slot) => slot.layers?.length === 2,
    )!.layers!;

    // Drag the top layer's handle onto the base layer's row: it becomes the base.
    const points = await app.session.execute<number[][]>(
      `const rows = [...document.querySelectorAll('[data-testid="album-layer-row"]')];
       rows[0].scrollIntoView({ block: "center" });
       const handle = rows[0].querySelector('[aria-label="Move layer 2"]').getBoundingClientRect();
       const below = rows[1].getBoundingClientRect();
       return [[handle.left + handle.width / 2, handle.top + handle.height / 2],
               [below.left + below.width / 2, below.top + below.height / 2]];`,
    );
    await dragBetween(
      app.session,
      points[0] as [number, number],
      points[1] as [number, number],
    );
    await savedAlbum("the layers restacked", (album) =>
      firstSpreadSlots(album).some(
        (slot) =>
          slot.layers?.length === 2 &&
          slot.layers[0].photo_id === top.photo_id &&
          slot.layers[1].photo_id === base.photo_id &&
          slot.photo_id === top.photo_id,
      ),
    );
    await click("button", "Remove layer 2");
    await savedAlbum("the layer removed", (album) =>
      firstSpreadSlots(album).every((slot) => !slot.layers),
    );
  });
});
