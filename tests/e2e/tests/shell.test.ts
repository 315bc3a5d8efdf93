import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { execFile, execFileSync, spawnSync } from "node:child_process";
import { promisify } from "node:util";
import { appBinary, launchApp, repoRoot, type RunningApp } from "../src/app.ts";
import { waitForWindow } from "../src/desktop.ts";
import {
  SERVICE_URL,
  startStudioService,
  type RunningService,
} from "../src/service.ts";

const run = promisify(execFile);

describe("the main window", () => {
  let app: RunningApp;
  before(async () => {
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
  });

  /** Whether the page can show this local path as an image through the asset scheme. */
  const showsAsImage = (path: string) =>
    app.session.evaluate<boolean>(
      `new Promise((resolve) => {
        const img = new Image();
        img.onload = () => resolve(true);
        img.onerror = () => resolve(false);
        img.src = "asset://localhost/" + encodeURIComponent(args[0]);
      })`,
      path,
    );

  it("opens titled Nobra on the page's own scheme", async () => {
    assert.equal(await app.session.title(), "Nobra");
    const url = new URL(await app.session.url());
    assert.equal(url.protocol, "nobra-app:");
    assert.equal(url.host, "localhost");
    assert.equal(
      await app.session.execute("return window.isSecureContext"),
      true,
    );
  });

  it("carries the application's icon", async () => {
    const window = await waitForWindow("Nobra");
    const { stdout } = await run("xprop", ["-id", window, "_NET_WM_ICON"]);
    assert.match(stdout, /Icon \(32 x 32\)/);
  });

  it("refuses an inline script whose hash the policy does not list", async () => {
    const outcome = await app.session.evaluate<{
      ran: boolean;
      violated: string | null;
    }>(`
      new Promise((resolve) => {
        let violated = null;
        document.addEventListener("securitypolicyviolation", (e) => { violated = e.violatedDirective; });
        const script = document.createElement("script");
        script.textContent = "window.__injected = true;";
        document.head.appendChild(script);
        setTimeout(() => resolve({ ran: window.__injected === true, violated }), 200);
      })`);
    assert.equal(outcome.ran, false);
    assert.match(outcome.violated ?? "", /script-src/);
  });

  it("connects only to the studio's own addresses, and takes no base or form target", async () => {
    const service: RunningService = await startStudioService();
    try {
      const outcome = await app.session.evaluate<{
        service: number | string;
        violations: string[];
      }>(
        `new Promise((resolve) => {
          const violations = [];
          const expected = ["connect-src https://evil.example", "connect-src http://127.0.0.1:9",
            "base-uri", "form-action"];
          const done = () => expected.every((what) => violations.some((v) => v.startsWith(what)));
          let service = "pending";
          const finish = () => { if (done() && service !== "pending") resolve({ service, violations }); };
          document.addEventListener("securitypolicyviolation", (e) => {
            violations.push(e.violatedDirective + " " + e.blockedURI);
            finish();
          });
          // Whatever happens, answer what was seen, so a missing refusal shows in the failure.
          setTimeout(() => resolve({ service, violations }), 10000);
          fetch(args[0] + "/updater/latest.json").then(
            (response) => { service = response.status; finish(); },
            (error) => { service = String(error); finish(); });
          fetch("https://evil.example/steal").catch(() => null);
          fetch("http://127.0.0.1:9/steal").catch(() => null);
          const base = document.createElement("base");
          base.href = "https://evil.example/";
          document.head.appendChild(base);
          base.remove();
          const frame = document.createElement("iframe");
          frame.name = "policy-probe";
          frame.hidden = true;
          document.body.appendChild(frame);
          const form = document.createElement("form");
          form.action = "https://evil.example/form";
          form.target = "policy-probe";
          document.body.appendChild(form);
          form.submit();
          form.remove();
        })`,
        SERVICE_URL,
      );
      assert.equal(outcome.service, 200);
      for (const directive of ["connect-src", "base-uri", "form-action"]) {
        assert.ok(
          outcome.violations.some((v) => v.startsWith(directive)),
          `${directive}: ${outcome.violations.join(", ")}`,
        );
      }
      assert.ok(
        !outcome.violations.some((v) => v.includes(SERVICE_URL)),
        outcome.violations.join(", "),
      );
      assert.ok(
        outcome.violations.some((v) =>
          v.startsWith("connect-src http://127.0.0.1:9"),
        ),
        outcome.violations.join(", "),
      );
    } finally {
      await service.close();
    }
  });

  it("shows a local image through the asset scheme", async () => {
    const path = join(repoRoot, "tests/fixtures/pixel-3x2.png");
    const size = await app.session.evaluate<{ w: number; h: number }>(
      `new Promise((resolve, reject) => {
        const img = new Image();
        img.onload = () => resolve({ w: img.naturalWidth, h: img.naturalHeight });
        img.onerror = () => reject("image failed to load");
        img.src = "asset://localhost/" + encodeURIComponent(args[0]);
      })`,
      path,
    );
    assert.deepEqual(size, { w: 3, h: 2 });
  });

  it("does not show a folder through the asset scheme", async () => {
    assert.equal(await showsAsImage(join(repoRoot, "tests/fixtures")), false);
  });

  it("refuses a FIFO through the asset scheme at once, the window staying responsive", async () => {
    const folder = mkdtempSync(join(tmpdir(), "nobra-fifo-"));
    const fifo = join(folder, "pipe.jpg");
    execFileSync("mkfifo", [fifo]);
    try {
      assert.equal(await showsAsImage(fifo), false);
      assert.equal(await app.session.title(), "Nobra");
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe("without a display", () => {
  it("ends with status 101 after one line naming the failure", () => {
    const env = { ...process.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const started = spawnSync(appBinary, [], { env, encoding: "utf8" });
    assert.equal(started.status, 101);
    const lines = started.stderr.trim().split("\n");
    assert.equal(lines.length, 1, started.stderr);
    assert.match(lines[0], /cannot open display/);
  });
});
