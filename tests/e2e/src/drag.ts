// A user dragging files from another desktop window into the application's window: a GTK drag
// source (drag_source.py) at the screen's corner and the pointer moved by xdotool, each step
// waiting for what it causes.
import { execFileSync, spawn } from "node:child_process";
import { join } from "node:path";
import { repoRoot, type RunningApp } from "./app.ts";

const xdotool = (...args: string[]) => execFileSync("xdotool", args);

/** Drags the paths from the desktop and drops them at (x, y) of the screen. */
export async function dragIntoWindow(
  app: RunningApp,
  paths: string[],
  at: { x: number; y: number } = { x: 700, y: 450 },
): Promise<void> {
  await app.session.execute(
    `window.__drags = [];
     const deliver = window.__nobraEvent;
     window.__nobraEvent = (m) => {
       if (m.event === "window:drag-drop") window.__drags.push(m.payload);
       if (deliver) deliver(m);
     };`,
  );
  const source = spawn(
    "/usr/bin/python3",
    [join(repoRoot, "tests/e2e/src/drag_source.py"), ...paths],
    {
      stdio: ["ignore", "pipe", "inherit"],
    },
  );
  const said = new Set<string>();
  source.stdout!.on("data", (chunk: Buffer) => {
    for (const word of chunk.toString().split("\n")) said.add(word.trim());
  });
  const heard = (word: string) =>
    new Promise<void>((resolve, reject) => {
      const check = () => (said.has(word) ? resolve() : setTimeout(check, 20));
      source.once("exit", (code) =>
        reject(new Error(`drag source exited ${code}`)),
      );
      check();
    });
  try {
    await heard("ready");
    xdotool("mousemove", "100", "100");
    xdotool("mousedown", "1");
    xdotool("mousemove", "120", "120");
    xdotool("mousemove", "140", "140");
    await heard("begin");
    for (const [x, y] of [
      [300, 300],
      [at.x - 20, at.y - 10],
      [at.x, at.y],
    ]) {
      xdotool("mousemove", String(x), String(y));
    }
    await app.session.waitUntil(
      `window.__drags.at(-1)?.position.x === ${at.x} && window.__drags.at(-1)?.position.y === ${at.y}`,
      15_000,
    );
    xdotool("mouseup", "1");
    await app.session.waitUntil(
      `window.__drags.some((d) => d.type === "drop")`,
      15_000,
    );
  } finally {
    source.kill();
  }
}
