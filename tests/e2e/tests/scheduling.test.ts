// The scheduling screen in the real window against the local studio service: number fields typed
// in quick succession are saved together, an invalid weekly range holds every save until it is
// fixed, and a calendar connected in the browser shows as connected within one check.
import { after, before, beforeEach, describe, it } from "node:test";
import assert from "node:assert/strict";
import { rmSync } from "node:fs";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { typeInto, waitForText } from "../src/page_actions.ts";
import {
  apiLog,
  eventually,
  installBrowserStub,
  openedUrls,
  signInDirectly,
} from "../src/sign_in.ts";

const SCREEN = '[data-testid="scheduling-screen"]';
const WARNING = "Fix the highlighted time range before this can save";

describe("the scheduling screen", () => {
  let service: RunningService;
  let app: RunningApp;
  const home = makeHome();
  const session = () => app.session;

  const availabilityPuts = async () =>
    (await apiLog()).filter(
      (e) => e.method === "PUT" && e.path === "/api/scheduling/availability",
    );

  /** A number field found by its label, typed into as a user does. */
  const typeNumber = (label: string, value: string) =>
    session().execute(
      `const label = [...document.querySelectorAll("label")].find(
         (l) => l.textContent.trim() === arguments[0]);
       const input = document.getElementById(label.htmlFor);
       const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
       set.call(input, arguments[1]);
       input.dispatchEvent(new Event("input", { bubbles: true }));`,
      label,
      value,
    );

  const pressSwitch = (name: string) =>
    session().execute(
      `document.querySelector('[role="switch"][aria-label="' + arguments[0] + '"]').click()`,
      name,
    );

  /** Opens the studio settings and its Scheduling card, on a freshly signed-in page. */
  const openScheduling = async () => {
    await signInDirectly(app);
    await eventually(
      () =>
        session().execute<boolean>(
          `if (document.querySelector(arguments[0]) &&
               document.querySelector('[data-testid="weekly-rules-editor"]')) return true;
           const card = [...document.querySelectorAll("button")].find((b) =>
             b.textContent.trim().startsWith("Scheduling"));
           if (card) card.click();
           else document.querySelector('[data-testid="sidebar-studio-settings"]')?.click();
           return false;`,
          SCREEN,
        ),
      "the scheduling screen",
      30_000,
    ).catch(async (error) => {
      console.log(
        await session().execute<string>("return document.body.innerText"),
      );
      throw error;
    });
  };

  before(async () => {
    service = await startStudioService("base");
    installBrowserStub(home);
    app = await launchApp({ home });
  });
  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });
  beforeEach(async () => {
    await control("POST", "/reset");
    await openScheduling();
    await control("DELETE", "/log");
  });

  it("sends notice and buffer changed within half a second in one save", async () => {
    await typeNumber("Minimum notice (hours)", "2");
    await typeNumber("Buffer between bookings (minutes)", "15");
    const [put] = await eventually(async () => {
      const puts = await availabilityPuts();
      return puts.length > 0 ? puts : null;
    }, "the save");
    assert.deepEqual(put.body, { minNoticeHours: 2, bufferMinutes: 15 });
    // A later change is a save of its own: nothing else went out between the two.
    await pressSwitch("Sun");
    const puts = await eventually(async () => {
      const all = await availabilityPuts();
      return all.length > 1 ? all : null;
    }, "the second save");
    assert.equal(puts.length, 2);
    assert.deepEqual(Object.keys(puts[1].body as object), ["weeklyRules"]);
  });

  it("holds every change while a range is invalid and sends them with the fix", async () => {
    await typeInto(session(), 'input[aria-label="Mon end time"]', "08:00");
    await waitForText(session(), WARNING);
    // The studio starts with a 30 % deposit: full payment upfront is off.
    await pressSwitch("Require full payment upfront");
    await waitForText(session(), "End time must be after start time.");
    const warnings = await session().execute<number>(
      "return document.body.innerText.split(arguments[0]).length - 1",
      WARNING,
    );
    assert.equal(warnings, 1);
    await typeInto(session(), 'input[aria-label="Mon end time"]', "18:00");
    const puts = await eventually(async () => {
      const all = await availabilityPuts();
      return all.length > 0 ? all : null;
    }, "the save with the fix");
    assert.equal(puts.length, 1);
    const body = puts[0].body as {
      weeklyRules: { endTime: string }[];
      selfServeDepositPercent: unknown;
    };
    assert.equal(body.selfServeDepositPercent, null);
    assert.equal(body.weeklyRules[0].endTime, "18:00");
  });

  it("shows a calendar connected in the browser within one check", async () => {
    const before = openedUrls(home).length;
    await session().execute(
      `[...document.querySelectorAll('[data-testid="calendar-row-google_calendar"] button')]
         .find((b) => b.textContent.trim() === "Connect").click()`,
    );
    const url = await eventually(
      () => openedUrls(home)[before],
      "the connect page to open",
    );
    assert.match(url, /\/integrations\/google-calendar\/authorize\?state=/);
    const visit = await fetch(url, { redirect: "manual" });
    assert.equal(visit.status, 302);
    await eventually(
      () =>
        session().execute<boolean>(
          `return document.querySelector(
             '[data-testid="calendar-row-google_calendar"] [data-testid="calendar-status"]')
             ?.textContent === "Connected · synced just now"`,
        ),
      "the row to read connected",
      3_500,
    );
  });
});
