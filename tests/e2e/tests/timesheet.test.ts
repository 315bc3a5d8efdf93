// The Timesheet in the real window against the local studio service: adding and sharing a
// calendar, blocking a date, a busy month, the restored summary, a week into the next month,
// and another studio's timesheet chosen in the switcher and kept across a restart.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, makeHome, repoRoot, type RunningApp } from "../src/app.ts";
import {
  SERVICE_URL,
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import {
  clickButton,
  openArea,
  typeInto,
  waitForText,
} from "../src/page_actions.ts";
import { eventually, SIGNED_IN, signInDirectly } from "../src/sign_in.ts";
import type { Session } from "../src/webdriver.ts";

const artifacts = join(repoRoot, "tests/e2e/artifacts");
// The window's clock and language are pinned so day cells and labels read the same everywhere.
const ENV = { TZ: "Europe/Lisbon", LANG: "en_US.UTF-8", LC_ALL: "en_US.UTF-8" };
const AREA = '[data-testid="area-timesheet"] main';

type Row = Record<string, unknown>;

const pad = (n: number) => String(n).padStart(2, "0");
const dayKey = (d: Date) =>
  `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;
const monthKey = (d: Date) => dayKey(d).slice(0, 7);

// Days of the current month in the window's zone (the test runs under the same TZ).
process.env.TZ = ENV.TZ;
const now = new Date();
const lastOfMonth = new Date(now.getFullYear(), now.getMonth() + 1, 0);
const nextMonth = new Date(now.getFullYear(), now.getMonth() + 1, 3);
/** A day of this month, after today when the month allows it (blocks are listed from today). */
const busyDay = new Date(
  now.getFullYear(),
  now.getMonth(),
  Math.min(lastOfMonth.getDate(), 28),
);

function booking(id: string, date: Date, time: string): Row {
  return {
    _id: id,
    owner_id: "user-ana",
    userId: "user-ana",
    title: `E2E — ${id}`,
    eventTitle: id,
    status: "active",
    bookingType: "studio_event",
    clientId: "client-lena",
    eventDate: dayKey(date),
    eventTime: time,
    eventEndTime: `${pad(Number(time.slice(0, 2)) + 1)}:00`,
    isAllDay: false,
    calendarId: "cal-main",
    totalAmount: 0,
    amountPaid: 0,
    payments: [],
  };
}

const BUSY = ["09", "10", "11", "12", "13", "14"].map((h) =>
  booking(`Session ${h}`, busyDay, `${h}:00`),
);
const NEXT_MONTH = booking("January pick", nextMonth, "10:00");

async function screenshot(session: Session, name: string) {
  mkdirSync(artifacts, { recursive: true });
  writeFileSync(
    join(artifacts, `timesheet-${name}.png`),
    Buffer.from(await session.screenshot(), "base64"),
  );
}

let failedClicks = 0;

/** Clicks the element through the DOM once it is there and enabled. */
async function click(session: Session, selector: string) {
  try {
    await eventually(
      () =>
        session.execute<boolean>(
          // Read before the click: a pressed button may disable itself at once.
          `const el = document.querySelector(arguments[0]);
           const ready = Boolean(el && !el.disabled);
           if (ready) el.click();
           return ready;`,
          selector,
        ),
      selector,
    );
  } catch (error) {
    await screenshot(session, `failed-click-${++failedClicks}`);
    console.log(
      await session.execute<string>(
        `return [...document.querySelectorAll('[role="dialog"]')].map((d) => d.innerText).join("\\n----\\n");`,
      ),
    );
    throw error;
  }
}

/** Presses a button of the topmost dialog (dialogs open in document order). */
const clickInDialog = (session: Session, text: string) =>
  eventually(
    () =>
      session.execute<boolean>(
        `const dialogs = document.querySelectorAll('[role="dialog"][aria-modal="true"]');
         const top = dialogs[dialogs.length - 1];
         const button = top && [...top.querySelectorAll("button")].find(
           (b) => b.textContent.trim() === arguments[0] && !b.disabled);
         button?.click();
         return Boolean(button);`,
        text,
      ),
    `the button "${text}" in the top dialog`,
  );

/** Closes every open dialog with its cross, the topmost first. */
const closeDialogs = (session: Session) =>
  session.execute(
    `for (const dialog of [...document.querySelectorAll('[role="dialog"][aria-modal="true"]')].reverse())
       dialog.querySelector('button[aria-label="Close"]')?.click();`,
  );

const checkbox = (session: Session, label: string, checked: boolean) =>
  eventually(
    () =>
      session.execute<boolean>(
        `const box = [...document.querySelectorAll('[role="dialog"] label')]
           .find((l) => l.textContent.trim().startsWith(arguments[0]))?.querySelector("input");
         if (box && box.checked !== arguments[1]) box.click();
         return Boolean(box);`,
        label,
        checked,
      ),
    `the checkbox ${label}`,
  );

const calendars = () => control<Row[]>("GET", "/data/calendars");
const availability = async () =>
  ((await control<Row[]>("GET", "/data/availability")).find(
    (s) => s.owner_id === "user-ana",
  )?.dateOverrides ?? []) as Row[];

async function requestedMonths(path: string, since: number): Promise<string[]> {
  const log = await control<{ seq: number; path: string; query?: Row }[]>(
    "GET",
    "/log",
  );
  return log
    .filter((e) => e.seq > since && e.path === `/api${path}`)
    .map((e) => String(e.query?.month ?? ""));
}

const lastSeq = async () =>
  (await control<{ seq: number }[]>("GET", "/log")).at(-1)?.seq ?? 0;

describe("the Timesheet", () => {
  let service: RunningService;
  const home = makeHome();
  let app: RunningApp;

  before(async () => {
    service = await startStudioService();
    await control("POST", "/seed", {
      collections: { bookings: [...BUSY, NEXT_MONTH] },
    });
    app = await launchApp({ home, keepHome: true, env: ENV });
    await signInDirectly(app);
    await openArea(app.session, "timesheet", AREA);
  });

  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("adds a calendar in an unused preset colour, restricts it, and rolls back a refused member", async () => {
    const { session } = app;
    await clickButton(session, "Add", '[aria-label="Calendars panel"]');
    await session.waitFor('input[placeholder="e.g. Hive"]');
    await typeInto(session, 'input[placeholder="e.g. Hive"]', "Hive");
    await clickButton(session, "Add calendar");
    await waitForText(session, "Hive added");
    const hive = await eventually(
      async () => (await calendars()).find((c) => c.name === "Hive"),
      "Hive in the service",
    );
    assert.equal((hive.color as Row).solid, "#0C5F47");
    const dot = await eventually(
      () =>
        session.execute<string>(
          `const row = [...document.querySelectorAll('[aria-label="Calendars panel"] [role="checkbox"]')]
             .find((b) => b.textContent.includes("Hive"));
           return row?.querySelector("span")?.style.background ?? "";`,
        ),
      "Hive's dot",
    );
    assert.match(dot, /rgb\(12, 95, 71\)/);

    await click(session, 'button[aria-label="Manage Hive"]');
    await click(
      session,
      '[role="switch"][aria-label="Restrict this calendar"]',
    );
    await eventually(
      async () =>
        (await calendars()).find((c) => c.id === hive.id)?.visibility ===
        "restricted",
      "Hive restricted",
    );
    await waitForText(
      session,
      "Nobody added yet. Only you can see this calendar.",
    );

    // Sofia may use the calendar when the dialog loads, but loses that right before the add.
    const sofia = (await control<Row[]>("GET", "/data/teamMembers")).find(
      (m) => m.id === "tm-sofia",
    );
    await control("POST", "/seed", {
      collections: {
        teamMembers: [
          {
            ...sofia,
            default_permissions: {
              ...(sofia?.default_permissions as Row),
              canManageCalendar: false,
            },
          },
        ],
      },
    });
    await click(
      session,
      '[role="dialog"] [aria-haspopup="listbox"][aria-label="Team"]',
    );
    await eventually(
      () =>
        session.execute<boolean>(
          `const option = [...document.querySelectorAll('[role="option"]')]
             .find((o) => o.textContent.includes("Sofia Lind"));
           option?.click();
           return Boolean(option);`,
        ),
      "Sofia in the picker",
    );
    await waitForText(
      session,
      "This team member does not have access to the studio calendar",
    );
    await waitForText(
      session,
      "Nobody added yet. Only you can see this calendar.",
    );
    assert.equal(
      await session.execute<boolean>(
        `return Boolean(document.querySelector('button[aria-label="Remove Sofia Lind"]'));`,
      ),
      false,
    );
    await screenshot(session, "access-refused");
    await closeDialogs(session);
  });

  it("blocks a day on two calendars, then on all of them, keeping that day's custom hours", async () => {
    const { session } = app;
    const date = dayKey(busyDay);
    const customHours = {
      date,
      type: "custom_hours",
      ranges: [{ startTime: "12:00", endTime: "16:00" }],
    };
    const { token } = await control<{ token: string }>("POST", "/sessions", {
      userId: "user-ana",
    });
    // The scheduling screen adds custom hours after the timesheet has loaded the availability.
    const current = await availability();
    const put = await fetch(`${SERVICE_URL}/api/scheduling/availability`, {
      method: "PUT",
      headers: {
        Authorization: `Bearer ${token}`,
        "Content-Type": "application/json",
      },
      body: JSON.stringify({ dateOverrides: [...current, customHours] }),
    });
    assert.equal(put.status, 200);

    await click(session, `[data-day="${date}"] button[aria-label^="Block "]`);
    await checkbox(session, "All calendars", false);
    await checkbox(session, "Shoots", true);
    await checkbox(session, "Studio A", true);
    await clickInDialog(session, "Block date");
    await waitForText(session, "Date blocked");
    let blocks = (await availability()).filter(
      (o) => o.date === date && o.type === "blocked",
    );
    assert.deepEqual(blocks, [
      { date, type: "blocked", calendarIds: ["cal-main", "cal-studio"] },
    ]);

    await click(
      session,
      `[data-day="${date}"] button[aria-label^="Blocked: "]`,
    );
    await checkbox(session, "All calendars", true);
    await clickInDialog(session, "Save");
    await eventually(
      async () =>
        (await availability()).some(
          (o) =>
            o.date === date && o.type === "blocked" && !("calendarIds" in o),
        ),
      "the block on every calendar",
    );
    const overrides = await availability();
    blocks = overrides.filter((o) => o.date === date && o.type === "blocked");
    assert.deepEqual(blocks, [{ date, type: "blocked" }]);
    assert.deepEqual(
      overrides.filter((o) => o.date === date && o.type === "custom_hours"),
      [customHours],
    );

    await control("POST", "/faults", {
      method: "PUT",
      path: "/scheduling/availability",
      status: 403,
      body: { message: "Only the owner" },
      times: 1,
    });
    await click(session, `[aria-label="Time block"] button[title="Unblock"]`);
    await waitForText(session, "Only the studio owner can unblock dates");
    assert.equal(
      (await availability()).filter(
        (o) => o.date === date && o.type === "blocked",
      ).length,
      1,
    );
    await screenshot(session, "blocked");
    await closeDialogs(session);
  });

  it("shows four entries of a busy day, keeps an open summary across areas, and loads the next month a week reaches", async () => {
    const { session } = app;
    const cell = `[data-day="${dayKey(busyDay)}"]`;
    await eventually(
      () =>
        session.execute<boolean>(
          `return document.querySelectorAll(arguments[0] + " [data-booking-id]").length === 4 &&
             document.querySelector(arguments[0]).innerText.includes("+2 more");`,
          cell,
        ),
      "four chips and +2 more",
    );
    await click(session, `${cell} [data-booking-id]`);
    await session.waitFor('[role="dialog"][aria-label="Session 09"]');
    await screenshot(session, "summary");

    await openArea(
      session,
      "home",
      '[data-testid="sidebar-home"][aria-current="page"]',
    ).catch(() =>
      openArea(
        session,
        "clients",
        '[data-testid="area-clients"], [data-testid="people-screen"]',
      ),
    );
    await openArea(session, "timesheet", AREA);
    await session.waitFor('[role="dialog"][aria-label="Session 09"]', 15_000);
    await session.execute(
      `document.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }));
       window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape" }));`,
    );

    const since = await lastSeq();
    await click(
      session,
      `[data-day="${dayKey(lastOfMonth)}"] button[aria-pressed]`,
    );
    await clickButton(session, "Week", '[aria-label="Calendar view"]');
    await click(session, 'button[aria-label="Next period"]');
    await eventually(
      async () =>
        (await requestedMonths("/bookings/calendar", since)).includes(
          monthKey(nextMonth),
        ),
      "the next month's bookings",
    );
    await session.waitFor('[data-booking-id="January pick"]', 15_000);
    await screenshot(session, "week");
  });

  it("shows a joined studio's month from the switcher and keeps it across a restart", async () => {
    let { session } = app;
    const since = await lastSeq();
    await click(
      session,
      '[aria-label="Calendars panel"] [aria-haspopup="listbox"]',
    );
    await eventually(
      () =>
        session.execute<boolean>(
          `const option = [...document.querySelectorAll('[role="listbox"][aria-label="Choose studio"] [role="option"]')]
             .find((o) => o.textContent.includes("Marsh & Field"));
           option?.click();
           return Boolean(option);`,
        ),
      "Marsh & Field in the switcher",
    );
    const path = "/team-members/memberships/membership-marsh-ana/timesheet";
    await eventually(
      async () =>
        (await requestedMonths(path, since)).some((m) =>
          /^\d{4}-\d{2}$/.test(m),
        ),
      "the membership's month",
    );
    await waitForText(session, "Marsh shoots");

    await app.close();
    app = await launchApp({ home, keepHome: true, env: ENV });
    session = app.session;
    await session.waitFor(SIGNED_IN, 20_000);
    const restarted = await lastSeq();
    await openArea(session, "timesheet", AREA);
    await waitForText(session, "Marsh shoots");
    await eventually(
      async () => (await requestedMonths(path, restarted)).length > 0,
      "the membership's month after the restart",
    );
    await screenshot(session, "membership");
  });
});
