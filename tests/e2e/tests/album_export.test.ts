// Print files and the page-turn view from the real album editor window against the local studio
// service: a JPEG export into a folder chosen in the native folder dialog, and the Flip view
// turning a page under real pointer input.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import {
  existsSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  rmSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { RunningApp } from "../src/app.ts";
import {
  clickLabelled,
  openAlbumEditor,
  startWithSeededAlbum,
  type SeededAlbum,
} from "../src/album_editor.ts";
import { chooseFolderInPanel } from "../src/desktop.ts";
import { shot } from "../src/galleries.ts";
import { dragBetween } from "../src/pointer.ts";
import type { RunningService } from "../src/service.ts";

const COUNTER = '[data-testid="flipbook-counter"]';

/** Waits for the page state; a timeout says what the window showed instead. */
async function until(app: RunningApp, expression: string, timeoutMs: number) {
  try {
    await app.session.waitUntil(expression, timeoutMs);
  } catch {
    const shown = await app.session.execute<string>(
      `const flip = document.querySelector('[data-testid="flipbook-screen"]');
       return (flip ?? document.body).innerText.slice(0, 600)`,
    );
    assert.fail(`never true: ${expression}\nthe window showed: ${shown}`);
  }
}

/** Waits until the file exists, for as long as an export may take. */
async function fileAppears(path: string, timeoutMs: number) {
  const deadline = Date.now() + timeoutMs;
  while (!existsSync(path)) {
    assert.ok(Date.now() < deadline, `${path} never appeared`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

describe("album print files and the flip view", () => {
  let service: RunningService;
  let app: RunningApp;
  let seeded: SeededAlbum;
  let chosen: string;

  before(async () => {
    ({ service, app, album: seeded } = await startWithSeededAlbum());
    await openAlbumEditor(app, seeded, { width: 1440, height: 900 });
    chosen = mkdtempSync(join(tmpdir(), "nobra-album-export-"));
  });
  after(async () => {
    await app?.close();
    await service?.close();
    if (chosen) rmSync(chosen, { recursive: true, force: true });
  });

  it("exports JPEG sides at 300 ppi into the folder chosen in the folder dialog", async () => {
    await clickLabelled(app, "Export");
    await app.session.waitUntil(
      `document.body.textContent.includes("Print shop ready")`,
    );
    await app.session.execute(
      `[...document.querySelectorAll('[role="dialog"] button')].find((b) => b.textContent.trim() === "Export").click()`,
    );
    await chooseFolderInPanel(chosen);

    // The files go into a folder named after the album, inside the chosen one.
    const title = await app.session.execute<string>(
      `return document.querySelector('[data-testid="album-editor-window"] h1').textContent`,
    );
    const folder = join(chosen, title);
    await fileAppears(join(folder, "print-spec.txt"), 400_000);
    assert.deepEqual(readdirSync(chosen), [title]);
    const files = readdirSync(folder).sort();
    // The seeded layout opens with a photo across its first spread (one side, page 2), then
    // nine spreads printed front and back.
    const expected = ["01-cover-wrap.jpg", "02-page-2-front.jpg"];
    for (let sheet = 2; sheet <= 10; sheet++) {
      const front = 2 * sheet;
      expected.push(
        `${String(2 * sheet - 1).padStart(2, "0")}-page-${front}-front.jpg`,
        `${String(2 * sheet).padStart(2, "0")}-page-${front + 1}-back.jpg`,
      );
    }
    expected.push("print-spec.txt");
    assert.deepEqual(files, expected);

    for (const name of files.filter((file) => file.endsWith(".jpg"))) {
      const density = execFileSync(
        "identify",
        ["-format", "%x %y %U", join(folder, name)],
        { encoding: "utf8" },
      );
      assert.equal(density, "300 300 PixelsPerInch", name);
    }
    const spec = readFileSync(join(folder, "print-spec.txt"), "utf8");
    assert.match(spec, /^.+\n={38}\n\nTitle: /);
  });

  it("opens the flip view from the toolbar and turns a page under the pointer", async () => {
    await clickLabelled(app, "Flip");
    await until(
      app,
      `/^\\d+ \\/ \\d+$/.test(document.querySelector('${COUNTER}')?.textContent ?? "")`,
      300_000,
    );
    const counter = () =>
      app.session.execute<string>(
        `return document.querySelector('${COUNTER}').textContent`,
      );
    const [first, views] = (await counter()).split(" / ").map(Number);
    assert.ok(first < views, `opened on ${first} of ${views}`);
    await app.session.waitUntil(
      `[...document.querySelectorAll('[data-testid="flipbook-side"] img')].every((image) => image.complete)`,
      20_000,
    );
    await shot(app, "album-flip-view-1440x900");

    // From the right page's bottom corner across the spine to the left page.
    const box = await app.session.execute<{
      left: number;
      top: number;
      width: number;
      height: number;
    }>(
      `const r = document.querySelector('[data-testid="flipbook-book"]').getBoundingClientRect();
       return { left: r.left, top: r.top, width: r.width, height: r.height };`,
    );
    await dragBetween(
      app.session,
      [box.left + box.width - 6, box.top + box.height - 6],
      [box.left + box.width * 0.15, box.top + box.height - 40],
    );
    await until(
      app,
      `document.querySelector('${COUNTER}').textContent === "${first + 1} / ${views}"`,
      10_000,
    );
    await shot(app, "album-flip-view-turned-1440x900");

    await clickLabelled(app, "Back to editor");
    await app.session.waitFor('[data-testid="album-spread-tile"]', 10_000);
  });
});
