import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { spawn, type ChildProcess } from "node:child_process";
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, repoRoot, type RunningApp } from "../src/app.ts";

const xdotool = (...args: string[]) => execFileSync("xdotool", args);

describe("files dragged from the desktop", () => {
  let app: RunningApp;
  let source: ChildProcess | undefined;
  before(async () => {
    app = await launchApp();
  });
  after(async () => {
    source?.kill();
    await app?.close();
  });

  it("reach the page with their paths as the drag enters, moves and drops", async () => {
    const photos = ["IMG_0001.jpg", "IMG 0002.CR3"].map((name) =>
      join(app.home, name),
    );
    for (const photo of photos) writeFileSync(photo, "x");
    await app.session.execute(
      `window.__drops = [];
       const deliver = window.__nobraEvent;
       window.__nobraEvent = (m) => {
         if (m.event === "window:drag-drop") window.__drops.push(m.payload);
         if (deliver) deliver(m);
       };`,
    );

    // A second desktop program, mapped last so it lies above the maximized main window.
    source = spawn(
      "/usr/bin/python3",
      [join(repoRoot, "tests/e2e/src/drag_source.py"), ...photos],
      {
        stdio: ["ignore", "pipe", "inherit"],
      },
    );
    const said = new Set<string>();
    const heard = (word: string) =>
      new Promise<void>((resolve, reject) => {
        const check = () => {
          if (said.has(word)) resolve();
          else setTimeout(check, 20);
        };
        source!.once("exit", (code) =>
          reject(new Error(`drag source exited ${code}`)),
        );
        check();
      });
    source.stdout!.on("data", (chunk: Buffer) => {
      for (const word of chunk.toString().split("\n")) said.add(word.trim());
    });
    await heard("ready");

    // Each step waits for what it causes, however slowly a loaded desktop answers.
    xdotool("mousemove", "100", "100");
    xdotool("mousedown", "1");
    xdotool("mousemove", "120", "120");
    xdotool("mousemove", "140", "140");
    await heard("begin");
    for (const [x, y] of [
      [200, 200],
      [400, 300],
      [600, 400],
      [630, 415],
      [640, 420],
    ]) {
      xdotool("mousemove", String(x), String(y));
      if (x < 400) continue; // still over the source's own window
      await app.session.waitUntil(
        `window.__drops.at(-1)?.position.x === ${x} && window.__drops.at(-1)?.position.y === ${y}`,
      );
    }
    xdotool("mouseup", "1");

    const drops = await app.session.waitUntil<
      {
        type: string;
        paths: string[];
        label: string;
        position: { x: number; y: number };
      }[]
    >(`window.__drops.some((d) => d.type === "drop") && window.__drops`);
    const types = drops.map((d) => d.type);
    assert.equal(types[0], "enter");
    assert.ok(types.includes("over"));
    assert.equal(types.at(-1), "drop");
    const drop = drops.at(-1)!;
    assert.deepEqual(drop.paths, photos);
    assert.equal(drop.label, "main");
    // The main window fills the screen from its corner, so view and screen positions agree.
    assert.deepEqual(drop.position, { x: 640, y: 420 });
    assert.ok(!types.includes("leave"), "a drop is not also a leave");
  });
});
