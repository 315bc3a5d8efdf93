// Home in the real window against the local studio service: the day at a glance from the
// service's records, a messaging channel connected in the browser and seen by the page's check,
// the website form's link copied to the desktop clipboard, the shared inquiry switch, the Gmail
// forwarding confirmation, the page when every refresh fails, a return drawn from the caches, and
// the set-up checklist dismissed for good.
import { after, before, beforeEach, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, makeHome, repoRoot, type RunningApp } from "../src/app.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { clickButton, openArea, waitForText } from "../src/page_actions.ts";
import {
  apiLog,
  eventually,
  installBrowserStub,
  openedUrls,
  reload,
  signInDirectly,
} from "../src/sign_in.ts";

const artifacts = join(repoRoot, "tests/e2e/artifacts");
const BASE = JSON.parse(
  readFileSync(join(repoRoot, "tests/service/fixtures/base.json"), "utf8"),
) as Record<string, unknown[]>;

/** The text the desktop's clipboard holds, read as another program would. */
function clipboardText(): string {
  return execFileSync(
    "/usr/bin/python3",
    [
      "-c",
      `import gi; gi.require_version("Gtk", "3.0")
from gi.repository import Gtk, Gdk
print(Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).wait_for_text() or "", end="")`,
    ],
    { encoding: "utf8", timeout: 15_000 },
  );
}

interface LeadCaptureRecord {
  owner_id: string;
  inquiryEnabled: boolean;
  gmailForwardPending: unknown;
  gmailForwardConfirmed?: boolean;
}

