// The spread canvas in the real album editor window against the local studio service, driven
// with real pointer input: a frame dragged by a handle and moved is one undo step each and is
// saved; a photo dragged onto another swaps them; a divider drag resizes both neighbours.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import type { RunningApp } from "../src/app.ts";
import {
  lastPutAlbum,
  openAlbumEditor,
  startWithSeededAlbum,
  type SeededAlbum,
  type StoredSpread,
} from "../src/album_editor.ts";
import { shot } from "../src/galleries.ts";
import type { RunningService } from "../src/service.ts";
import { eventually } from "../src/sign_in.ts";

const STAGE = '[data-testid="album-canvas-stage"]';
const FRAME = '[data-testid="album-frame"]';
const BADGE = '[data-testid="album-save-badge"]';

interface Box {
  left: number;
  top: number;
  width: number;
  height: number;
}
interface FrameInfo extends Box {
  id: string;
  label: string;
  style: { left: string; top: string; width: string; height: string };
}

type Step = Record<string, unknown>;

/** One gesture of the primary button through WebDriver actions, Shift held when asked. */
async function drag(
  app: RunningApp,
  from: [number, number],
  to: [number, number],
  { shift = false, steps = 10 } = {},
) {
  const [fx, fy] = from.map(Math.round);
  const [tx, ty] = to.map(Math.round);
  const pointer: Step[] = [
    { type: "pointerMove", duration: 0, origin: "viewport", x: fx, y: fy },
    { type: "pointerDown", button: 0 },
    ...Array.from({ length: steps }, (_, i) => ({
      type: "pointerMove",
      duration: 16,
      origin: "viewport",
      x: Math.round(fx + ((tx - fx) * (i + 1)) / steps),
      y: Math.round(fy + ((ty - fy) * (i + 1)) / steps),
    })),
    { type: "pause", duration: 100 },
    { type: "pointerUp", button: 0 },
  ];
  const actions: Step[] = [
    {
      type: "pointer",
      id: "mouse",
      parameters: { pointerType: "mouse" },
      actions: pointer,
    },
  ];
  if (shift) {
    // Shift goes down before the press and comes up after the release.
    const keys: Step[] = [
      { type: "keyDown", value: "\uE008" },
      ...pointer.slice(1).map(() => ({ type: "pause", duration: 0 })),
      { type: "keyUp", value: "\uE008" },
    ];
    actions.unshift({ type: "key", id: "keyboard", actions: keys });
    pointer.unshift({ type: "pause", duration: 0 });
  }
  await app.session.command("POST", "/actions", { actions });
  await app.session.command("DELETE", "/actions");
}

