// The main window's frame in the real window against the local studio service: the sidebar's
// areas by the studio's permissions, the studio switch with its splash, caches and a running
// upload, the remembered studio after a restart, the window roots and the context menu.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { makeJpegs } from "../src/media.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import {
  SIGNED_IN,
  apiLog,
  eventually,
  reload,
  signInDirectly,
} from "../src/sign_in.ts";
import type { Session } from "../src/webdriver.ts";

const MARSH = "membership-marsh-ana";
const ARTIFACTS = join(import.meta.dirname, "../artifacts/frame");

/** The sidebar's area entries, in order. */
function sidebarAreas(session: Session): Promise<string[]> {
  return session.execute<string[]>(
    `return [...document.querySelectorAll('[data-testid="sidebar"] button[data-testid^="sidebar-"]')]
       .map((b) => b.dataset.testid.slice("sidebar-".length))
       .filter((id) => !["collapse", "notifications", "studio-settings"].includes(id));`,
  );
}

/** The area and studio the frame shows once it is up. */
async function frameShows(session: Session, area: string, workspace: string) {
  await session.waitUntil(
    `document.querySelector('[data-testid="area"]')?.dataset.area === ${JSON.stringify(area)} &&
     document.querySelector('[data-testid="area"]')?.dataset.workspace === ${JSON.stringify(workspace)}`,
    15_000,
  );
}

/** Records, from now on, whether the splash ever showed (it may show for one paint only). */
async function watchSplash(session: Session) {
  await session.execute(`
    window.__splashSeen = false;
    window.__splashWatch?.disconnect();
    window.__splashWatch = new MutationObserver(() => {
      if (document.querySelector('[data-testid="splash-screen"]')) window.__splashSeen = true;
    });
    window.__splashWatch.observe(document.body, { childList: true, subtree: true });`);
}

async function switchTo(session: Session, workspaceId: string) {
  await (await session.waitFor('[data-testid="workspace-switcher"]')).click();
  await (
    await session.waitFor(`[data-testid="workspace-option-${workspaceId}"]`)
  ).click();
}

async function screenshot(session: Session, name: string) {
  mkdirSync(ARTIFACTS, { recursive: true });
  writeFileSync(
    join(ARTIFACTS, `${name}.png`),
    Buffer.from(await session.screenshot(), "base64"),
  );
}

async function setTheme(app: RunningApp, theme: "dark" | "light") {
  await app.session.execute(
    `localStorage.setItem("nobra_theme", ${JSON.stringify(theme)});`,
  );
  await reload(app);
  // Shot once the memberships are in, so the switcher is part of the picture.
  await app.session.waitFor('[data-testid="workspace-switcher"]', 15_000);
}

