// Quitting and restarting while uploads and a download job run: the process ends (or starts
// again) cleanly, with exit status 0 and no ".part" file left in the download folder.
import { afterEach, beforeEach, describe, it } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import {
  chmodSync,
  existsSync,
  mkdirSync,
  readFileSync,
  readdirSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { join } from "node:path";
import {
  appBinary,
  endProcessesOf,
  launchApp,
  makeHome,
  type RunningApp,
} from "../src/app.ts";
import { appBusName, chooseTrayItem } from "../src/desktop.ts";
import { INVOKE } from "../src/page.ts";

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

async function waitFor<T>(
  what: string,
  probe: () => T | undefined | Promise<T | undefined>,
  timeoutMs = 30_000,
): Promise<T> {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const value = await probe();
    if (value !== undefined && value !== false) return value;
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}`);
}

/**
 * A peer that never finishes: uploads are taken in and never read further, so the sender's
 * buffers fill and it waits; downloads get their head and then a trickle of body.
 */
function startSlowPeer(): Promise<{
  server: Server;
  url: string;
  seen: { uploads: number; downloads: number };
}> {
  const seen = { uploads: 0, downloads: 0 };
  const server = createServer((request, response) => {
    if (request.method === "PUT") {
      seen.uploads++;
      request.pause();
      return;
    }
    seen.downloads++;
    response.writeHead(200, {
      "content-type": "application/octet-stream",
      "content-length": String(64 * 1024 * 1024),
    });
    const timer = setInterval(() => response.write(Buffer.alloc(4096)), 100);
    response.on("close", () => clearInterval(timer));
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () =>
      resolve({
        server,
        url: `http://127.0.0.1:${(server.address() as AddressInfo).port}`,
        seen,
      }),
    ),
  );
}

describe("quitting under load", () => {
  let home: string;
  let app: RunningApp;
  let peer: Awaited<ReturnType<typeof startSlowPeer>>;
  const statusFile = () => join(home, "exit-status");
  const downloads = () => join(home, "Downloads");
  const leftovers = () =>
    readdirSync(downloads()).filter((name) => name.endsWith(".part"));

  /** The application's own process (the wrapper's child). */
  const appProcess = () =>
    waitFor("the application's process", () => {
      const wrapper = app.appPid();
      if (!wrapper) return undefined;
      const out = spawnSync("pgrep", ["-P", String(wrapper)], {
        encoding: "utf8",
      }).stdout;
      const pid = Number(out.trim().split("\n")[0]);
      return pid > 0 ? pid : undefined;
    });

  beforeEach(async () => {
    home = makeHome();
    mkdirSync(downloads());
    // The program runs under a wrapper that records how it ended.
    const wrapper = join(home, "run-nobra");
    writeFileSync(
      wrapper,
      `#!/bin/sh\n"${appBinary}" "$@"\necho $? > "${statusFile()}"\n`,
    );
    chmodSync(wrapper, 0o755);
    writeFileSync(join(home, "upload.bin"), Buffer.alloc(32 * 1024 * 1024, 7));
    peer = await startSlowPeer();
    app = await launchApp({ home, binary: wrapper });
  });

  afterEach(async () => {
    await app?.close();
    endProcessesOf(home);
    peer?.server.closeAllConnections();
    peer?.server.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  /** Six uploads and a download job of four items, all still running. */
  async function startLoad() {
    await app.session.execute(
      `${INVOKE}
       const [peer, file, folder] = arguments;
       for (let i = 0; i < 6; i++) {
         invoke("upload_file", { url: peer + "/upload/" + i, filePath: file, fileId: "f" + i,
                                 contentType: "application/octet-stream" }).catch(() => {});
       }
       invoke("download_files", { jobId: "job-quit", destDir: folder,
         items: [0, 1, 2, 3].map((i) => ({ url: peer + "/download/" + i, file_name: "photo" + i + ".jpg" })),
       }).catch(() => {});`,
      peer.url,
      join(home, "upload.bin"),
      downloads(),
    );
    await waitFor(
      "every transfer to be running",
      () =>
        peer.seen.uploads >= 6 &&
        peer.seen.downloads >= 4 &&
        leftovers().length === 4,
    );
  }

  it("Quit from the tray ends with status 0 and leaves no .part file", async () => {
    await startLoad();
    await chooseTrayItem(await appBusName(await appProcess()), "Quit");
    const status = await waitFor("the application to end", () =>
      existsSync(statusFile())
        ? readFileSync(statusFile(), "utf8").trim()
        : undefined,
    );
    assert.equal(status, "0");
    assert.deepEqual(leftovers(), []);
  });

  it("a restart under load starts again cleanly, and its Quit ends with status 0", async () => {
    await startLoad();
    const pid = await appProcess();
    const before = await appBusName(pid);
    await app.session
      .execute(`${INVOKE} invoke("process.restart").catch(() => {});`)
      .catch(() => undefined);
    // The same process runs the program again: its first bus connection is gone, a new one
    // with the tray appears.
    await waitFor("the cancelled downloads to be removed", () =>
      leftovers().length === 0 ? true : undefined,
    );
    const bus = await waitFor("the program to start again", async () => {
      const name = await appBusName(pid, 30_000).catch(() => undefined);
      return name !== before ? name : undefined;
    });
    assert.equal(existsSync(statusFile()), false, "the process did not end");
    await chooseTrayItem(bus, "Quit");
    const status = await waitFor("the application to end", () =>
      existsSync(statusFile())
        ? readFileSync(statusFile(), "utf8").trim()
        : undefined,
    );
    assert.equal(status, "0");
  });
});