describe("album spread canvas", () => {
  let service: RunningService;
  let app: RunningApp;
  let album: SeededAlbum;

  const frames = () =>
    app.session.execute<FrameInfo[]>(
      `return [...document.querySelectorAll('${FRAME}')].map((element) => {
         const r = element.getBoundingClientRect();
         const s = element.style;
         return { id: element.getAttribute("data-album-frame-id"), label: element.getAttribute("aria-label"),
           left: r.left, top: r.top, width: r.width, height: r.height,
           style: { left: s.left, top: s.top, width: s.width, height: s.height } };
       });`,
    );
  const centre = (box: Box): [number, number] => [
    box.left + box.width / 2,
    box.top + box.height / 2,
  ];
  const activeSpreadId = () =>
    app.session.execute<string>(
      `return document.querySelector('${STAGE}')?.getAttribute("data-spread-id") ?? ""`,
    );
  const pressCtrl = (key: string, shift = false) =>
    app.session.execute(
      `window.dispatchEvent(new KeyboardEvent("keydown", { key: arguments[0], ctrlKey: true, shiftKey: arguments[1], bubbles: true, cancelable: true }))`,
      key,
      shift,
    );
  const saved = () =>
    app.session.waitUntil(
      `document.querySelector('${BADGE}')?.textContent === "Saved"`,
      10_000,
    );

  /** Opens the first page spread whose page has at least `count` frames and a divider. */
  async function openSpreadWithDivider(): Promise<string> {
    const tiles = await app.session.execute<number>(
      `return document.querySelectorAll('[data-testid="album-spread-tile"]').length`,
    );
    for (let index = 0; index < tiles; index++) {
      await app.session.execute(
        `document.querySelectorAll('[data-testid="album-spread-tile"]')[arguments[0]].click()`,
        index,
      );
      await app.session.waitFor(STAGE, 5000);
      const found = await app.session.execute<boolean>(
        `return !!document.querySelector('[data-testid="album-frame-divider"]')`,
      );
      if (found) return activeSpreadId();
    }
    assert.fail("no spread of the generated album has two frames side by side");
  }

  async function storedSpread(spreadId: string) {
    return eventually(async () => {
      const stored = await lastPutAlbum(album.albumId);
      return stored?.spreads.find(
        (spread: StoredSpread) => spread.key === spreadId,
      );
    }, "the saved spread");
  }

  before(async () => {
    ({ service, app, album } = await startWithSeededAlbum());
    await openAlbumEditor(app, album, { width: 1440, height: 900 });
    await app.session.waitUntil(
      `[...document.images].every((image) => image.complete)`,
      20_000,
    );
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("makes a handle resize and a Shift move one undo step each, and saves the moved frame", async () => {
    const spreadId = await openSpreadWithDivider();
    const [first] = await frames();
    // Select the frame, then pull its bottom-right corner in to make room around it.
    await app.session.execute(
      `document.querySelector('[data-album-frame-id="${first.id}"]').dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }))`,
    );
    const handle = await app.session.execute<Box>(
      `const r = document.querySelector('[data-album-frame-id="${first.id}"] [data-handle="corner-se"]').getBoundingClientRect();
       return { left: r.left, top: r.top, width: r.width, height: r.height };`,
    );
    const corner = centre(handle);
    await drag(app, corner, [
      corner[0] - first.width * 0.4,
      corner[1] - first.height * 0.4,
    ]);
    const resized = (await frames()).find((frame) => frame.id === first.id)!;
    assert.ok(
      resized.width < first.width - 10,
      `resized to ${resized.width} from ${first.width}`,
    );

    const from = centre(resized);
    await drag(
      app,
      from,
      [from[0] + resized.width * 0.3, from[1] + resized.height * 0.3],
      {
        shift: true,
      },
    );
    const moved = (await frames()).find((frame) => frame.id === first.id)!;
    assert.ok(
      moved.left > resized.left + 5,
      `moved to ${moved.left} from ${resized.left}`,
    );
    assert.equal(moved.width, resized.width);

    // One undo puts the frame back where the move began; the resize is its own step.
    await pressCtrl("z");
    const undone = (await frames()).find((frame) => frame.id === first.id)!;
    assert.deepEqual(undone.style, resized.style);
    await pressCtrl("z", true);
    await saved();
    const spread = await storedSpread(spreadId);
    const slots = [...spread.left.slots, ...spread.right.slots];
    // Stored bounds are fractions of the frame's page; the canvas draws fractions of the spread.
    const onPage = (value: string) => (parseFloat(value) / 100) * 2;
    const movedSlot = slots.find(
      (slot) =>
        slot.bounds &&
        Math.abs(slot.bounds.w - onPage(moved.style.width)) < 0.002,
    );
    assert.ok(
      movedSlot,
      `no saved slot is ${moved.style.width} of the spread wide`,
    );
    assert.ok(
      Math.abs(movedSlot.bounds!.y - onPage(moved.style.top) / 2) < 0.002,
    );
  });

  it("swaps two photos when one is dragged onto the other, and saves the swap", async () => {
    const spreadId = await activeSpreadId();
    const [a, b] = await frames();
    const photoIdOf = (fileName: string) => {
      const photo = album.layout.photos.find(
        (entry) => entry.file_name === fileName,
      );
      return String(photo?.id ?? photo?.photo_id);
    };
    const [idA, idB] = [photoIdOf(a.label), photoIdOf(b.label)];
    const slotsHolding = (spread: StoredSpread, photoId: string) =>
      [...spread.left.slots, ...spread.right.slots]
        .filter((slot) => slot.photo_id === photoId)
        .map((slot) => slot.slot);
    const before = await storedSpread(spreadId);

    await drag(app, centre(a), centre(b), { steps: 14 });
    await app.session.waitUntil(
      `document.querySelector('[data-album-frame-id="${a.id}"]')?.getAttribute("aria-label") === ${JSON.stringify(b.label)}`,
      5000,
    );
    const after = await frames();
    assert.equal(after.find((frame) => frame.id === b.id)!.label, a.label);
    await app.session.waitUntil(
      `!document.querySelector('[data-testid="album-drag-ghost"]')`,
    );

    // The saved spread has each photo in the other's slot.
    await saved();
    const spread = await eventually(async () => {
      const latest = await storedSpread(spreadId);
      const swapped =
        slotsHolding(latest, idA).join() === slotsHolding(before, idB).join();
      return swapped ? latest : undefined;
    }, "the saved swap");
    assert.deepEqual(slotsHolding(spread, idB), slotsHolding(before, idA));
  });

  it("resizes both neighbours together when the line between them is dragged", async () => {
    const divider = await app.session.execute<Box & { axis: string }>(
      `const d = document.querySelector('[data-testid="album-frame-divider"]'); const r = d.getBoundingClientRect();
       return { left: r.left, top: r.top, width: r.width, height: r.height, axis: d.getAttribute("data-divider-axis") };`,
    );
    const before = await frames();
    const start = centre(divider);
    const end: [number, number] =
      divider.axis === "x"
        ? [start[0] + 45, start[1]]
        : [start[0], start[1] + 45];
    await drag(app, start, end);
    const after = await frames();
    const changed = after.filter((frame) => {
      const old = before.find((entry) => entry.id === frame.id)!;
      return (
        Math.abs(old.width - frame.width) > 5 ||
        Math.abs(old.height - frame.height) > 5
      );
    });
    assert.ok(changed.length >= 2, `${changed.length} frames changed size`);
    await pressCtrl("z");
    const undone = await frames();
    assert.deepEqual(
      undone.map((frame) => frame.style),
      before.map((frame) => frame.style),
    );
  });

  it("snaps a divider's gap onto the page's third at 0.01 of the page, not at 0.02", async () => {
    interface Line {
      axis: string;
      side: string;
      edge: number;
      gap: number;
      centre: [number, number];
    }
    const lines = () =>
      app.session.execute<Line[]>(
        `return [...document.querySelectorAll('[data-testid="album-frame-divider"]')].map((d) => {
           const r = d.getBoundingClientRect();
           return { axis: d.getAttribute("data-divider-axis"), side: d.getAttribute("data-divider-side"),
             edge: Number(d.getAttribute("data-divider-edge")), gap: Number(d.getAttribute("data-divider-gap")),
             centre: [r.left + r.width / 2, r.top + r.height / 2] };
         });`,
      );
    const stage = await app.session.execute<Box>(
      `const r = document.querySelector('${STAGE}').getBoundingClientRect();
       return { left: r.left, top: r.top, width: r.width, height: r.height };`,
    );
    for (const [offset, snaps] of [
      [0.01, true],
      [0.02, false],
    ] as const) {
      const [line] = await lines();
      assert.ok(line, "a divider between neighbouring frames");
      const across = line.axis === "x";
      // Along x a page is half the spread (the right one starts at its middle); along y, all of it.
      const pageStart = across && line.side === "right" ? 0.5 : 0;
      const extent = across ? 0.5 : 1;
      const third = pageStart + extent / 3;
      // The gap's centre dragged to the page's third plus the offset, in page lengths.
      const wanted = third + offset * extent;
      const to: [number, number] = across
        ? [stage.left + wanted * stage.width, line.centre[1]]
        : [line.centre[0], stage.top + wanted * stage.height];
      await drag(app, line.centre, to);
      const moved = (await lines()).find(
        (entry) => entry.axis === line.axis && entry.side === line.side,
      )!;
      const centre = moved.edge + moved.gap / 2;
      const off = Math.abs(centre - third) / extent;
      if (snaps)
        assert.ok(off < 0.001, `${line.axis} centre ${centre}, third ${third}`);
      else
        assert.ok(
          off > 0.015,
          `${line.axis} centre ${centre} snapped to ${third}`,
        );
      await pressCtrl("z");
    }
  });

  it("looks finished at 1440 × 900", async () => {
    await app.session.execute(`document.activeElement?.blur?.()`);
    const path = await shot(app, "album-canvas-edit");
    assert.ok(path.endsWith(".png"));
  });
});
