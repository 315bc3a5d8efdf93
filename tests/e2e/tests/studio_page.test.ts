// The studio page editor in the real window against the local studio service: a hero chosen in
// the native files panel lands in storage and leads the page; videos go resumably from the
// service's threshold on; texts and switches save in order and typing is kept on leaving; the
// hero is framed by dragging and by Ctrl+wheel without zooming the page.
import { after, before, beforeEach, describe, it } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { execFile } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { promisify } from "node:util";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { pressKeysHere, waitForWindow } from "../src/desktop.ts";
import { makeJpegs } from "../src/media.ts";
import { clickButton, waitForText } from "../src/page_actions.ts";
import { dragBetween } from "../src/pointer.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import {
  apiLog,
  eventually,
  signInDirectly,
  type LogEntry,
} from "../src/sign_in.ts";
import { seedStudioPage } from "../src/studio_page.ts";

const run = promisify(execFile);
const settle = () => new Promise((r) => setTimeout(r, 500));
const EDITOR = '[data-testid="studio-page-editor"]';
/** Page script: type(text) puts the text in the open tagline field as typing would. */
const TYPE_TAGLINE = `const type = (text) => {
  const input = document.querySelector('input[aria-label="Tagline"]');
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set.call(input, text);
  input.dispatchEvent(new Event("input", { bubbles: true }));
};`;
const HERO = '[data-testid="section-hero"]';

interface Item {
  mediaType: string;
  storageKey?: string;
  streamUid?: string;
  isHero?: boolean;
  heroFocalX?: number;
  heroFocalScale?: number;
}
interface PortfolioRecord {
  owner_id: string;
  tagline?: string;
  theme?: string;
  portfolioPhotos: Item[];
}

const sha256 = (bytes: Uint8Array) =>
  createHash("sha256").update(bytes).digest("hex");

async function portfolio(): Promise<PortfolioRecord> {
  const all = await control<PortfolioRecord[]>("GET", "/data/portfolios");
  return all.find((p) => p.owner_id === "user-ana")!;
}

async function portfolioPuts(): Promise<number> {
  return (await apiLog()).filter(
    (e) => e.method === "PUT" && e.path === "/api/me/portfolio",
  ).length;
}

/** Chooses one file in the native "Open File" panel by typing its path. */
async function chooseFile(path: string) {
  const panel = await waitForWindow("Open File");
  await run("xdotool", ["windowfocus", "--sync", panel]);
  await pressKeysHere("ctrl+l");
  await run("xdotool", ["type", "--delay", "20", path]);
  await settle();
  await pressKeysHere("Return");
}