describe("the frame", () => {
  let service: RunningService;
  const home = makeHome();
  let app: RunningApp;

  before(async () => {
    service = await startStudioService();
    app = await launchApp({ home, keepHome: true });
    await signInDirectly(app);
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("opens on the Dashboard with every area of the own studio, in both themes", async () => {
    await frameShows(app.session, "home", "own");
    assert.deepEqual(await sidebarAreas(app.session), [
      "home",
      "selections",
      "collaboration",
      "timesheet",
      "clients",
      "money",
      "album",
    ]);
    await app.session.waitFor('[data-testid="workspace-switcher"]');
    await screenshot(app.session, "collapsed-light");
    // Expanded, so the screenshots show the labels and the switcher's name.
    await app.session.execute(`
      if (document.querySelector('[data-testid="sidebar"]').dataset.collapsed === "true")
        document.querySelector('[data-testid="sidebar-collapse"]').click();`);
    await app.session.waitUntil(
      `document.querySelector('[data-testid="sidebar"]').dataset.collapsed === "false"`,
    );
    await setTheme(app, "dark");
    await screenshot(app.session, "dashboard-dark");
    await setTheme(app, "light");
    await screenshot(app.session, "dashboard-light");
    await (
      await app.session.waitFor('[data-testid="workspace-switcher"]')
    ).click();
    await app.session.waitFor('[role="menu"]');
    await screenshot(app.session, "switcher-light");
    await app.session.execute(
      `document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))`,
    );
  });

  it("opens the studio settings over the area, a page from it, and returns to the area", async () => {
    const clickText = (selector: string, text: string) =>
      app.session.execute(
        `[...document.querySelectorAll(arguments[0])].find((b) => b.textContent.includes(arguments[1])).click();`,
        selector,
        text,
      );
    await (await app.session.waitFor('[data-testid="sidebar-money"]')).click();
    await (
      await app.session.waitFor('[data-testid="sidebar-studio-settings"]')
    ).click();
    await app.session.waitFor('[data-testid="studio-settings"]');
    await screenshot(app.session, "settings-menu-light");
    await clickText(
      '[data-testid="studio-settings"] button',
      "Gallery defaults",
    );
    await app.session.waitFor('[data-testid="gallery-defaults"]');
    await (
      await app.session.find('[aria-label="Back to studio settings"]')
    ).click();
    await app.session.waitFor('[data-testid="studio-settings"]');
    await (
      await app.session.find('[aria-label="Close studio settings"]')
    ).click();
    await frameShows(app.session, "money", "own");
    assert.equal(
      await app.session.execute(
        `return !!document.querySelector('[data-testid="studio-settings"]')`,
      ),
      false,
    );
  });

  it("marks only Studio settings current while they are open, and shows every filter of the drawer whole", async () => {
    const current = () =>
      app.session.execute<string[]>(
        `return [...document.querySelectorAll('[data-testid="sidebar"] [aria-current="page"]')].map((b) => b.dataset.testid)`,
      );
    await (await app.session.waitFor('[data-testid="sidebar-money"]')).click();
    await (
      await app.session.waitFor('[data-testid="sidebar-studio-settings"]')
    ).click();
    await app.session.waitFor('[data-testid="studio-settings"]');
    assert.deepEqual(await current(), ["sidebar-studio-settings"]);
    await (
      await app.session.find('[aria-label="Close studio settings"]')
    ).click();
    assert.deepEqual(await current(), ["sidebar-money"]);

    await (
      await app.session.waitFor('[data-testid="sidebar-notifications"]')
    ).click();
    await app.session.waitFor(
      '[data-testid="notifications-panel"] [role="toolbar"]',
    );
    await screenshot(app.session, "notifications-filters");
    const cut = await app.session.execute<string[]>(
      `const panel = document.querySelector('[data-testid="notifications-panel"]').getBoundingClientRect();
       return [...document.querySelectorAll('[data-testid="notifications-panel"] [role="toolbar"] button')]
         .filter((chip) => chip.getBoundingClientRect().right > panel.right)
         .map((chip) => chip.textContent);`,
    );
    assert.ok(
      await app.session.execute<boolean>(
        `return document.querySelector('[data-testid="notifications-panel"] [role="toolbar"]').textContent.includes("Team")`,
      ),
    );
    assert.deepEqual(cut, []);
    await app.session.execute(
      `document.querySelector('[data-testid="notifications-panel"] [aria-label="Close"]').click()`,
    );
  });

  it("keeps the system menu for text fields and none for the chrome, for a real right-click", async () => {
    await app.session.execute(`
      window.__menus = [];
      const field = document.createElement("input");
      field.id = "probe-field";
      field.style.cssText = "position:fixed;left:600px;top:300px;width:160px;height:28px;z-index:999";
      document.body.append(field);
      document.addEventListener("contextmenu", (e) => {
        const marked = e.target.closest("[id], [data-testid]");
        window.__menus.push([marked?.id || marked?.dataset.testid, e.defaultPrevented]);
      });`);
    for (const css of ["#probe-field", '[data-testid="sidebar-money"]']) {
      const element = await app.session.find(css);
      await app.session.command("POST", "/actions", {
        actions: [
          {
            type: "pointer",
            id: "mouse",
            parameters: { pointerType: "mouse" },
            actions: [
              {
                type: "pointerMove",
                origin: { "element-6066-11e4-a52e-4f735466cecf": element.id },
                x: 0,
                y: 0,
              },
              { type: "pointerDown", button: 2 },
              { type: "pointerUp", button: 2 },
            ],
          },
        ],
      });
    }
    await app.session.command("DELETE", "/actions");
    const menus = await app.session.waitUntil<[string, boolean][]>(
      "window.__menus.length >= 2 && window.__menus",
    );
    assert.deepEqual(menus, [
      ["probe-field", false],
      ["sidebar-money", true],
    ]);
    await app.session.execute(
      `document.getElementById("probe-field").remove()`,
    );
  });

  it("switches to a studio the user works for: splash, that studio's landing, no own data, the upload goes on", async () => {
    // A slow upload, started in the own studio before the switch.
    const folder = join(home, "shoot");
    mkdirSync(folder, { recursive: true });
    makeJpegs(folder, 4, "640x480");
    await control("POST", "/storage/delay", { delayMs: 700 });
    await app.session.evaluate(
      `(async () => {
        const reply = await window.webkit.messageHandlers.nobra.postMessage(
          JSON.stringify({ cmd: "collect_upload_paths", args: { paths: [args[0]] } }));
        const files = (typeof reply === "string" ? JSON.parse(reply) : reply).value;
        void window.__nobraUploads.startUpload({
          filePaths: files, clientName: "Ana", bookingId: "booking-in-selection",
          bookingName: "Wedding", eventName: "Delivery", uploadType: "edited",
          watermarkEnabled: false, showNobraLogo: false,
        });
      })()`,
      folder,
    );
    await app.session.waitUntil(
      "window.__nobraUploads?.stats?.total === 4",
      30_000,
    );

    const before = (await apiLog()).at(-1)?.seq ?? 0;
    await watchSplash(app.session);
    await switchTo(app.session, MARSH);
    await frameShows(app.session, "selections", MARSH);
    assert.equal(await app.session.execute("return window.__splashSeen"), true);
    await screenshot(app.session, "membership-light");

    // In the studio the user works for, the own studio's lists are not asked for.
    const after = (await apiLog()).filter((e) => e.seq > before);
    const ownLists = after.filter(
      (e) =>
        e.method === "GET" && /^\/api\/bookings(\/shared)?(\?|$)/.test(e.path),
    );
    assert.deepEqual(
      ownLists,
      [],
      "no own booking list requested in the membership",
    );
    assert.deepEqual(await sidebarAreas(app.session), [
      "selections",
      "collaboration",
      "timesheet",
      "expenses",
    ]);
    // No studio settings outside the own studio.
    assert.equal(
      await app.session.execute(
        `return !!document.querySelector('[data-testid="sidebar-studio-settings"]')`,
      ),
      false,
    );

    await app.session.waitUntil(
      "window.__nobraUploads?.isComplete === true",
      120_000,
    );
    const stats = await app.session.execute<{
      total: number;
      completed: number;
      failed: number;
    }>("return window.__nobraUploads.stats");
    assert.deepEqual([stats.total, stats.completed, stats.failed], [4, 4, 0]);
    await control("POST", "/storage/delay", { delayMs: 0 });
  });

  it("opens in the remembered studio after a restart, and back in the own studio its lists load afresh", async () => {
    await app.close();
    app = await launchApp({ home, keepHome: true });
    await app.session.waitFor(SIGNED_IN, 20_000);
    await frameShows(app.session, "selections", MARSH);

    const before = (await apiLog()).at(-1)?.seq ?? 0;
    await switchTo(app.session, "own");
    await frameShows(app.session, "home", "own");
    await app.session.waitUntil(
      `document.querySelector('[data-testid="sidebar-clients"]') !== null`,
    );
    // The request log keeps paths without their query: the own and the shared list, and Home's
    // upcoming shoots.
    const bookingLists = async () =>
      (await apiLog()).filter(
        (e) =>
          e.seq > before && e.method === "GET" && e.path === "/api/bookings",
      ).length;
    const deadline = Date.now() + 15_000;
    while ((await bookingLists()) < 3 && Date.now() < deadline) {
      await new Promise((r) => setTimeout(r, 100));
    }
    // At least: a window focus on a busy machine may refresh them once more.
    assert.ok(
      (await bookingLists()) >= 3,
      "the own and shared bookings and the upcoming shoots loaded afresh",
    );
  });

  it("shows only what a studio's permissions allow, and an empty state without gallery access", async () => {
    const [marsh] = await control<Record<string, unknown>[]>(
      "GET",
      "/data/memberships",
    );
    const seedMembership = (fields: Record<string, unknown>) =>
      control("POST", "/seed", {
        collections: { memberships: [{ ...marsh, ...fields }] },
      });

    await seedMembership({
      default_permissions: { can_upload_edited: true, can_view_gallery: false },
      can_use_timesheet: false,
      can_create_expenses: false,
    });
    const uploadOnlyFrom = (await apiLog()).at(-1)?.seq ?? 0;
    await reload(app);
    await app.session.waitFor(SIGNED_IN, 15_000);
    await switchTo(app.session, MARSH);
    await frameShows(app.session, "selections", MARSH);
    assert.deepEqual(await sidebarAreas(app.session), ["selections"]);
    // An uploader still lists the galleries to upload to; that answer must be in before the
    // next reload, or it would be counted against the page that follows.
    await eventually(
      async () =>
        (await apiLog()).some(
          (e) =>
            e.seq > uploadOnlyFrom &&
            e.path === `/api/team-members/memberships/${MARSH}/events`,
        ),
      "the uploader's gallery list",
    );

    await seedMembership({
      default_permissions: { can_view_gallery: false },
      can_use_timesheet: false,
      can_create_expenses: false,
    });
    const before = (await apiLog()).at(-1)?.seq ?? 0;
    await reload(app);
    await app.session.waitFor('[data-testid="no-gallery-access"]', 15_000);
    assert.deepEqual(await sidebarAreas(app.session), []);
    await screenshot(app.session, "no-gallery-access-light");
    const galleryRequests = (await apiLog()).filter(
      (e) => e.seq > before && /\/(selections|events)(\?|\/|$)/.test(e.path),
    );
    assert.deepEqual(
      galleryRequests,
      [],
      "no gallery request without gallery access",
    );

    await seedMembership({});
    await switchTo(app.session, "own").catch(async () => {
      // With one visible studio entry the switcher still lists both.
      throw new Error("the switcher is missing");
    });
    await frameShows(app.session, "home", "own");
  });

  it("opens the cover editor and album editor windows by their routes, and a malformed route as the main window", async () => {
    const open = async (hash: string) => {
      await app.session.execute(
        `window.__beforeReload = true; location.hash = ${JSON.stringify(hash)}; location.reload();`,
      );
      await app.session.waitUntil(
        "!window.__beforeReload && document.readyState === 'complete' && document.getElementById('root')",
      );
    };
    await open(
      "#/cover-editor?selectionId=s1&storageKey=k1&eventTitle=Summer&photoCount=-3",
    );
    await app.session.waitFor('[data-testid="cover-editor-window"]');
    await open("#/album-editor?sessionId=session-1");
    await app.session.waitFor('[data-testid="album-editor-window"]');
    await open("#/album-editor?sessionId=");
    await app.session.waitFor(SIGNED_IN, 15_000);
    await open("#/");
    await app.session.waitFor(SIGNED_IN, 15_000);
  });
});
