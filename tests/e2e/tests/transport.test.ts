import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { spawnSync } from "node:child_process";
import { launchApp, type RunningApp } from "../src/app.ts";
import { INVOKE, invoke, switchToWindow } from "../src/page.ts";
import { makeVideo } from "../src/media.ts";

const sha256 = (bytes: Uint8Array) =>
  createHash("sha256").update(bytes).digest("hex");

// The page's digest of a byte array, so megabytes never cross WebDriver.
const PAGE_SHA256 = `
  const sha256 = async (bytes) => Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)),
    (b) => b.toString(16).padStart(2, "0")).join("");`;

function pattern(size: number): Buffer {
  const bytes = Buffer.alloc(size);
  for (let i = 0; i < size; i++) bytes[i] = (i * 31 + (i >> 12)) & 255;
  return bytes;
}

describe("large bytes between the page and the shell", () => {
  let app: RunningApp;
  before(async () => {
    app = await launchApp();
    mkdirSync(join(app.home, "bytes"), { recursive: true });
  });
  after(async () => {
    await app?.close();
  });

  it("reads a large file as a Uint8Array fetched once by ticket", async () => {
    const source = join(app.home, "bytes", "read-5mb.bin");
    const bytes = pattern(5 * 1024 * 1024 + 3);
    writeFileSync(source, bytes);
    const read = await app.session.evaluate<{
      typed: boolean;
      length: number;
      digest: string;
      again: number;
    }>(
      `(async () => { ${INVOKE} ${PAGE_SHA256}
         const value = await invoke("read_file_bytes", { path: args[0] });
         const raw = JSON.parse(await window.webkit.messageHandlers.nobra.postMessage(
           JSON.stringify({ cmd: "read_file_bytes", args: { path: args[0] } })));
         const first = await fetch("nobra-app://localhost/__bytes/" + raw.value.$stream);
         await first.arrayBuffer();
         const again = await fetch("nobra-app://localhost/__bytes/" + raw.value.$stream);
         return { typed: value instanceof Uint8Array, length: value.length,
                  digest: await sha256(value), again: again.status };
       })()`,
      source,
    );
    assert.deepEqual(read, {
      typed: true,
      length: bytes.length,
      digest: sha256(bytes),
      again: 404,
    });
  });

  it("writes a large payload sent ahead in slices", async () => {
    const target = join(app.home, "bytes", "nested", "write-40mb.bin");
    const result = await app.session.evaluate<{ digest: string }>(
      `(async () => { ${INVOKE} ${PAGE_SHA256}
         const bytes = new Uint8Array(40 * 1024 * 1024 + 11);
         for (let i = 0; i < bytes.length; i++) bytes[i] = (i * 7 + (i >> 16)) & 255;
         await invoke("write_binary_file", { path: args[0], data: bytes });
         return { digest: await sha256(bytes) };
       })()`,
      target,
    );
    assert.equal(sha256(readFileSync(target)), result.digest);
  });

  it("refuses slices outside the ticket, unknown tickets, other methods and other windows", async () => {
    const statuses = await app.session.evaluate<Record<string, number>>(
      `(async () => { ${INVOKE}
         const route = "nobra-app://localhost/__bytes/";
         const ticket = await invoke("bytes.upload", { size: 4 });
         const put = (t, offset, body) => fetch(route + t + "?offset=" + offset, { method: "PUT", body })
           .then((r) => r.status);
         return {
           inside: await put(ticket, 0, new Uint8Array(2)),
           overlapping: await put(ticket, 1, new Uint8Array(2)),
           past_the_end: await put(ticket, 2, new Uint8Array(3)),
           no_offset: await fetch(route + ticket, { method: "PUT", body: new Uint8Array(1) }).then((r) => r.status),
           read_of_an_upload: await fetch(route + ticket).then((r) => r.status),
           unknown: await put("0123456789abcdef0123456789abcdef", 0, new Uint8Array(1)),
           not_a_ticket: await fetch(route + "..%2f..%2fetc%2fpasswd").then((r) => r.status),
           post: await fetch(route + ticket, { method: "POST", body: "x" }).then((r) => r.status),
         };
       })()`,
    );
    assert.deepEqual(statuses, {
      inside: 200,
      overlapping: 409,
      past_the_end: 409,
      no_offset: 400,
      read_of_an_upload: 404,
      unknown: 409,
      not_a_ticket: 404,
      post: 405,
    });

    // A ticket belongs to the window that asked for it.
    const source = join(app.home, "bytes", "read-2mb.bin");
    writeFileSync(source, pattern(2 * 1024 * 1024));
    const raw = await app.session.evaluate<string>(
      `window.webkit.messageHandlers.nobra.postMessage(JSON.stringify({ cmd: "read_file_bytes", args: { path: args[0] } }))`,
      source,
    );
    const ticket = (JSON.parse(raw) as { value: { $stream: string } }).value
      .$stream;
    await invoke(app.session, "window.create", {
      label: "album-editor",
      options: { url: "index.html#/album-editor", title: "Album Editor" },
    });
    await switchToWindow(app.session, "album-editor");
    const foreign = await app.session.evaluate<number>(
      `fetch("nobra-app://localhost/__bytes/" + args[0]).then((r) => r.status)`,
      ticket,
    );
    assert.equal(foreign, 404);
    await switchToWindow(app.session, "main");
    const own = await app.session.evaluate<number>(
      `fetch("nobra-app://localhost/__bytes/" + args[0]).then((r) => r.status)`,
      ticket,
    );
    assert.equal(own, 200);
  });
});

