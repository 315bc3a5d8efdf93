import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, repoRoot, type RunningApp } from "../src/app.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";

const artifacts = join(repoRoot, "tests/e2e/artifacts");

type LogEntry = { seq: number; path: string };
const serviceLog = () => control<LogEntry[]>("GET", "/log");

/**
 * The page's late work is its update check at start: waits until the service has answered it,
 * then gives the page a margin a loaded machine keeps to take the answer in and log about it.
 */
async function waitForTheStartCheck(since: number) {
  const deadline = Date.now() + 30_000;
  while (
    !(await serviceLog()).some(
      (e) => e.seq > since && e.path === "/updater/latest.json",
    )
  ) {
    if (Date.now() > deadline)
      throw new Error("the page never checked for updates");
    await new Promise((r) => setTimeout(r, 100));
  }
  await new Promise((r) => setTimeout(r, 2_000));
}

describe("the design states page", () => {
  let app: RunningApp;
  let service: RunningService;
  before(async () => {
    service = await startStudioService();
    app = await launchApp();
    mkdirSync(artifacts, { recursive: true });
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("hears the page's console, so a quiet console means something", async () => {
    await app.session.execute(`console.error("console-probe")`);
    const log = await app.session.execute<string[]>(
      "return window.__nobraConsole",
    );
    assert.ok(log.includes("error: console-probe"));
  });

  for (const theme of ["light", "dark"] as const) {
    it(`renders in the ${theme} theme without console errors`, async () => {
      const { session } = app;
      await session.execute(
        `localStorage.setItem("nobra_theme", arguments[0])`,
        theme,
      );
      const since = Math.max(0, ...(await serviceLog()).map((e) => e.seq));
      await session.command("POST", "/url", {
        url: "nobra-app://localhost/index.html?states=1",
      });
      await session.waitUntil(
        `document.readyState === "complete" && document.getElementById("root").childElementCount > 0`,
      );
      assert.equal(
        await session.execute(
          `return document.documentElement.getAttribute("data-theme")`,
        ),
        theme,
      );
      await waitForTheStartCheck(since);
      const log = await session.execute<string[]>(
        "return window.__nobraConsole",
      );
      assert.deepEqual(
        log.filter((line) => !line.startsWith("warn")),
        [],
      );
      writeFileSync(
        join(artifacts, `states-${theme}.png`),
        Buffer.from(await session.screenshot(), "base64"),
      );
    });
  }
});
