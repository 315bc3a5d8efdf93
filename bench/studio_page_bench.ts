// The studio page editor in the real window with a full page (a hero and eleven work tiles):
// the page's own work per pointer move while the hero is dragged and per Ctrl+wheel step while
// it is zoomed, and the frame after each key typed into the tagline. The baseline is the idle
// page's frames in the same run. Beside each gesture's figures, the processor time per step and
// the threads it went to, which a busy machine does not swamp. Run by bench/studio_page.sh under
// Xvfb; exits non-zero when a target is missed.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchApp } from "../tests/e2e/src/app.ts";
import { makeJpegs } from "../tests/e2e/src/media.ts";
import { startStudioService } from "../tests/e2e/src/service.ts";
import { eventually, signInDirectly } from "../tests/e2e/src/sign_in.ts";
import { seedStudioPage } from "../tests/e2e/src/studio_page.ts";
import type { Session } from "../tests/e2e/src/webdriver.ts";
import { costPerFrame, describeCost, threadTimes } from "./frame_cost.ts";
import { FRAME_WORK_HELPERS, frameVerdict, printLoad } from "./verdict.ts";

const ITEMS = 12;
const MOVES = 60;
const HERO = '[data-testid="section-hero"]';
const EDITOR = '[data-testid="studio-page-editor"]';

const HELPERS = `
  const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
  const until = async (test, ms = 30000) => {
    const end = performance.now() + ms;
    while (!test()) {
      if (performance.now() > end) throw new Error("timed out in the page: " + test);
      await frame();
    }
  };
`;

const inPage = <T>(session: Session, body: string) =>
  session.evaluate<T>(
    `(async () => { ${HELPERS} ${FRAME_WORK_HELPERS} ${body} })()`,
  );

async function openEditor(session: Session) {
  await eventually(
    () =>
      session.execute<boolean>(
        `if (document.querySelectorAll('[data-testid="work-tile"]').length >= ${ITEMS - 1}) return true;
         const card = [...document.querySelectorAll("button")].find((b) =>
           b.textContent.trim().startsWith("Studio profile"));
         if (card) { card.click(); return false; }
         if (!document.querySelector('${EDITOR}') && !document.querySelector('[data-testid="studio-settings"]'))
             document.querySelector('[data-testid="sidebar-studio-settings"]')?.click();
         return false;`,
      ),
    "the studio page editor with its tiles",
    60_000,
  );
  await session.waitUntil(
    `(() => { const img = document.querySelector('[data-testid="hero-image"]');
              return !!img && img.naturalWidth > 0; })()`,
    30_000,
  );
}

/**
 * The hero dragged across and back, one pointer move a frame. The 2:1 picture at zoom 1 has about
 * 160 px to give on each side in this window; the drag stays within it, so every move measured
 * moves the picture (a move held at the frame's edge would cost nothing and flatter the figure).
 */
const dragFrames = (session: Session) =>
  inPage<{ frames: number[]; work: number[] }>(
    session,
    `const hero = document.querySelector('${HERO}');
     const box = hero.getBoundingClientRect();
     const x0 = box.left + box.width / 2, y0 = box.top + 120;
     const pointer = (type, x) => hero.dispatchEvent(new PointerEvent(type, {
       bubbles: true, cancelable: true, isPrimary: true, pointerId: 1, pointerType: "mouse",
       button: 0, buttons: type === "pointerup" ? 0 : 1, clientX: x, clientY: y0 }));
     pointer("pointerdown", x0);
     const frames = [], work = []; let last = performance.now();
     for (let i = 1; i <= ${MOVES}; i++) {
       const f = i <= ${MOVES / 2} ? i / ${MOVES / 2} : 2 - i / ${MOVES / 2};
       const painted = await workedFrame(() => pointer("pointermove", x0 - 150 * f));
       frames.push(painted.at - last); work.push(painted.work); last = painted.at;
     }
     pointer("pointercancel", x0);
     return { frames: frames.slice(1), work: work.slice(1) };`,
  );

/** Ctrl+wheel steps in and out, one a frame. */
const zoomFrames = (session: Session) =>
  inPage<{ frames: number[]; work: number[] }>(
    session,
    `const hero = document.querySelector('${HERO}');
     const frames = [], work = []; let last = performance.now();
     for (let i = 1; i <= ${MOVES}; i++) {
       const deltaY = i <= ${MOVES / 2} ? -20 : 20;
       const painted = await workedFrame(() => hero.dispatchEvent(new WheelEvent("wheel", {
         deltaY, deltaMode: 0, ctrlKey: true, bubbles: true, cancelable: true })));
       frames.push(painted.at - last); work.push(painted.work); last = painted.at;
     }
     return { frames: frames.slice(1), work: work.slice(1) };`,
  );

/** Each key typed into the tagline until its frame is painted, a typist's interval apart. */
const keystrokeFrames = (session: Session, text: string) =>
  inPage<{ times: number[]; handled: number[] }>(
    session,
    `[...document.querySelectorAll('[role="button"]')]
       .find((b) => b.getAttribute("aria-label") === "Tagline").click();
     await until(() => document.querySelector('input[aria-label="Tagline"]'));
     const input = document.querySelector('input[aria-label="Tagline"]');
     const setValue = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
     setValue.call(input, "");
     input.dispatchEvent(new Event("input", { bubbles: true }));
     await frame();
     const times = [], handled = [];
     for (const ch of ${JSON.stringify(text)}) {
       const t = performance.now();
       setValue.call(input, input.value + ch);
       input.dispatchEvent(new Event("input", { bubbles: true }));
       handled.push(performance.now() - t);
       await frame();
       times.push(performance.now() - t);
       await new Promise((r) => setTimeout(r, 60));
     }
     return { times, handled };`,
  );

async function main() {
  printLoad("at start");
  const folder = mkdtempSync(join(tmpdir(), "nobra-studio-bench-"));
  const service = await startStudioService("base");
  const app = await launchApp();
  let ok = true;
  try {
    const [jpeg] = makeJpegs(folder, 1, "2400x1200");
    await seedStudioPage(readFileSync(jpeg), ITEMS);
    await signInDirectly(app);
    await openEditor(app.session);
    const idleBefore = threadTimes(app.home);
    const idle = await inPage<number[]>(
      app.session,
      `return idleFrameTimes(120);`,
    );
    const idleCost = costPerFrame(
      idleBefore,
      threadTimes(app.home),
      idle.length,
    );
    console.log(
      `studio page with ${ITEMS} items (a hero and ${ITEMS - 1} work tiles)`,
    );
    const gestures = [
      ["hero focal drag", dragFrames],
      ["hero Ctrl+wheel zoom", zoomFrames],
    ] as const;
    for (const [name, gesture] of gestures) {
      const before = threadTimes(app.home);
      const figures = await gesture(app.session);
      const cost = costPerFrame(before, threadTimes(app.home), MOVES);
      ok = frameVerdict(name, { ...figures, idle }) && ok;
      console.log(
        `  processor time per step ${describeCost(cost)}; idle frame ${describeCost(idleCost)}`,
      );
    }
    const keys = await keystrokeFrames(
      app.session,
      "Portraits in the afternoon light",
    );
    ok =
      frameVerdict("tagline keystroke to painted frame", {
        frames: keys.times,
        work: keys.handled,
        idle,
      }) && ok;
  } finally {
    printLoad("at end");
    await app.close();
    await service.close();
    rmSync(folder, { recursive: true, force: true });
  }
  process.exit(ok ? 0 : 1);
}

main().catch((error: unknown) => {
  console.error(error);
  process.exit(1);
});
