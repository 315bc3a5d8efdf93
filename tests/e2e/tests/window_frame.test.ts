// The main window under a real window manager (openbox, started here on the test's display): it
// resizes when its edge is dragged with the mouse, and the page's own minimize and maximize
// buttons work. Other tests run without a window manager, so it is stopped afterwards.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFile, spawn, type ChildProcess } from "node:child_process";
import { promisify } from "node:util";
import { launchApp, type RunningApp } from "../src/app.ts";
import { waitForWindow } from "../src/desktop.ts";
import { invoke } from "../src/page.ts";
import { eventually } from "../src/sign_in.ts";

const run = promisify(execFile);

interface Geometry {
  x: number;
  y: number;
  width: number;
  height: number;
}

async function geometryOf(window: string): Promise<Geometry> {
  const { stdout } = await run("xwininfo", ["-id", window]);
  const field = (name: string) =>
    Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(stdout)?.[1]);
  return {
    x: field("Absolute upper-left X"),
    y: field("Absolute upper-left Y"),
    width: field("Width"),
    height: field("Height"),
  };
}

/** The window's geometry once it meets the condition. */
async function geometryWhen(
  window: string,
  condition: (now: Geometry) => boolean,
  what: string,
): Promise<Geometry> {
  let met: Geometry | undefined;
  await eventually(async () => {
    const now = await geometryOf(window);
    if (condition(now)) met = now;
    return met !== undefined;
  }, what);
  return met!;
}

async function windowStates(window: string): Promise<string> {
  const { stdout } = await run("xprop", ["-id", window, "_NET_WM_STATE"]);
  return stdout;
}

async function windowManagerRuns(): Promise<boolean> {
  const { stdout } = await run("xprop", ["-root", "_NET_SUPPORTING_WM_CHECK"]);
  return /window id # 0x/.test(stdout);
}

/** Presses the left button at (x, y), moves by (dx, dy) in steps and lets go, as a hand would. */
async function drag(x: number, y: number, dx: number, dy: number) {
  await run("xdotool", ["mousemove", "--sync", String(x), String(y)]);
  await run("xdotool", ["mousedown", "1"]);
  const steps = 6;
  for (let i = 1; i <= steps; i++) {
    await run("xdotool", [
      "mousemove",
      String(Math.round(x + (dx * i) / steps)),
      String(Math.round(y + (dy * i) / steps)),
    ]);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await run("xdotool", ["mouseup", "1"]);
}

describe("the window under a window manager", () => {
  let windowManager: ChildProcess;
  let app: RunningApp;
  let window = "";

  const clickControl = (label: string) =>
    app.session.execute(
      `document.querySelector('button[aria-label="${label}"]').click()`,
    );

  before(async () => {
    windowManager = spawn("openbox", ["--sm-disable"], { stdio: "ignore" });
    await eventually(
      windowManagerRuns,
      "openbox to manage the display",
      15_000,
    );
    app = await launchApp();
    window = await waitForWindow("Nobra");
    await app.session.waitFor(
      'button[aria-label="Maximize or restore"]',
      15_000,
    );
  });

  after(async () => {
    await app?.close();
    if (windowManager && windowManager.exitCode === null) {
      const ended = new Promise((resolve) =>
        windowManager.once("exit", resolve),
      );
      windowManager.kill();
      await ended;
    }
  });

  it("opens maximized, and the page's button restores and maximizes it", async () => {
    await eventually(
      async () => /MAXIMIZED_HORZ/.test(await windowStates(window)),
      "the window to open maximized",
    );
    await clickControl("Maximize or restore");
    await eventually(
      async () => !/MAXIMIZED/.test(await windowStates(window)),
      "the window to be restored",
    );
    const restored = await geometryOf(window);
    assert.deepEqual([restored.width, restored.height], [1100, 720]);
  });

  it("resizes from its edges with the mouse", async () => {
    const before = await geometryOf(window);
    // The right edge, half-way down: wider only.
    await drag(
      before.x + before.width - 2,
      before.y + before.height / 2,
      150,
      0,
    );
    const wider = await geometryWhen(
      window,
      (now) => now.width >= before.width + 140,
      "the window to grow wider",
    );
    assert.ok(Math.abs(wider.height - before.height) <= 2, "height unchanged");
    assert.ok(Math.abs(wider.x - before.x) <= 2, "left edge stays");

    // The bottom-right corner: both ways.
    await drag(
      wider.x + wider.width - 2,
      wider.y + wider.height - 2,
      -200,
      -100,
    );
    const smaller = await geometryWhen(
      window,
      (now) =>
        now.width <= wider.width - 190 && now.height <= wider.height - 90,
      "the window to shrink from its corner",
    );
    assert.ok(
      smaller.width >= 720 && smaller.height >= 480,
      "not below its minimum",
    );

    // Inside the band the page keeps its presses: a drag there does not resize.
    await drag(
      smaller.x + smaller.width - 40,
      smaller.y + smaller.height / 2,
      100,
      0,
    );
    await new Promise((resolve) => setTimeout(resolve, 300));
    assert.equal((await geometryOf(window)).width, smaller.width);
  });

  it("minimizes from the page's button and comes back", async () => {
    await clickControl("Minimize");
    await eventually(
      async () => /_NET_WM_STATE_HIDDEN/.test(await windowStates(window)),
      "the window manager to hide the window",
    );
    assert.equal(
      await invoke(app.session, "window.is_minimized", { label: "main" }),
      true,
    );
    await invoke(app.session, "window.unminimize", { label: "main" });
    await eventually(
      async () => !/_NET_WM_STATE_HIDDEN/.test(await windowStates(window)),
      "the window to come back",
    );
    await clickControl("Maximize or restore");
    await eventually(
      async () => /MAXIMIZED_HORZ/.test(await windowStates(window)),
      "the window to be maximized again",
    );
  });
});