describe("local media", () => {
  let app: RunningApp;
  let video: string;
  let music: string;
  before(async () => {
    app = await launchApp();
    const folder = join(app.home, "media");
    mkdirSync(folder, { recursive: true });
    video = join(folder, "film.mp4");
    makeVideo(video, 10);
    music = join(folder, "song.mp3");
    const mp3 = spawnSync("ffmpeg", [
      "-hide_banner",
      "-loglevel",
      "error",
      "-y",
      "-f",
      "lavfi",
      "-i",
      "sine=frequency=440:duration=4",
      "-c:a",
      "libmp3lame",
      music,
    ]);
    assert.equal(mp3.status, 0, String(mp3.stderr));
  });
  after(async () => {
    await app?.close();
  });

  const PLAY = `
    const play = async (tag, src, seekTo) => {
      const el = document.createElement(tag);
      el.muted = true;
      el.src = src;
      document.body.appendChild(el);
      const deadline = (ms) => new Promise((_, reject) => setTimeout(() => reject(tag + " timed out: " +
        (el.error ? el.error.message || el.error.code : "no error") + " at " + el.currentTime), ms));
      const waitFor = (event) => new Promise((resolve) => el.addEventListener(event, resolve, { once: true }));
      await Promise.race([waitFor("canplay"), deadline(20000)]);
      await el.play();
      const start = el.currentTime;
      await Promise.race([new Promise((resolve) => {
        const check = () => (el.currentTime > start + 0.3 ? resolve() : setTimeout(check, 50));
        check();
      }), deadline(20000)]);
      const advanced = el.currentTime - start;
      let landed = null, seekMs = null;
      if (seekTo !== null) {
        const t = performance.now();
        el.currentTime = seekTo;
        await Promise.race([waitFor("seeked"), deadline(20000)]);
        seekMs = performance.now() - t;
        landed = el.currentTime;
      }
      el.pause();
      el.remove();
      return { advanced, landed, seekMs, duration: el.duration };
    };`;

  it("plays an H.264 video and an MP3 from the loopback route, and seeks", async () => {
    const videoUrl = (await invoke(app.session, "media.register", {
      path: video,
    })) as string;
    const musicUrl = (await invoke(app.session, "media.register", {
      path: music,
    })) as string;
    assert.match(videoUrl, /^http:\/\/127\.0\.0\.1:\d+\/m\/[0-9a-f]{32}$/);
    assert.equal(
      await invoke(app.session, "media.register", { path: video }),
      videoUrl,
    );
    const played = await app.session.evaluate<{
      video: {
        advanced: number;
        landed: number;
        seekMs: number;
        duration: number;
      };
      music: { advanced: number; duration: number };
    }>(
      `(async () => { ${PLAY}
         return { video: await play("video", args[0], 5), music: await play("audio", args[1], null) };
       })()`,
      videoUrl,
      musicUrl,
    );
    assert.ok(played.video.advanced > 0.3, JSON.stringify(played));
    assert.ok(Math.abs(played.video.landed - 5) <= 0.5, JSON.stringify(played));
    assert.ok(played.music.advanced > 0.3, JSON.stringify(played));
    console.log(`seek to the middle: ${Math.round(played.video.seekMs)} ms`);
  });

  it("refuses unknown tokens, other methods and unregistered files", async () => {
    const url = (await invoke(app.session, "media.register", {
      path: music,
    })) as string;
    const origin = new URL(url).origin;
    const ranged = await fetch(url, { headers: { Range: "bytes=0-9" } });
    assert.equal(ranged.status, 206);
    assert.equal((await ranged.arrayBuffer()).byteLength, 10);
    assert.equal(
      (await fetch(`${origin}/m/0123456789abcdef0123456789abcdef`)).status,
      404,
    );
    assert.equal((await fetch(`${origin}${video}`)).status, 404);
    assert.equal((await fetch(`${origin}/`)).status, 404);
    assert.equal((await fetch(url, { method: "POST", body: "x" })).status, 405);
    assert.deepEqual(
      await invoke(app.session, "media.register", { path: app.home }),
      { rejected: `Not a media file: ${app.home}`, type: "string" },
    );
  });

  it("stops answering an address the page lets go of", async () => {
    // A file of its own: the others are still registered by the tests above.
    const track = join(app.home, "let-go.mp3");
    writeFileSync(track, readFileSync(music));
    const url = (await invoke(app.session, "media.register", {
      path: track,
    })) as string;
    const played = await fetch(url);
    assert.equal(played.status, 200);
    await played.arrayBuffer();
    assert.equal(
      await invoke(app.session, "media.unregister", { address: url }),
      null,
    );
    assert.equal((await fetch(url)).status, 404);
    assert.deepEqual(
      await invoke(app.session, "media.unregister", { address: url }),
      { rejected: `Not a registered media address: ${url}`, type: "string" },
    );
  });
});
