import { after, before, beforeEach, describe, it } from "node:test";
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { rmSync } from "node:fs";
import {
  appBinary,
  appEnv,
  launchApp,
  makeHome,
  type RunningApp,
} from "../src/app.ts";
import {
  appBusName,
  chooseMenuItem,
  chooseTrayItem,
  clickTrayIcon,
  pressKeys,
  pressKeysHere,
  trayItems,
} from "../src/desktop.ts";
import type { Session } from "../src/webdriver.ts";

type Seen = { event: string; payload: unknown }[];

const RECORD_EVENTS = `
  window.__seen = [];
  if (!window.__recording) {
    window.__recording = true;
    const deliver = window.__nobraEvent;
    window.__nobraEvent = (m) => { window.__seen.push(m); deliver?.(m); };
  }`;

const seen = (session: Session) =>
  session.execute<Seen>(
    "return window.__seen.filter((m) => /^(menu|tray)-/.test(m.event))",
  );

async function waitForEvents(session: Session, count: number): Promise<Seen> {
  await session.waitUntil(
    `window.__seen.filter((m) => /^(menu|tray)-/.test(m.event)).length >= ${count}`,
  );
  return seen(session);
}

describe("menu bar and tray", () => {
  let app: RunningApp;
  let bus: string;
  before(async () => {
    app = await launchApp();
    bus = await appBusName();
  });
  after(async () => {
    await app?.close();
  });
  beforeEach(async () => {
    await app.session.execute(RECORD_EVENTS);
  });

  it("sends the accelerator's event to the page", async () => {
    // Real key presses: WebDriver's own keys reach the page but never come back from it.
    await pressKeys("Nobra", "ctrl+3");
    assert.deepEqual(await waitForEvents(app.session, 1), [
      { event: "menu-navigate", payload: "clients" },
    ]);
  });

  it("lets the page keep a key it handled", async () => {
    await app.session.execute(`
      window.__keep = (e) => { if (e.ctrlKey && e.key === "4") e.preventDefault(); };
      window.addEventListener("keydown", window.__keep);`);
    await pressKeys("Nobra", "ctrl+4");
    await pressKeys("Nobra", "ctrl+1");
    assert.deepEqual(await waitForEvents(app.session, 1), [
      { event: "menu-navigate", payload: "selections" },
    ]);
    await app.session.execute(
      `window.removeEventListener("keydown", window.__keep);`,
    );
  });

  it("drops the menu bar down on F10", async () => {
    await pressKeys("Nobra", "F10");
    // The first submenu opens on its first item, About Nobra; the next one is Settings….
    await pressKeysHere("Right Down Return");
    assert.deepEqual(await waitForEvents(app.session, 1), [
      { event: "menu-preferences", payload: null },
    ]);
  });

  it("sends Sign Out's two events in order", async () => {
    await chooseMenuItem(bus, "menu_sign_out");
    assert.deepEqual(await waitForEvents(app.session, 2), [
      { event: "menu-sign-out", payload: null },
      { event: "tray-sign-out", payload: null },
    ]);
  });

  it("shows the tray menu and its sign-out", async () => {
    assert.deepEqual(
      [...(await trayItems(bus)).keys()],
      ["Open", "Sign Out", "Quit"],
    );
    await chooseTrayItem(bus, "Sign Out");
    assert.deepEqual(await waitForEvents(app.session, 1), [
      { event: "tray-sign-out", payload: null },
    ]);
  });

  it("hides and shows the main window on tray icon clicks; a menu item brings it back", async () => {
    const state = () =>
      app.session.execute<string>("return document.visibilityState");
    assert.equal(await state(), "visible");
    await clickTrayIcon(bus);
    await app.session.waitUntil("document.visibilityState === 'hidden'");
    await clickTrayIcon(bus);
    await app.session.waitUntil("document.visibilityState === 'visible'");

    await clickTrayIcon(bus);
    await app.session.waitUntil("document.visibilityState === 'hidden'");
    await chooseMenuItem(bus, "nav_money");
    await app.session.waitUntil("document.visibilityState === 'visible'");
    assert.deepEqual(await waitForEvents(app.session, 1), [
      { event: "menu-navigate", payload: "money" },
    ]);
    // No event from the icon clicks themselves, not even a late one: events reach the page
    // within a frame or two, and a loaded machine keeps a margin of two seconds.
    await new Promise((r) => setTimeout(r, 2_000));
    assert.deepEqual(await seen(app.session), [
      { event: "menu-navigate", payload: "money" },
    ]);
  });
});

describe("quitting", () => {
  async function quitWith(quit: (bus: string) => Promise<void>) {
    const home = makeHome();
    const child = spawn(appBinary, [], { env: appEnv(home), stdio: "ignore" });
    const exited = new Promise<number | null>((resolve) =>
      child.once("exit", resolve),
    );
    try {
      await quit(await appBusName(child.pid));
      return await exited;
    } finally {
      child.kill();
      rmSync(home, { recursive: true, force: true });
    }
  }

  it("the tray's Quit ends the application with exit status 0", async () => {
    assert.equal(await quitWith((bus) => chooseTrayItem(bus, "Quit")), 0);
  });

  it("the menu bar's standard Quit (Ctrl+Q) ends it with exit status 0", async () => {
    assert.equal(await quitWith(() => pressKeys("Nobra", "ctrl+q")), 0);
  });
});
