// Sign-in through the "nobra:" link a second start of the program hands over, a link nobody
// asked for, the token refresh and a session the service ends — against the local service.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { invoke } from "../src/page.ts";
import {
  SERVICE_URL,
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import {
  SIGN_IN_SCREEN,
  apiLog,
  deliverLink,
  eventually,
  installBrowserStub,
  openedUrls,
  reload,
  signInThroughLink,
  storeSession,
  signedInText,
  type LogEntry,
} from "../src/sign_in.ts";

const countOf = (log: LogEntry[], path: string) =>
  log.filter((e) => e.path === `/api${path}`).length;

/** Waits until the service has seen no new request for a while: the page has settled. */
async function quietLog(quietMs = 1500) {
  let last = -1;
  let since = Date.now();
  await eventually(
    async () => {
      const log = await control<LogEntry[]>("GET", "/log");
      const seq = log.at(-1)?.seq ?? 0;
      if (seq !== last) {
        last = seq;
        since = Date.now();
      }
      return Date.now() - since >= quietMs;
    },
    "the page to stop sending requests",
    30_000,
  );
}

describe("signing in", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;
  let userName = "";

  before(async () => {
    service = await startStudioService();
    const users = await control<{ name: string }[]>("GET", "/data/users");
    userName = users[0].name;
    installBrowserStub(home);
    app = await launchApp({ home });
  });

  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("shows the sign-in screen in a fresh home and ignores a link nobody asked for", async () => {
    await app.session.waitFor(SIGN_IN_SCREEN, 15_000);
    await control("DELETE", "/log");
    const { link } = await control<{ link: string }>("POST", "/codes", {});
    await deliverLink(app, link);
    const consoleText = await app.session.waitUntil<string>(
      `(window.__nobraConsole ?? []).some((line) => line.includes("ignored a sign-in link")) &&
       window.__nobraConsole.join("\\n")`,
      15_000,
    );
    assert.equal(countOf(await apiLog(), "/auth/exchange"), 0);
    await app.session.find(SIGN_IN_SCREEN);
    assert.ok(!consoleText.includes(link), "the link is never logged");
  });

  it("signs in with the code link after Continue with Google", async () => {
    await control("DELETE", "/log");
    assert.equal(await signInThroughLink(app), `Signed in as ${userName}`);
    const [opened] = openedUrls(home);
    assert.equal(
      opened,
      `${SERVICE_URL}/api/auth/google/start?redirect_scheme=nobra`,
    );

    const log = await apiLog();
    const exchange = log.find((e) => e.path === "/api/auth/exchange");
    assert.equal(exchange?.status, 200);
    // The code exchange carries only its content type; every API request carries the platform.
    assert.equal(exchange?.platform, undefined);
    const me = log.filter((e) => e.path === "/api/me");
    assert.ok(me.length > 0);
    for (const entry of me) {
      assert.equal(entry.status, 200);
      assert.equal(entry.authorized, true);
      assert.equal(entry.platform, "desktop-linux");
    }
    assert.ok(me[0].seq > exchange!.seq);
  });

  it("renews a token near its expiry exactly once for all the page's requests", async () => {
    // A token shorter-lived than the page's renewal margin is stale from the start.
    // The signed-in page of the last test may still be loading its screens; let it finish so
    // its requests do not land in this test's log.
    await quietLog();
    await storeSession(app, 20);
    await control("DELETE", "/log");
    await reload(app);
    assert.match(await signedInText(app), /^Signed in as /);
    await quietLog();
    const log = await apiLog();
    assert.equal(countOf(log, "/auth/refresh"), 1, JSON.stringify(log));
    const refresh = log.find((e) => e.path === "/api/auth/refresh")!;
    assert.equal(refresh.status, 200);
    for (const entry of log.filter((e) => e.seq > refresh.seq)) {
      assert.equal(entry.authorized, true, `${entry.method} ${entry.path}`);
    }
    assert.ok(countOf(log, "/me") > 0);
    for (const entry of log.filter((e) => e.seq < refresh.seq)) {
      assert.notEqual(
        entry.authorized,
        true,
        "no request went out with the stale token",
      );
    }
  });

  it("signs out with a message when the service refuses the session", async () => {
    await control("POST", "/faults", { path: "/me", status: 401, times: 1 });
    await reload(app);
    const error = await app.session.waitUntil<string>(
      `document.querySelector('[data-testid="sign-in-error"]')?.textContent`,
      15_000,
    );
    assert.match(error, /Session expired\. Please sign in again\./);
    await app.session.find(SIGN_IN_SCREEN);
    assert.equal(
      await invoke(app.session, "secrets.get", { key: "auth_tokens" }),
      null,
    );
  });
});

describe("signing in where no browser opens", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;

  before(async () => {
    service = await startStudioService();
    // The user's default browser is a program that is no longer there.
    const applications = join(home, "data/applications");
    mkdirSync(applications, { recursive: true });
    writeFileSync(
      join(applications, "nobra-gone-browser.desktop"),
      "[Desktop Entry]\nType=Application\nName=Gone browser\n" +
        `Exec=${join(home, "no-such-browser")} %u\n` +
        "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n",
    );
    mkdirSync(join(home, "config"), { recursive: true });
    writeFileSync(
      join(home, "config/mimeapps.list"),
      "[Default Applications]\nx-scheme-handler/http=nobra-gone-browser.desktop;\n" +
        "x-scheme-handler/https=nobra-gone-browser.desktop;\n",
    );
    app = await launchApp({ home });
  });

  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("shows the address to open by hand in the sign-in screen's error area", async () => {
    await app.session.waitFor(SIGN_IN_SCREEN, 15_000);
    await app.session.execute(
      `document.querySelector('[data-testid="sign-in-google"]').click()`,
    );
    const address = await app.session.waitUntil<string>(
      `document.querySelector('[data-testid="sign-in-address"]')?.value`,
      15_000,
    );
    assert.equal(
      address,
      `${SERVICE_URL}/api/auth/google/start?redirect_scheme=nobra`,
    );
    const area = await app.session.execute<string>(
      `return document.querySelector('[data-testid="sign-in-error"]').innerText`,
    );
    assert.match(area, /No browser could be opened to sign in/);
    assert.equal(
      await app.session.execute(
        `return document.querySelector('[data-testid="sign-in-google"]').disabled`,
      ),
      false,
    );
  });
});
