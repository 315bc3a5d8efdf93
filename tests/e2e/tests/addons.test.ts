import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import {
  existsSync,
  lstatSync,
  mkdirSync,
  readFileSync,
  rmSync,
  symlinkSync,
  writeFileSync,
} from "node:fs";
import { join } from "node:path";
import {
  launchApp,
  makeHome,
  startAgain,
  type RunningApp,
} from "../src/app.ts";
import { INVOKE, invoke } from "../src/page.ts";
import type { Session } from "../src/webdriver.ts";

/** Records every event the native tier delivers to this window from now on. */
async function recordEvents(session: Session) {
  await session.execute(
    `window.__seen = [];
     const deliver = window.__nobraEvent;
     window.__nobraEvent = (m) => { window.__seen.push(m); if (deliver) deliver(m); };`,
  );
}

describe("deep links", () => {
  let app: RunningApp;
  // The user's handler list lives in a dotfiles folder and is linked into the config folder.
  const home = makeHome();
  const dotfiles = join(home, "dotfiles/mimeapps.list");
  before(async () => {
    mkdirSync(join(home, "dotfiles"));
    mkdirSync(join(home, "config"));
    writeFileSync(
      dotfiles,
      "[Default Applications]\ntext/html=browser.desktop;\n",
    );
    symlinkSync(dotfiles, join(home, "config/mimeapps.list"));
    app = await launchApp({ home });
  });
  after(async () => {
    await app?.close();
    rmSync(home, { recursive: true, force: true });
  });

  it("hands a later start's link to the running page, which comes forward", async () => {
    await recordEvents(app.session);
    const status = await startAgain(app.home, ["nobra://auth?code=abc"]);
    assert.equal(status, 0);
    const seen = await app.session.waitUntil<
      { event: string; payload: unknown }[]
    >("window.__seen.some((m) => m.event === 'deep-link') && window.__seen");
    const added = seen.find((m) => m.event === "deep-link://new-url");
    assert.deepEqual(added?.payload, ["nobra://auth?code=abc"]);
    const relayed = seen.find((m) => m.event === "deep-link");
    assert.equal(relayed?.payload, '["nobra://auth?code=abc"]');
    // The running process kept its own start link list.
    assert.equal(await invoke(app.session, "deep-link.get_current"), null);
  });

  it("registers the program as the user's handler of nobra links", () => {
    const entry = join(
      app.home,
      "data/applications/com.nobra.desktop.url-handler.desktop",
    );
    assert.match(
      readFileSync(entry, "utf8"),
      /MimeType=x-scheme-handler\/nobra;/,
    );
    assert.ok(lstatSync(join(home, "config/mimeapps.list")).isSymbolicLink());
    const defaults = readFileSync(dotfiles, "utf8");
    assert.match(
      defaults,
      /x-scheme-handler\/nobra=com\.nobra\.desktop\.url-handler\.desktop;/,
    );
    assert.match(defaults, /text\/html=browser\.desktop;/);
  });
});

describe("a cold start with a link", () => {
  let app: RunningApp;
  before(async () => {
    app = await launchApp({ args: ["nobra://auth?code=cold"] });
  });
  after(async () => {
    await app?.close();
  });

  it("returns it as the start link", async () => {
    assert.deepEqual(await invoke(app.session, "deep-link.get_current"), [
      "nobra://auth?code=cold",
    ]);
  });
});

describe("the opener", () => {
  let app: RunningApp;
  before(async () => {
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
  });

  it("refuses file: and javascript: links", async () => {
    for (const [url, scheme] of [
      ["file:///etc/passwd", "file"],
      ["javascript:alert(1)", "javascript"],
    ]) {
      assert.deepEqual(await invoke(app.session, "opener.open_url", { url }), {
        rejected: `Refused to open a ${scheme}: link: only http, https, mailto, sms and tel links can be opened`,
        type: "string",
      });
    }
  });
});