describe("the studio page editor", () => {
  let service: RunningService;
  let app: RunningApp;
  const folder = mkdtempSync(join(tmpdir(), "nobra-studio-"));
  const session = () => app.session;

  const openEditor = () =>
    eventually(
      () =>
        session().execute<boolean>(
          `if (document.querySelector(arguments[1]) && !document.querySelector('[data-testid="studio-page-loading"]')) return true;
           const card = [...document.querySelectorAll("button")].find((b) =>
             b.textContent.trim().startsWith(arguments[0]));
           if (card) { card.click(); return false; }
           if (!document.querySelector('[data-testid="studio-settings"]'))
             document.querySelector('[data-testid="sidebar-studio-settings"]')?.click();
           return false;`,
          "Studio profile",
          EDITOR,
        ),
      "the studio page editor",
      30_000,
    );

  /** Opens the tagline for typing (a click on it), unless it is open already. */
  const startEditingTagline = async () => {
    await session().execute(
      `if (!document.querySelector('input[aria-label="Tagline"]'))
         [...document.querySelectorAll('[role="button"]')]
           .find((b) => b.getAttribute("aria-label") === "Tagline").click();`,
    );
    await session().waitFor('input[aria-label="Tagline"]');
  };

  /** Presses the enabled button whose text begins with this text (its hint follows it). */
  const pressStarting = (text: string) =>
    eventually(
      () =>
        session().execute<boolean>(
          `const button = [...document.querySelectorAll("button")].find(
             (b) => b.textContent.trim().startsWith(arguments[0]) && !b.disabled);
           button?.click();
           return Boolean(button);`,
          text,
        ),
      `the button "${text}"`,
    );

  const leaveEditor = () =>
    session().execute(
      `document.querySelector('[data-testid="sidebar-home"]')?.click()`,
    );

  before(async () => {
    service = await startStudioService("base");
    app = await launchApp({ home: makeHome() });
    await signInDirectly(app);
  });
  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(folder, { recursive: true, force: true });
  });
  beforeEach(async () => {
    await leaveEditor();
    await session().waitUntil(`!document.querySelector('${EDITOR}')`);
  });

  it("sets a JPEG hero from the computer: its progress shown, stored, first, framed afresh and shown", async () => {
    const [jpeg] = makeJpegs(folder, 1, "1600x900");
    await openEditor();
    await clickButton(session(), "Change hero photo");
    await pressStarting("Upload from computer");
    // Storage holds its answer back a while, so the hero shows how far the bytes got.
    await control("POST", "/storage/delay", { delayMs: 2_000 });
    try {
      await chooseFile(jpeg);
      await session().waitUntil(
        `(() => { const bar = document.querySelector('${HERO} [role="progressbar"][aria-label="Hero upload"]');
                  return !!bar && Number(bar.getAttribute("aria-valuenow")) > 0; })()`,
        15_000,
      );
    } finally {
      await control("POST", "/storage/delay", { delayMs: 0 });
    }
    await waitForText(session(), "Hero photo updated", 30_000);
    assert.equal(
      await session().execute<boolean>(
        `return !document.querySelector('[role="progressbar"]')`,
      ),
      true,
    );
    const page = await eventually(async () => {
      const record = await portfolio();
      return record.portfolioPhotos[0]?.storageKey?.endsWith("IMG_0001.jpg")
        ? record
        : null;
    }, "the new hero saved");
    const hero = page.portfolioPhotos[0];
    assert.equal(hero.isHero, true);
    assert.equal(hero.heroFocalX, undefined);
    assert.equal(hero.heroFocalScale, undefined);
    assert.equal(page.portfolioPhotos.filter((i) => i.isHero).length, 1);
    const storage = await control<{
      objects: { key: string; sha256: string }[];
    }>("GET", "/storage");
    const stored = storage.objects.find((o) => o.key === hero.storageKey);
    assert.equal(stored?.sha256, sha256(readFileSync(jpeg)));
    await session().waitUntil(
      `(() => { const img = document.querySelector('[data-testid="hero-image"]');
                return !!img && img.complete && img.naturalWidth > 0; })()`,
      20_000,
    );
  });

  it("sends a video of the threshold's size resumably and one byte less simply", async () => {
    const threshold = 64 * 1024;
    await control("POST", "/config", { portfolioTusThresholdBytes: threshold });
    const at = join(folder, "at.mp4");
    const below = join(folder, "below.mp4");
    writeFileSync(at, Buffer.alloc(threshold, 7));
    writeFileSync(below, Buffer.alloc(threshold - 1, 9));
    await openEditor();
    const videoCount = async () =>
      (await portfolio()).portfolioPhotos.filter((i) => i.mediaType === "video")
        .length;
    const lastSeq = async () =>
      Math.max(
        0,
        ...(await control<LogEntry[]>("GET", "/log")).map((e) => e.seq),
      );
    for (const path of [at, below]) {
      await clickButton(session(), "Add photo");
      await pressStarting("Upload from computer");
      const [videosBefore, seqBefore] = [await videoCount(), await lastSeq()];
      await chooseFile(path);
      await eventually(
        async () => (await videoCount()) === videosBefore + 1,
        "the video added to the page",
        30_000,
      );
      const streamCalls = (await control<LogEntry[]>("GET", "/log"))
        .filter((e) => e.seq > seqBefore && e.path.includes("streams/"))
        .map((e) => e.method);
      if (path === at)
        assert.ok(streamCalls.includes("PATCH"), `tus for ${streamCalls}`);
      else assert.deepEqual(streamCalls, ["POST"]);
      await session().waitUntil(
        `!document.querySelector('[data-testid="save-state"]')`,
        15_000,
      );
    }
    const storage = await control<{
      objects: { key: string; sha256: string }[];
    }>("GET", "/storage");
    // The two added last, after any video the page had.
    const videos = (await portfolio()).portfolioPhotos
      .filter((i) => i.mediaType === "video")
      .slice(-2);
    assert.deepEqual(
      videos.map(
        (v) =>
          storage.objects.find((o) => o.key === `streams/${v.streamUid}`)
            ?.sha256,
      ),
      [sha256(readFileSync(at)), sha256(readFileSync(below))],
    );
  });

  it("saves a switch at once and the typed tagline after it; leaving keeps the tagline", async () => {
    await openEditor();
    const puts = await portfolioPuts();
    await startEditingTagline();
    // Typed, then Dark switched on in the same moment: well inside the typing pause.
    await session().executeAsync(
      `const done = arguments[arguments.length - 1];
       ${TYPE_TAGLINE}
       type("Light, kept honest");
       [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "Sections").click();
       const press = () => {
         const dark = document.querySelector('[role="switch"][aria-label="Dark theme"]');
         if (!dark) return requestAnimationFrame(press);
         dark.click();
         done();
       };
       press();`,
    );
    await eventually(
      async () => (await portfolioPuts()) === puts + 2,
      "two saves",
    );
    // The switch went first, carrying the text typed so far; the text's own save kept it dark.
    const sent = (await apiLog())
      .filter((e) => e.method === "PUT" && e.path === "/api/me/portfolio")
      .slice(-2)
      .map((e) => e.body as { theme?: string; tagline?: string });
    assert.deepEqual(
      sent.map((body) => [body.theme, body.tagline]),
      [
        ["dark", "Light, kept honest"],
        ["dark", "Light, kept honest"],
      ],
    );
    const saved = await portfolio();
    assert.equal(saved.theme, "dark");
    assert.equal(saved.tagline, "Light, kept honest");

    // Typing and leaving in one moment: the waiting text is sent as the editor goes.
    await session().execute(
      `document.body.dispatchEvent(new PointerEvent("pointerdown", { bubbles: true }))`,
    );
    await startEditingTagline();
    await session().execute(
      `${TYPE_TAGLINE}
       type("Left in a hurry");
       document.querySelector('[data-testid="sidebar-home"]').click();`,
    );
    await eventually(
      async () => (await portfolio()).tagline === "Left in a hurry",
      "the tagline saved on leaving",
    );
    assert.equal((await portfolio()).theme, "dark");
  });

  it("frames the hero by dragging and by Ctrl+wheel, one save per gesture, the page unzoomed", async () => {
    const [jpeg] = makeJpegs(folder, 1, "3000x1000");
    await seedStudioPage(readFileSync(jpeg));
    await openEditor();
    await session().waitUntil(
      `(() => { const img = document.querySelector('[data-testid="hero-image"]');
                return !!img && img.naturalWidth > 0; })()`,
      20_000,
    );
    const box = await session().execute<{ x: number; y: number; w: number }>(
      `const r = document.querySelector('${HERO}').getBoundingClientRect();
       return { x: r.left + r.width / 2, y: r.top + 120, w: r.width };`,
    );
    const puts = await portfolioPuts();
    await dragBetween(session(), [box.x, box.y], [box.x - 200, box.y]);
    await eventually(
      async () => (await portfolioPuts()) === puts + 1,
      "one save of the drag",
    );
    const dragged = (await portfolio()).portfolioPhotos.find((i) => i.isHero)!;
    assert.ok(
      dragged.heroFocalX !== undefined && dragged.heroFocalX !== 0.5,
      "a new focal x",
    );

    const outcome = await session().execute<{
      prevented: boolean[];
      scale: number;
    }>(
      `const hero = document.querySelector('${HERO}');
       const prevented = [];
       for (let i = 0; i < 3; i++) {
         const wheel = new WheelEvent("wheel", { deltaY: -3, deltaMode: 1, ctrlKey: true, bubbles: true, cancelable: true });
         hero.dispatchEvent(wheel);
         prevented.push(wheel.defaultPrevented);
       }
       return { prevented, scale: window.visualViewport ? window.visualViewport.scale : 1 };`,
    );
    assert.deepEqual(outcome.prevented, [true, true, true]);
    assert.equal(outcome.scale, 1);
    // The wheel steps between two frames are applied at the next one.
    const shown = Number(
      await session().executeAsync<string>(
        `const done = arguments[arguments.length - 1];
         requestAnimationFrame(() => done(document.querySelector('${HERO}').dataset.zoom));`,
      ),
    );
    assert.ok(shown > 1);
    await eventually(
      async () => (await portfolioPuts()) === puts + 2,
      "one save of the zoom",
    );
    await session().waitUntil(
      `!document.querySelector('[data-testid="save-state"]')`,
      15_000,
    );
    const zoomed = (await portfolio()).portfolioPhotos.find((i) => i.isHero)!;
    assert.equal(zoomed.heroFocalScale!.toFixed(2), shown.toFixed(2));
    assert.equal(await portfolioPuts(), puts + 2);
  });

  it("zooms the hero with a real Ctrl+wheel and neither zooms nor scrolls the window", async () => {
    await openEditor();
    // Scrolled a little, so that a wheel the page did not keep for itself would scroll it back.
    const SCROLLED = 120;
    const before = await session().executeAsync<{
      width: number;
      ratio: number;
      zoom: number;
      scrollTop: number;
      x: number;
      y: number;
    }>(
      `const done = arguments[arguments.length - 1];
       const scroller = document.querySelector('[data-testid="studio-page-scroller"]');
       scroller.scrollTop = ${SCROLLED};
       requestAnimationFrame(() => {
         const r = document.querySelector('${HERO}').getBoundingClientRect();
         done({ width: window.innerWidth, ratio: window.devicePixelRatio,
                zoom: Number(document.querySelector('${HERO}').dataset.zoom),
                scrollTop: scroller.scrollTop,
                x: Math.round(r.left + r.width / 2), y: Math.round(Math.max(r.top, 0) + 160) });
       });`,
    );
    assert.equal(before.scrollTop, SCROLLED);
    const puts = await portfolioPuts();
    const window = await waitForWindow("Nobra");
    await run("xdotool", [
      "mousemove",
      "--window",
      window,
      String(before.x),
      String(before.y),
    ]);
    await run("xdotool", ["keydown", "ctrl"]);
    try {
      for (let i = 0; i < 3; i++) await run("xdotool", ["click", "4"]);
    } finally {
      await run("xdotool", ["keyup", "ctrl"]);
    }
    await eventually(
      async () => (await portfolioPuts()) === puts + 1,
      "one save of the zoom",
    );
    const after = await session().execute<{
      width: number;
      ratio: number;
      zoom: number;
      scrollTop: number;
    }>(
      `return { width: window.innerWidth, ratio: window.devicePixelRatio,
                zoom: Number(document.querySelector('${HERO}').dataset.zoom),
                scrollTop: document.querySelector('[data-testid="studio-page-scroller"]').scrollTop };`,
    );
    assert.ok(after.zoom > before.zoom, `zoom ${before.zoom} -> ${after.zoom}`);
    assert.deepEqual(
      [after.width, after.ratio, after.scrollTop],
      [before.width, before.ratio, SCROLLED],
      "the window's zoom and scroll are left alone",
    );
    await session().waitUntil(
      `!document.querySelector('[data-testid="save-state"]')`,
      15_000,
    );
    assert.equal(await portfolioPuts(), puts + 1);
  });
});