describe("Home", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;
  const session = () => app.session;
  const screenshot = async (name: string) => {
    mkdirSync(artifacts, { recursive: true });
    writeFileSync(
      join(artifacts, `home-${name}.png`),
      Buffer.from(await session().screenshot(), "base64"),
    );
  };
  const rowDetail = (platform: string) =>
    session().execute<string | null>(
      `return document.querySelector('[data-testid="integration-row-${platform}"] [data-testid="integration-detail"]')?.textContent ?? null`,
    );
  const rowSwitch = (platform: string) =>
    session().execute<string | null>(
      `return document.querySelector('[data-testid="integration-row-${platform}"] [role="switch"]')?.getAttribute("aria-checked") ?? null`,
    );
  const leadCapture = async () =>
    (await control<LeadCaptureRecord[]>("GET", "/data/leadCapture")).find(
      (r) => r.owner_id === "user-ana",
    );
  // Pressed in the page: sections still arriving move the rows, and a click by position could
  // land on whatever moved under it.
  const openPanel = async (platform: string) => {
    await session().waitFor(`[data-testid="integration-row-${platform}"]`);
    await session().execute(
      `document.querySelector('[data-testid="integration-row-${platform}"]').click()`,
    );
    await session().waitFor('[data-testid="integration-panel"]');
  };
  /** A fresh page on Home, so nothing is shown from an earlier test's caches. */
  const openHome = async () => {
    await reload(app);
    await session().waitFor('[data-testid="home-dashboard"]', 20_000);
    await eventually(() => rowDetail("website"), "the lead channels");
  };

  before(async () => {
    service = await startStudioService("base");
    installBrowserStub(home);
    app = await launchApp({ home });
    await signInDirectly(app);
  });
  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });
  beforeEach(async () => {
    await control("DELETE", "/faults");
    // The channels and inquiry settings as the studio starts with them.
    // (Seeded records need ids of their own, or the seed takes them for one record.)
    const withIds = (name: string) =>
      BASE[name].map((record, i) => ({
        _id: `${name}-${i}`,
        ...(record as object),
      }));
    await control("POST", "/seed", {
      collections: {
        leadCapture: withIds("leadCapture"),
        integrations: withIds("integrations"),
        integrationChannels: withIds("integrationChannels"),
      },
      replace: true,
    });
  });

  it("shows the studio's day and each lead channel as the service has it", async () => {
    await openHome();
    const heading = await session().execute<string>(
      `return document.querySelector('[data-testid="home-greeting"]').textContent`,
    );
    assert.match(
      heading,
      /^Good (morning|afternoon|evening), North Light Studio!$/,
    );
    await waitForText(session(), "Here's what's coming up.");
    await session().waitFor('[data-testid="home-collected"]');
    // Instagram is connected but its channel is held off; WhatsApp is not connected; Gmail
    // still waits for its confirmation; the website form is live under its slug.
    assert.equal(await rowDetail("instagram"), "Paused");
    assert.equal(
      await rowDetail("whatsapp"),
      "Route inquiry messages into your leads",
    );
    assert.equal(await rowDetail("email"), "Confirmation pending");
    assert.equal(await rowDetail("website"), "north-light");
    assert.deepEqual(
      [
        await rowSwitch("instagram"),
        await rowSwitch("whatsapp"),
        await rowSwitch("website"),
      ],
      ["true", "false", "true"],
    );
    await screenshot("dashboard");
  });

  it("connects WhatsApp in the browser, and the check shows it connected", async () => {
    await openHome();
    await openPanel("whatsapp");
    const before = openedUrls(home).length;
    await clickButton(session(), "Connect WhatsApp");
    const url = await eventually(
      () => openedUrls(home)[before],
      "the connect page in the browser",
    );
    assert.match(url, /\/api\/integrations\/whatsapp\/authorize\?state=/);
    await waitForText(session(), "Waiting for you to connect…");
    await screenshot("connect-waiting");

    // The user agrees on the provider's page, which sends the browser back to the application.
    const answer = await fetch(url, { redirect: "manual" });
    assert.equal(answer.status, 302);
    const marked = Date.now();
    await waitForText(session(), "WhatsApp connected", 8_000);
    const shownAfter = Date.now() - marked;
    assert.equal(await rowDetail("whatsapp"), "+351 910 000 000");
    await waitForText(session(), "Disconnect WhatsApp");
    const checks = (await apiLog()).filter(
      (e) => e.method === "GET" && e.path === "/api/integrations",
    );
    assert.ok(checks.length >= 2, `checks: ${checks.length}`);
    console.log(`shown ${shownAfter} ms after the service marked it connected`);
  });

  it("copies the website form's link and turns both inquiries off with the one switch", async () => {
    await openHome();
    await openPanel("website");
    const link = await session().execute<string>(
      `return [...document.querySelectorAll('[data-testid="integration-panel"] [title]')].map((e) => e.getAttribute("title")).find((t) => t.includes("/inquire"))`,
    );
    assert.match(link, /\/site\/studio\/north-light\/inquire$/);
    await (await session().waitFor('[aria-label="Copy Public link"]')).click();
    await waitForText(session(), "Copied to clipboard");
    await eventually(
      () => clipboardText() === link,
      "the link on the clipboard",
    );
    await screenshot("website-panel");

    await clickButton(session(), "Turn off");
    await eventually(
      async () => (await leadCapture())?.inquiryEnabled === false,
      "inquiries off",
    );
    await waitForText(session(), "Turn on website inquiries");
    assert.equal(await rowSwitch("website"), "false");
    assert.equal(await rowSwitch("email"), "false");
  });

  it("confirms Gmail forwarding, after which the e-mail row shows the inquiry address", async () => {
    await openHome();
    await openPanel("email");
    await waitForText(session(), "Finish Gmail setup");
    await screenshot("email-panel");
    await clickButton(session(), "I've confirmed in Gmail");
    await eventually(
      async () => (await leadCapture())?.gmailForwardConfirmed === true,
      "the confirmation at the service",
    );
    await eventually(
      async () => (await rowDetail("email")) === "north-light@inbox.nobra.test",
      "the address on the e-mail row",
    );
    const stillAsking = await session().execute<boolean>(
      `return document.body.innerText.includes("Finish Gmail setup")`,
    );
    assert.equal(stillAsking, false);
    await session().execute(
      `document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))`,
    );
  });

  it("keeps the page whole when every refresh fails", async () => {
    for (const path of [
      "/bookings*",
      "/integrations*",
      "/lead-capture*",
      "/money/*",
      "/leads*",
      "/selections*",
      "/calendars*",
      "/scheduling/*",
    ]) {
      await control("POST", "/faults", { method: "GET", path, status: 500 });
    }
    await reload(app);
    await session().waitFor('[data-testid="home-dashboard"]', 20_000);
    await waitForText(session(), "Nothing on the calendar");
    await waitForText(session(), "Lead funnel");
    assert.equal(
      await rowDetail("instagram"),
      "Route inquiry DMs into your leads",
    );
    const sections = await session().execute<boolean[]>(
      `return ["gallery-pipeline", "booking-link-stats", "home-collected"].map((id) => !!document.querySelector('[data-testid="' + id + '"]'))`,
    );
    assert.deepEqual(sections, [false, false, false]);
    await screenshot("refresh-failed");
  });

  it("draws a return to Home from its caches, without the loading rows", async () => {
    await openHome();
    await session().waitFor('[data-testid="upcoming-shoot"]', 20_000);
    await session().waitFor('[data-testid="home-collected"]');
    await openArea(session(), "money", '[data-testid="area-money"]');
    // The refresh is slow this time: a page that waited for it would show the loading rows.
    await control("POST", "/faults", {
      method: "GET",
      path: "/bookings*",
      delayMs: 1500,
    });
    await control("DELETE", "/log");
    const firstFrame = await session().execute<Record<string, boolean>>(
      `window.__shimmerSeen = false;
       const seen = () => {
         if (document.querySelector('[data-testid="upcoming-shimmer"]')) window.__shimmerSeen = true;
       };
       new MutationObserver(seen).observe(document.body, { childList: true, subtree: true });
       document.querySelector('[data-testid="sidebar-home"]').click();
       await new Promise((painted) => requestAnimationFrame(() => requestAnimationFrame(painted)));
       seen();
       const has = (id) => Boolean(document.querySelector('[data-testid="' + id + '"]'));
       return {
         dashboard: has("home-dashboard"),
         shoots: has("upcoming-shoot"),
         collected: has("home-collected"),
         channels: Boolean(document.querySelector('[data-testid="integration-row-website"] [data-testid="integration-detail"]')),
       };`,
    );
    assert.deepEqual(firstFrame, {
      dashboard: true,
      shoots: true,
      collected: true,
      channels: true,
    });
    // The slow refresh has answered: the page never showed the loading rows in between.
    await eventually(
      async () =>
        (await apiLog()).some(
          (e) =>
            e.method === "GET" &&
            e.path.startsWith("/api/bookings") &&
            e.status === 200,
        ),
      "the upcoming refresh answered",
    );
    await session().waitFor('[data-testid="upcoming-shoot"]');
    assert.equal(
      await session().execute<boolean>("return window.__shimmerSeen"),
      false,
    );
  });

  it("keeps a dismissed set-up checklist away after the application starts again", async () => {
    await openHome();
    await session().waitFor('[data-testid="setup-checklist"]', 20_000);
    await session().execute(
      `document.querySelector('[aria-label="Dismiss setup checklist"]').click()`,
    );
    await eventually(
      async () =>
        (await session().execute<boolean>(
          `return !document.querySelector('[data-testid="setup-checklist"]')`,
        )) === true,
      "the checklist hidden",
    );
    await app.close();
    app = await launchApp({ home });
    await session().waitFor('[data-testid="home-dashboard"]', 30_000);
    // The lead channels come from the service, well after the store has been read.
    await eventually(() => rowDetail("website"), "the lead channels");
    assert.equal(
      await session().execute<boolean>(
        `return Boolean(document.querySelector('[data-testid="setup-checklist"]'))`,
      ),
      false,
    );
  });
});
