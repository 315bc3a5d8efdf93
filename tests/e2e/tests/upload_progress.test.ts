// Upload progress as the page receives it in the real window: events go out once per frame, and
// of the "upload-progress" events of one file only the newest waits for the next frame.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { randomBytes } from "node:crypto";
import { writeFileSync } from "node:fs";
import { createServer, type Server } from "node:http";
import type { AddressInfo } from "node:net";
import { join } from "node:path";
import { launchApp, type RunningApp } from "../src/app.ts";
import { INVOKE } from "../src/page.ts";

interface Seen {
  batch: number;
  file_id: string;
  bytes_sent: number;
  total_bytes: number;
}

/** Records each upload-progress event with the batch (one script run) it arrived in. */
const RECORD_PROGRESS = `
  window.__progress = [];
  let batch = 0;
  let closing = false;
  const deliver = window.__nobraEvent;
  window.__nobraEvent = (m) => {
    if (m.event === "upload-progress") {
      if (!closing) {
        closing = true;
        queueMicrotask(() => { closing = false; batch++; });
      }
      window.__progress.push({ batch, ...m.payload });
    }
    deliver?.(m);
  };`;

// The native side reports every 4096-byte piece it reads.
const PIECE = 4096;
const SIZE = 8 << 20;

describe("upload progress in the window", () => {
  let app: RunningApp;
  let storage: Server;
  let url: string;
  before(async () => {
    app = await launchApp();
    storage = createServer((req, res) => {
      req.resume();
      req.on("end", () => {
        res.writeHead(200, { ETag: '"stored"' });
        res.end();
      });
    });
    await new Promise<void>((resolve) =>
      storage.listen(0, "127.0.0.1", resolve),
    );
    url = `http://127.0.0.1:${(storage.address() as AddressInfo).port}/put`;
  });
  after(async () => {
    await app?.close();
    await new Promise((resolve) => storage?.close(resolve));
  });

  it("keeps one pending event per file and always delivers the last", async () => {
    const files = ["a", "b"].map((id) => {
      const path = join(app.home, `${id}.bin`);
      writeFileSync(path, randomBytes(SIZE));
      return { url: `${url}/${id}`, filePath: path, fileId: id };
    });
    await app.session.execute(RECORD_PROGRESS);
    await app.session.setScriptTimeout(120_000);
    const results = await app.session.evaluate<{ success: boolean }[]>(
      `(async () => { ${INVOKE}
         return Promise.all(args[0].map((f) =>
           invoke("upload_file", { ...f, contentType: "application/octet-stream" })));
       })()`,
      files,
    );
    assert.deepEqual(
      results.map((r) => r.success),
      [true, true],
    );
    // The last event of each file comes within a frame of the upload's end.
    const seen = await app.session.waitUntil<Seen[]>(
      `["a", "b"].every((id) => window.__progress.some((p) => p.file_id === id && p.bytes_sent === ${SIZE})) && window.__progress`,
    );

    for (const id of ["a", "b"]) {
      const ofFile = seen.filter((p) => p.file_id === id);
      assert.deepEqual(ofFile.at(-1), {
        batch: ofFile.at(-1)!.batch,
        file_id: id,
        bytes_sent: SIZE,
        total_bytes: SIZE,
      });
      // Newer events replaced older ones: far fewer arrived than were sent, never going back.
      assert.ok(ofFile.length < SIZE / PIECE / 2, `${ofFile.length} events`);
      for (let i = 1; i < ofFile.length; i++) {
        assert.ok(ofFile[i].bytes_sent >= ofFile[i - 1].bytes_sent);
      }
      // At most one event of the file in any one batch.
      const batches = ofFile.map((p) => p.batch);
      assert.equal(new Set(batches).size, batches.length, `${id}: ${batches}`);
    }
  });
});
