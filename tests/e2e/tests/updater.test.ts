// Self-update against a manifest and packages served by this test, signed with the test key.
// The app runs from a copy of the build's program in a temporary folder, which the update
// replaces; the build output is never touched.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import {
  chmodSync,
  copyFileSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  readlinkSync,
  rmSync,
} from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { appBinary, launchApp, type RunningApp } from "../src/app.ts";
import { minisign } from "../src/minisign.ts";
import { invoke } from "../src/page.ts";

interface Served {
  manifest: unknown;
  package: Buffer;
}

const sha256 = (data: Buffer) =>
  createHash("sha256").update(data).digest("hex");

/** The pid of the process running this program file (before or after it was replaced). */
function pidOf(program: string): number | undefined {
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const exe = readlinkSync(`/proc/${entry}/exe`);
      if (exe === program || exe === `${program} (deleted)`)
        return Number(entry);
    } catch {
      // not ours, or gone
    }
  }
  return undefined;
}

describe("the updater", () => {
  const folder = mkdtempSync(join(tmpdir(), "nobra-update-"));
  const program = join(folder, "nobra");
  copyFileSync(appBinary, program);
  chmodSync(program, 0o755);
  const original = readFileSync(program);
  // The new version: the same program with bytes appended, so it still runs and is told apart.
  const update = Buffer.concat([
    original,
    Buffer.from("\nnobra test update 0.6.0\n"),
  ]);

  let served: Served | undefined;
  let server: Server;
  let app: RunningApp;
  let base = "";

  /** Signed for the release served at `${base}/nobra-<version>`. */
  const signedFor = (data: Buffer, version: string) =>
    minisign(data, { version, file: `nobra-${version}` });

  const offer = (version: string, signature: string) => ({
    version,
    notes: "Faster uploads",
    pub_date: "2025-05-01T10:00:00Z",
    platforms: {
      "linux-x86_64": {
        signature: Buffer.from(signature).toString("base64"),
        url: `${base}/nobra-${version}`,
      },
    },
  });

  before(async () => {
    server = createServer((req, res) => {
      // The page checks on its own at start, before a test has set what is served: no update.
      if (!served) {
        res.statusCode = 204;
        res.end();
        return;
      }
      if (req.url === "/latest.json") {
        res.setHeader("Content-Type", "application/json");
        res.end(JSON.stringify(served.manifest));
      } else if (req.url?.startsWith("/nobra-")) {
        res.setHeader("Content-Type", "application/octet-stream");
        res.setHeader("Content-Length", served.package.length);
        res.end(served.package);
      } else {
        res.statusCode = 404;
        res.end();
      }
    });
    await new Promise<void>((resolve) =>
      server.listen(0, "127.0.0.1", resolve),
    );
    base = `http://127.0.0.1:${(server.address() as AddressInfo).port}`;
    app = await launchApp({
      binary: program,
      env: { NOBRA_TEST_UPDATE_ENDPOINT: `${base}/latest.json` },
    });
  });

  after(async () => {
    const pid = pidOf(program);
    await app?.close();
    if (pid && pidOf(program) === pid) process.kill(pid, "SIGKILL");
    server?.close();
    rmSync(folder, { recursive: true, force: true });
  });

  it("reports no update for an older or the same version", async () => {
    for (const version of ["0.5.2", "0.5.3", "v0.5.3"]) {
      served = {
        manifest: offer(version, signedFor(update, version)),
        package: update,
      };
      assert.equal(await invoke(app.session, "updater.check"), null, version);
    }
  });

  it("leaves the executable untouched when the package was tampered with", async () => {
    const tampered = Buffer.from(update);
    tampered[tampered.length - 3] ^= 0x01;
    served = {
      manifest: offer("0.6.0", signedFor(update, "0.6.0")),
      package: tampered,
    };
    assert.deepEqual(await invoke(app.session, "updater.check"), {
      version: "0.6.0",
      currentVersion: "0.5.3",
      date: "2025-05-01T10:00:00Z",
      body: "Faster uploads",
    });
    assert.deepEqual(
      await invoke(app.session, "updater.download_and_install"),
      {
        rejected: "The update's signature does not match the package",
        type: "string",
      },
    );
    assert.equal(sha256(readFileSync(program)), sha256(original));
    assert.deepEqual(
      readdirSync(folder).filter((name) => name !== "nobra"),
      [],
      "no temporary file is left beside the program",
    );
  });

  it("refuses a signed release offered as another version or file", async () => {
    // A genuinely signed older build that the unsigned manifest passes off as 0.6.0.
    const older = Buffer.concat([original, Buffer.from("\nnobra 0.5.2\n")]);
    const cases = [
      {
        signature: minisign(older, { version: "0.5.2", file: "nobra-0.6.0" }),
        rejected: "The update's signature is not for version 0.6.0",
      },
      {
        signature: minisign(older, { version: "0.6.0", file: "nobra-0.5.2" }),
        rejected: "The update's signature is not for the file offered",
      },
    ];
    for (const { signature, rejected } of cases) {
      served = { manifest: offer("0.6.0", signature), package: older };
      assert.notEqual(await invoke(app.session, "updater.check"), null);
      assert.deepEqual(
        await invoke(app.session, "updater.download_and_install"),
        { rejected, type: "string" },
      );
      assert.equal(sha256(readFileSync(program)), sha256(original));
    }
  });

  it("downloads with events that add up to the size, then installs", async () => {
    served = {
      manifest: offer("0.6.0", signedFor(update, "0.6.0")),
      package: update,
    };
    assert.notEqual(await invoke(app.session, "updater.check"), null);
    await app.session.execute(
      `window.__updates = [];
       const deliver = window.__nobraEvent;
       window.__nobraEvent = (m) => {
         if (m.event === "updater://download") window.__updates.push(m.payload);
         if (deliver) deliver(m);
       };`,
    );
    assert.equal(
      await invoke(app.session, "updater.download_and_install"),
      null,
    );
    const events = await app.session.waitUntil<
      {
        event: string;
        data?: { contentLength?: number; chunkLength?: number };
      }[]
    >(
      "window.__updates.some((e) => e.event === 'Finished') && window.__updates",
    );
    assert.equal(events[0].event, "Started");
    assert.equal(events[0].data?.contentLength, update.length);
    assert.equal(events.at(-1)?.event, "Finished");
    const progress = events.filter((e) => e.event === "Progress");
    assert.ok(progress.length > 0);
    const total = progress.reduce(
      (sum, e) => sum + (e.data?.chunkLength ?? 0),
      0,
    );
    assert.equal(total, update.length);
    assert.equal(sha256(readFileSync(program)), sha256(update));
  });

  it("restarts into the installed program", async () => {
    const pid = pidOf(program);
    assert.ok(pid, "the app runs from the copy");
    // Until the restart the process still runs the replaced file.
    assert.equal(readlinkSync(`/proc/${pid}/exe`), `${program} (deleted)`);
    await invoke(app.session, "process.restart").catch(() => undefined);
    const deadline = Date.now() + 15_000;
    let running = "";
    while (Date.now() < deadline) {
      const now = pidOf(program);
      running = now ? readlinkSync(`/proc/${now}/exe`) : "";
      if (running === program) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.equal(
      running,
      program,
      "a new process image runs the installed file",
    );
    // It stays up: a start that failed would have ended by now.
    await new Promise((r) => setTimeout(r, 1000));
    const now = pidOf(program);
    assert.ok(now);
    assert.equal(readlinkSync(`/proc/${now}/exe`), program);
  });
});
