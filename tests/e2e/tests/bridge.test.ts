import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { existsSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { join } from "node:path";
import { launchApp, type RunningApp } from "../src/app.ts";
import { invoke, switchToWindow } from "../src/page.ts";

describe("the command bridge", () => {
  let app: RunningApp;
  before(async () => {
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
  });

  it("rejects with the plain message string", async () => {
    const outcome = await invoke(app.session, "open_files_dialog ", {});
    assert.deepEqual(outcome, {
      rejected: "Command open_files_dialog  not found",
      type: "string",
    });
  });

  it("answers a failure with its code beside the message", async () => {
    const missing = join(app.home, "out", "missing.bin");
    const cases = [
      [
        "an unknown command",
        { cmd: "open_files_dialog ", args: {} },
        "not_found",
        "Command open_files_dialog  not found",
      ],
      [
        "a missing file",
        { cmd: "read_file_bytes", args: { path: missing } },
        "not_found",
        `Failed to read '${missing}': No such file or directory (os error 2)`,
      ],
      [
        "a message without a command",
        { args: {} },
        "invalid",
        "invalid command message: expected {cmd, args}",
      ],
    ] as const;
    for (const [name, message, code, text] of cases) {
      const answer = await app.session.evaluate<string>(
        `window.webkit.messageHandlers.nobra.postMessage(JSON.stringify(args[0]))`,
        message,
      );
      assert.deepEqual(
        JSON.parse(answer),
        { ok: false, error: { code, message: text } },
        name,
      );
    }
  });

  it("writes a file of bytes and reads it back as numbers", async () => {
    const plain = join(app.home, "out", "plain.bin");
    const data = [0, 255, 7];
    assert.equal(
      await invoke(app.session, "write_binary_file", { path: plain, data }),
      null,
    );
    assert.deepEqual([...readFileSync(plain)], data);
    assert.deepEqual(
      await invoke(app.session, "read_file_bytes", { path: plain }),
      data,
    );
  });

  it("takes large bytes beside the JSON and base64 bytes inside it", async () => {
    const beside = join(app.home, "out", "beside.bin");
    await app.session.evaluate(
      `window.webkit.messageHandlers.nobra.postMessage({
         payload: JSON.stringify({ cmd: "write_binary_file", args: { path: args[0], data: { $buffer: 0 } } }),
         buffers: ["AP8H"],
       })`,
      beside,
    );
    assert.deepEqual([...readFileSync(beside)], [0, 255, 7]);
    // Bytes that are not base64 are refused, never written as an empty file.
    const garbled = join(app.home, "out", "garbled.bin");
    const answer = await app.session.evaluate<string>(
      `window.webkit.messageHandlers.nobra.postMessage({
         payload: JSON.stringify({ cmd: "write_binary_file", args: { path: args[0], data: { $buffer: 0 } } }),
         buffers: ["AP8H!"],
       })`,
      garbled,
    );
    assert.deepEqual(JSON.parse(answer), {
      ok: false,
      error: {
        code: "invalid",
        message: "invalid command message: a byte argument is not base64",
      },
    });
    assert.equal(existsSync(garbled), false);
    const inside = join(app.home, "out", "inside.bin");
    await invoke(app.session, "write_binary_file", {
      path: inside,
      data: { $bytes: "AP8H" },
    });
    assert.deepEqual([...readFileSync(inside)], [0, 255, 7]);
  });

  it("counts the bytes beside the JSON toward the message size limit", async () => {
    // Sizes of base64 texts in MB; each is valid, so only the limit refuses them.
    for (const [name, texts] of [
      ["one text over the limit", [65]],
      ["texts over it together", [40, 40]],
    ] as const) {
      const path = join(app.home, "out", "oversized.bin");
      const answer = await app.session.evaluate<string>(
        `window.webkit.messageHandlers.nobra.postMessage({
           payload: JSON.stringify({ cmd: "write_binary_file", args: { path: args[0], data: { $buffer: 0 } } }),
           buffers: args[1].map((mb) => "AAAA".repeat(mb * 256 * 1024)),
         })`,
        path,
        texts,
      );
      assert.deepEqual(
        JSON.parse(answer),
        {
          ok: false,
          error: {
            code: "invalid",
            message: "invalid command message: larger than 64 MB",
          },
        },
        name,
      );
      assert.equal(existsSync(path), false, name);
    }
  });

  it("refuses a message nested far too deeply and goes on answering", async () => {
    const answer = await app.session.evaluate<string>(
      `window.webkit.messageHandlers.nobra.postMessage(
         '{"cmd":"path_exists","args":{"path":' + "[".repeat(args[0]) + "]".repeat(args[0]) + "}}")`,
      100_000,
    );
    assert.deepEqual(JSON.parse(answer), {
      ok: false,
      error: {
        code: "invalid",
        message: "invalid command message: nested too deeply",
      },
    });
    assert.equal(
      await invoke(app.session, "path_exists", { path: app.home }),
      true,
    );
  });

  it("sends an event from one window to another", async () => {
    await invoke(app.session, "window.create", {
      label: "album-editor",
      options: {
        url: "index.html#/album-editor",
        title: "Album Editor",
        width: 900,
        height: 640,
      },
    });
    await switchToWindow(app.session, "album-editor");
    await app.session.waitUntil(
      "document.readyState === 'complete' && window.__nobraEvent",
    );
    await app.session.execute(
      `window.__seen = [];
       const deliver = window.__nobraEvent;
       window.__nobraEvent = (m) => { window.__seen.push(m); deliver(m); };`,
    );
    await switchToWindow(app.session, "main");
    await invoke(app.session, "event.emit_to", {
      target: "album-editor",
      event: "album-editor:focus-request",
      payload: { albumId: "a1", requestId: "r1" },
    });
    await switchToWindow(app.session, "album-editor");
    const seen = await app.session.waitUntil<
      { event: string; payload: unknown }[]
    >("window.__seen.length > 0 && window.__seen");
    assert.deepEqual(seen[0], {
      event: "album-editor:focus-request",
      payload: { albumId: "a1", requestId: "r1" },
    });
    await switchToWindow(app.session, "main");
  });

  it("closes album-editor and creates it again at once", async () => {
    const outcome = await app.session.evaluate(
      `(async () => {
        const call = async (cmd, args) => {
          const e = JSON.parse(await window.webkit.messageHandlers.nobra.postMessage(JSON.stringify({ cmd, args })));
          if (!e.ok) throw e.error;
          return e.value;
        };
        const options = { url: "index.html#/album-editor", width: 900, height: 640 };
        if (!(await call("window.list", {})).includes("album-editor")) {
          await call("window.create", { label: "album-editor", options });
        }
        await call("window.close", { label: "album-editor" });
        await call("window.create", { label: "album-editor", options });
        return call("window.list", {});
      })()`,
    );
    assert.deepEqual((outcome as string[]).sort(), ["album-editor", "main"]);
    // The new window is a working one: it loads and shows its page.
    await switchToWindow(app.session, "album-editor");
    await app.session.waitUntil(
      `document.readyState === "complete" && location.hash.startsWith("#/album-editor") &&
       document.getElementById("root")?.childElementCount > 0`,
    );
    await switchToWindow(app.session, "main");
  });

  it("refuses add-on operations to a window without the grant, not the application's commands", async () => {
    await invoke(app.session, "window.create", {
      label: "stranger",
      options: { url: "index.html", width: 400, height: 300 },
    });
    await switchToWindow(app.session, "stranger");
    await app.session.waitUntil("document.readyState === 'complete'");
    const refused = await invoke(app.session, "event.emit", { event: "x" });
    assert.deepEqual(refused, {
      rejected: "Command event.emit not allowed on window stranger",
      type: "string",
    });
    const path = join(app.home, "stranger.bin");
    assert.equal(
      await invoke(app.session, "write_binary_file", { path, data: [1] }),
      null,
    );
    assert.deepEqual([...readFileSync(path)], [1]);
    await switchToWindow(app.session, "main");
    await invoke(app.session, "window.close", { label: "stranger" });
  });

  it("never shows a page of another origin in a window", async () => {
    const outcome = await invoke(app.session, "window.create", {
      label: "elsewhere",
      options: { url: "https://example.invalid/" },
    });
    assert.deepEqual(outcome, {
      rejected: "a window may only show the application's page",
      type: "string",
    });

    // A real page elsewhere, reachable: every way of going there is refused before a request.
    let visits = 0;
    const elsewhere = createServer((_, res) => {
      visits++;
      res.writeHead(200, { "Content-Type": "text/html" });
      res.end("<!doctype html><title>Elsewhere</title><p>elsewhere</p>");
    });
    await new Promise<void>((resolve) =>
      elsewhere.listen(0, "127.0.0.1", resolve),
    );
    const { port } = elsewhere.address() as AddressInfo;
    const away = `http://127.0.0.1:${port}/`;
    try {
      const before = await app.session.url();
      // A link the user follows, and the page sending itself elsewhere.
      await app.session.execute(
        `const link = document.createElement("a");
         link.href = arguments[0];
         document.body.appendChild(link);
         link.click();
         link.remove();
         window.location.assign(arguments[0]);`,
        away,
      );
      // A navigation that was let through would be under way well within this margin.
      await new Promise((r) => setTimeout(r, 2_000));
      assert.equal(await app.session.url(), before);
      assert.equal(await app.session.title(), "Nobra");
      assert.equal(visits, 0);
      // The page stays the page: the bridge still answers it.
      assert.ok(
        ((await invoke(app.session, "window.list")) as string[]).includes(
          "main",
        ),
      );
    } finally {
      await new Promise((resolve) => elsewhere.close(resolve));
    }
  });
});
