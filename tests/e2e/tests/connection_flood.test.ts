// Any local process can connect to the loopback media server without a token. A flood of idle
// connections must not take the descriptors the rest of the application lives on: saves, store
// writes and byte reads go on working, and the idle connections are closed within seconds.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { chmodSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { connect, type Socket } from "node:net";
import { join } from "node:path";
import {
  appBinary,
  endProcessesOf,
  launchApp,
  makeHome,
  type RunningApp,
} from "../src/app.ts";
import { INVOKE, invoke } from "../src/page.ts";

const FLOOD = 960;
// The limit many desktops start a program with, soft and hard alike: the bound on the media
// server's connections has to hold on its own.
const DESCRIPTOR_LIMIT = 1024;

function openIdleConnections(port: number, count: number) {
  const sockets: Socket[] = [];
  let closed = 0;
  const connected = Array.from({ length: count }, () => {
    const socket = connect({ host: "127.0.0.1", port });
    sockets.push(socket);
    socket.on("close", () => (closed += 1));
    socket.on("error", () => undefined);
    return new Promise<void>((resolve) => {
      socket.once("connect", () => resolve());
      socket.once("close", () => resolve());
    });
  });
  return {
    ready: Promise.all(connected),
    closed: () => closed,
    end: () => sockets.forEach((socket) => socket.destroy()),
  };
}

async function waitUntil(
  what: () => string,
  done: () => boolean,
  timeoutMs = 30_000,
) {
  const deadline = Date.now() + timeoutMs;
  while (!done()) {
    if (Date.now() > deadline)
      throw new Error(`${what()} after ${timeoutMs} ms`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

describe("a flood of idle connections to the media server", () => {
  let app: RunningApp;
  let home: string;
  before(async () => {
    home = makeHome();
    const wrapper = join(home, "run-nobra");
    writeFileSync(
      wrapper,
      `#!/bin/sh\nulimit -n ${DESCRIPTOR_LIMIT}\nexec "${appBinary}" "$@"\n`,
    );
    chmodSync(wrapper, 0o755);
    app = await launchApp({ home, binary: wrapper });
  });
  after(async () => {
    await app?.close();
    endProcessesOf(home);
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("leaves saves, store writes and byte reads working, and closes the idle ones", async () => {
    const clip = join(home, "clip.mp4");
    writeFileSync(clip, Buffer.alloc(4096, 1));
    const address = (await invoke(app.session, "media.register", {
      path: clip,
    })) as string;
    const flood = openIdleConnections(Number(new URL(address).port), FLOOD);
    try {
      await flood.ready;
      // The server takes each one and closes those past its few places at once.
      const closed = () => `${flood.closed()} of ${FLOOD} closed`;
      await waitUntil(closed, () => flood.closed() >= FLOOD - 32);

      const saved = join(home, "saved.bin");
      assert.equal(
        await invoke(app.session, "write_binary_file", {
          path: saved,
          data: [1, 2, 3],
        }),
        null,
      );
      assert.deepEqual([...readFileSync(saved)], [1, 2, 3]);

      assert.equal(
        await invoke(app.session, "store.set", {
          file: "flood.json",
          key: "kept",
          value: "yes",
        }),
        null,
      );
      assert.equal(
        await invoke(app.session, "store.save", { file: "flood.json" }),
        null,
      );

      // Large enough to travel by ticket from the page scheme.
      const large = join(home, "large.bin");
      writeFileSync(large, Buffer.alloc(3 * 1024 * 1024 + 5, 9));
      const read = await app.session.evaluate<unknown>(
        `(async () => { ${INVOKE}
           try { const bytes = await invoke("read_file_bytes", { path: args[0] });
                 return { length: bytes.length, last: bytes[bytes.length - 1] }; }
           catch (e) { return { rejected: e }; } })()`,
        large,
      );
      assert.deepEqual(read, { length: 3 * 1024 * 1024 + 5, last: 9 });

      // The ones it kept are closed once idle for a few seconds.
      await waitUntil(closed, () => flood.closed() === FLOOD);
      // Their places are free again for a player.
      const played = await fetch(address, { headers: { Range: "bytes=0-9" } });
      assert.equal(played.status, 206);
      assert.equal((await played.arrayBuffer()).byteLength, 10);
    } finally {
      flood.end();
    }
  });
});