describe("the store", () => {
  let app: RunningApp;
  before(async () => {
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
  });

  it("may not open the secrets' fallback file by name", async () => {
    const folder = join(app.home, "data/com.nobra.desktop");
    mkdirSync(folder, { recursive: true });
    const secrets = join(folder, "secrets.json");
    const content = JSON.stringify({ auth_tokens: "never-shown" });
    writeFileSync(secrets, content, { mode: 0o600 });
    const refused = {
      rejected: "the store may not open secrets.json",
      type: "string",
    };
    for (const [operation, args] of [
      ["store.get", { key: "auth_tokens" }],
      ["store.entries", {}],
      ["store.set", { key: "auth_tokens", value: "replaced" }],
      ["store.save", {}],
    ] as const) {
      assert.deepEqual(
        await invoke(app.session, operation, { file: "secrets.json", ...args }),
        refused,
        operation,
      );
    }
    assert.equal(readFileSync(secrets, "utf8"), content);
  });
});

describe("dialogs and the clipboard", () => {
  let app: RunningApp;
  before(async () => {
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
  });

  it("keeps answering other calls while a panel waits for the user", async () => {
    await app.session.execute(`${INVOKE}
      window.__confirm = invoke("dialog.confirm", { message: "Delete “Rent”?", title: "Delete expense", kind: "warning" });
      window.__open = invoke("dialog.open", { options: { multiple: true, filters: [{ name: "Rate card", extensions: ["jpg", "pdf"] }] } });`);
    await app.session.execute(
      `window.__settled = [];
       window.__confirm.finally(() => window.__settled.push("confirm"));
       window.__open.finally(() => window.__settled.push("open"));`,
    );
    assert.equal(await invoke(app.session, "app.version"), "0.5.3");
    // Both panels are still open, waiting for an answer.
    assert.deepEqual(await app.session.execute("return window.__settled"), []);
  });

  it("writes text to the clipboard", async () => {
    assert.equal(
      await invoke(app.session, "clipboard.write_text", {
        text: "https://example.com/b/1",
      }),
      null,
    );
  });
});

describe("notification permission", () => {
  let app: RunningApp;
  before(async () => {
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
  });

  it("is granted to the page from the start, and its own request from a click is granted", async () => {
    assert.equal(
      await invoke(app.session, "notification.is_permission_granted", {}),
      true,
    );
    assert.equal(
      await app.session.execute<string>("return Notification.permission"),
      "granted",
    );
    // The engine takes a permission request only from a user's gesture.
    await app.session.execute(
      `const ask = document.createElement("button");
       ask.id = "ask-permission";
       ask.style.cssText = "position:fixed;top:200px;left:200px;width:120px;height:40px;z-index:99999";
       ask.onclick = () => Notification.requestPermission().then((answer) => { window.__answer = answer; });
       document.body.appendChild(ask);`,
    );
    await (await app.session.find("#ask-permission")).click();
    assert.equal(
      await app.session.waitUntil<string>("window.__answer"),
      "granted",
    );
  });
});

describe("window state", () => {
  const home = makeHome();
  after(() => rmSync(home, { recursive: true, force: true }));

  it("keeps the main window's size across a restart", async () => {
    const stateFile = join(home, "config/com.nobra.desktop/.window-state.json");
    const first = await launchApp({ home });
    try {
      await first.session.command("POST", "/window/rect", {
        width: 900,
        height: 650,
      });
      // Saved shortly after the change, before the window closes.
      const deadline = Date.now() + 10_000;
      let saved: { main?: { width: number; height: number } } = {};
      while (Date.now() < deadline) {
        if (existsSync(stateFile)) {
          saved = JSON.parse(readFileSync(stateFile, "utf8"));
          if (saved.main?.width === 900 && saved.main?.height === 650) break;
        }
        await new Promise((r) => setTimeout(r, 100));
      }
      assert.equal(saved.main?.width, 900);
      assert.equal(saved.main?.height, 650);
    } finally {
      await first.close();
    }

    const second = await launchApp({ home });
    try {
      const rect = await second.session.command<{
        width: number;
        height: number;
      }>("GET", "/window/rect");
      assert.equal(rect.width, 900);
      assert.equal(rect.height, 650);
    } finally {
      await second.close();
    }
  });
});
