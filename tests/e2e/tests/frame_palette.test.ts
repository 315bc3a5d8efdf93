// The command palette, the window's shortcuts and the native menu's events in the real window,
// keys pressed through the X server as a keyboard does, against the local studio service.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { promisify } from "node:util";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { appBusName, chooseMenuItem, pressKeys } from "../src/desktop.ts";
import { shot } from "../src/galleries.ts";
import { invoke } from "../src/page.ts";
import { startStudioService, type RunningService } from "../src/service.ts";
import { apiLog, signInDirectly } from "../src/sign_in.ts";

const run = promisify(execFile);
const PALETTE = '[data-testid="command-palette"]';

describe("the command palette, shortcuts and the native menu", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;
  let bus: string;
  const area = () =>
    app.session.execute<string>(
      `return document.querySelector('[data-testid="area"]')?.dataset.area`,
    );
  const areaIs = (id: string) =>
    app.session.waitUntil(
      `document.querySelector('[data-testid="area"]')?.dataset.area === ${JSON.stringify(id)}`,
    );
  const entries = () =>
    app.session.execute<string[]>(
      `return [...document.querySelectorAll('${PALETTE} [role=option]')].map((o) => o.dataset.testid)`,
    );

  before(async () => {
    service = await startStudioService();
    app = await launchApp({ home });
    bus = await appBusName();
    await signInDirectly(app);
    await areaIs("home");
    // A mark that only a hard reload of the page would wipe out.
    await app.session.execute("window.__sameDocument = true");
  });

  after(async () => {
    await app?.close();
    await service?.close();
  });

  it('Ctrl+K opens the palette with its search focused; "crm" leaves People and Enter goes there', async () => {
    await pressKeys("Nobra", "ctrl+k");
    await app.session.waitFor(PALETTE);
    await app.session.waitUntil(
      `document.activeElement?.getAttribute("aria-label") === "Search commands"`,
    );
    assert.ok((await entries()).length >= 10, (await entries()).join(" "));
    assert.ok(
      await app.session.execute<boolean>(
        `return document.querySelector('${PALETTE}').textContent.includes("Ctrl+K to open · ↑↓ enter")`,
      ),
    );
    await shot(app, "frame-palette");
    await run("xdotool", ["type", "--delay", "40", "crm"]);
    await app.session.waitUntil(
      `[...document.querySelectorAll('${PALETTE} [role=option]')].length === 1`,
    );
    assert.deepEqual(await entries(), ["palette-nav-clients"]);
    await run("xdotool", ["key", "Return"]);
    await areaIs("clients");
    assert.equal(
      await app.session.execute<boolean>(
        `return !document.querySelector('${PALETTE}')`,
      ),
      true,
    );
  });

  it("shows No matches, and Escape closes and forgets the query", async () => {
    await pressKeys("Nobra", "ctrl+k");
    await app.session.waitFor(PALETTE);
    await app.session.waitUntil(
      `document.activeElement?.getAttribute("aria-label") === "Search commands"`,
    );
    await run("xdotool", ["type", "--delay", "40", "zzz"]);
    await app.session.waitUntil(
      `document.querySelector('${PALETTE}').textContent.includes("No matches")`,
    );
    await shot(app, "frame-palette-no-matches");
    await run("xdotool", ["key", "Escape"]);
    await app.session.waitUntil(`!document.querySelector('${PALETTE}')`);
    await pressKeys("Nobra", "ctrl+k");
    await app.session.waitFor(PALETTE);
    assert.equal(
      await app.session.execute<string>(
        `return document.querySelector('${PALETTE} input').value`,
      ),
      "",
    );
    await run("xdotool", ["key", "ctrl+k"]);
    await app.session.waitUntil(`!document.querySelector('${PALETTE}')`);
  });

  it("Ctrl+2 is the page's, Ctrl+3 reaches the menu's People, as the hints say", async () => {
    await pressKeys("Nobra", "ctrl+1");
    await areaIs("selections");
    await pressKeys("Nobra", "ctrl+2");
    await areaIs("collaboration");
    await pressKeys("Nobra", "ctrl+3");
    await areaIs("clients");
  });

  it('acts on the menu\'s Bookings item and ignores a "menu-navigate" of "home"', async () => {
    await chooseMenuItem(bus, "nav_collaboration");
    await areaIs("collaboration");
    await invoke(app.session, "event.emit", {
      event: "menu-navigate",
      payload: "home",
    });
    await invoke(app.session, "event.emit", {
      event: "menu-navigate",
      payload: "timesheet",
    });
    // Both went through the shell; a later event proves they have been delivered.
    await invoke(app.session, "event.emit", {
      event: "menu-command-palette",
      payload: null,
    });
    await app.session.waitFor(PALETTE);
    assert.equal(await area(), "collaboration");
    await run("xdotool", ["key", "Escape"]);
    await app.session.waitUntil(`!document.querySelector('${PALETTE}')`);
  });

  it("Reload from the menu refreshes the lists in place, without reloading the page", async () => {
    await chooseMenuItem(bus, "nav_selections");
    await areaIs("selections");
    const before = (await apiLog()).length;
    await chooseMenuItem(bus, "reload");
    await app.session.waitUntil("true");
    let after: string[] = [];
    for (let i = 0; i < 100; i++) {
      after = (await apiLog())
        .slice(before)
        .map((e) => `${e.method} ${e.path.split("?")[0]}`);
      if (after.some((p) => p === "GET /api/bookings")) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.ok(
      after.some((p) => p === "GET /api/bookings"),
      after.join("\n"),
    );
    assert.equal(
      await app.session.execute<boolean>(
        "return window.__sameDocument === true",
      ),
      true,
    );
  });
});
