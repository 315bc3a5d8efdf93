// The Bookings screen in the real window against the local studio service: the pipeline board
// and its search, dragging a card (accepted and refused), cancelling and restoring, and the
// schedule's calendar days and day blocking in time zones far from the studio's.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, repoRoot, type RunningApp } from "../src/app.ts";
import {
  SERVICE_URL,
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { cardAndColumnPoints, dragBetween } from "../src/pointer.ts";
import { openArea } from "../src/page_actions.ts";
import { eventually, signInDirectly } from "../src/sign_in.ts";

const artifacts = join(repoRoot, "tests/e2e/artifacts");

type Record_ = Record<string, unknown> & { _id: string };

/** A booking whose shoot is long over but which was never moved on. */
const PAST_UPCOMING: Record_ = {
  _id: "booking-e2e-past-upcoming",
  owner_id: "user-ana",
  userId: "user-ana",
  title: "Quokka — Portraits",
  eventTitle: "Portraits",
  status: "active",
  bookingType: "shoot",
  clientId: "client-lena",
  eventDate: "2021-05-05",
  eventTime: "10:00",
  eventEndTime: "11:00",
  isAllDay: false,
  calendarId: "cal-main",
  totalAmount: 400,
  amountPaid: 0,
  payments: [],
};

async function screenshot(app: RunningApp, name: string) {
  mkdirSync(artifacts, { recursive: true });
  const png = await app.session.screenshot();
  writeFileSync(
    join(artifacts, `bookings-${name}.png`),
    Buffer.from(png, "base64"),
  );
}

/** The service's answer to the page's own request, read with a fresh session of the user. */
async function api<T>(path: string, init: RequestInit = {}): Promise<T> {
  const { token } = await control<{ token: string }>("POST", "/sessions", {
    userId: "user-ana",
  });
  const response = await fetch(`${SERVICE_URL}/api${path}`, {
    ...init,
    headers: {
      Authorization: `Bearer ${token}`,
      "Content-Type": "application/json",
    },
  });
  if (!response.ok) throw new Error(`${path}: ${response.status}`);
  return (await response.json()) as T;
}

/** Every card id of a column: its list is virtual, so it is scrolled through from top to end. */
const bookingsIn = (app: RunningApp, group: string) =>
  app.session.evaluate<string[]>(`(async () => {
    const column = document.querySelector('[data-testid="pipeline-column-${group}"]');
    if (!column) return [];
    const scroller = column.querySelector(".overflow-y-auto");
    const ids = [];
    const collect = () => {
      for (const card of column.querySelectorAll('[data-testid="pipeline-card"]')) {
        if (!ids.includes(card.dataset.bookingId)) ids.push(card.dataset.bookingId);
      }
    };
    const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve()));
    scroller.scrollTop = 0;
    await frame();
    collect();
    while (scroller.scrollTop + scroller.clientHeight < scroller.scrollHeight - 1) {
      scroller.scrollTop += scroller.clientHeight / 2;
      await frame();
      await frame();
      collect();
    }
    scroller.scrollTop = 0;
    return ids;
  })()`);

const countIn = (app: RunningApp, group: string) =>
  app.session.execute<string>(
    `return document.querySelector('[data-testid="pipeline-count-${group}"]')?.textContent ?? "";`,
  );

const toastText = (app: RunningApp, text: string) =>
  app.session.waitUntil<boolean>(
    `document.body.innerText.includes(${JSON.stringify(text)})`,
    15_000,
  );

async function serviceBooking(id: string): Promise<Record_> {
  const all = await control<Record_[]>("GET", "/data/bookings");
  const found = all.find((b) => b._id === id);
  assert.ok(found, `no booking ${id}`);
  return found;
}

async function openBookingsArea(app: RunningApp) {
  try {
    await openArea(
      app.session,
      "collaboration",
      '[data-testid="pipeline-board"]',
    );
  } catch (error) {
    await screenshot(app, "no-board");
    throw error;
  }
}

async function typeSearch(app: RunningApp, text: string) {
  const clear = await app.session.execute<boolean>(
    `return !!document.querySelector('button[aria-label="Clear search"]');`,
  );
  if (clear) await clearSearch(app);
  await (
    await app.session.find('[data-testid="bookings-search"]')
  ).sendKeys(text);
}

async function clearSearch(app: RunningApp) {
  await (await app.session.find('button[aria-label="Clear search"]')).click();
}

/** A real pointer drag from the middle of a card to the middle of a column. */
async function dragCard(app: RunningApp, bookingId: string, group: string) {
  const { from, to } = await cardAndColumnPoints(app.session, bookingId, group);
  await dragBetween(app.session, from, to);
}

describe("the Bookings screen", () => {
  let service: RunningService;
  let app: RunningApp;

  before(async () => {
    service = await startStudioService("demo");
    await control("POST", "/seed", {
      collections: { bookings: [PAST_UPCOMING] },
    });
    app = await launchApp();
    await signInDirectly(app);
    await openBookingsArea(app);
  });

  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("shows the service's groups as columns, without shoots that are over in Upcoming", async () => {
    const today = new Date().toISOString().slice(0, 10);
    for (const group of ["upcoming", "in_progress", "delivered"]) {
      const listed = await api<Record_[]>(
        `/bookings?group=${group}&owned_only=true&limit=100`,
      );
      const expected = listed
        .filter(
          (b) =>
            group !== "upcoming" ||
            !b.eventDate ||
            String(b.eventDate) >= today,
        )
        .map((b) => b._id);
      await eventually(
        async () => (await bookingsIn(app, group)).length === expected.length,
        `the ${group} column to fill`,
        15_000,
      );
      assert.deepEqual(
        (await bookingsIn(app, group)).sort(),
        [...expected].sort(),
        group,
      );
      assert.equal(await countIn(app, group), String(expected.length));
    }
    assert.ok(!(await bookingsIn(app, "upcoming")).includes(PAST_UPCOMING._id));
    await screenshot(app, "board");

    await typeSearch(app, "Quokka");
    await eventually(
      async () =>
        (await bookingsIn(app, "upcoming")).includes(PAST_UPCOMING._id),
      "the search to find the past booking",
      15_000,
    );
    assert.deepEqual(await bookingsIn(app, "in_progress"), []);
    await typeSearch(app, "nothing like this");
    await app.session.waitUntil(
      `document.body.innerText.includes("No matches")`,
      15_000,
    );
    await screenshot(app, "search-empty");
    await clearSearch(app);
    await eventually(
      async () => (await bookingsIn(app, "delivered")).length > 0,
      "the board to come back",
      15_000,
    );
  });

  it("moves a dragged card and puts a refused one back with a red ring", async () => {
    const moved = "booking-demo-maria-engagement";
    await dragCard(app, moved, "in_progress");
    await toastText(app, "Moved to In progress");
    await eventually(
      async () => (await serviceBooking(moved)).status === "in_selection",
      "the service to hold the new status",
      15_000,
    );
    assert.ok((await bookingsIn(app, "in_progress")).includes(moved));

    await control("POST", "/faults", {
      method: "PATCH",
      path: "/bookings/*/status",
      status: 409,
      body: { error: "This booking cannot move right now" },
      times: 1,
    });
    const refused = "booking-demo-joao-brand";
    const before = await serviceBooking(refused);
    await dragCard(app, refused, "delivered");
    await toastText(app, "This booking cannot move right now");
    const ringed = `document.querySelector('[data-booking-id="${refused}"]')?.className.includes("ring-nobra-red")`;
    await app.session.waitUntil(ringed, 2_000);
    await app.session.waitUntil(
      `!!document.querySelector('[data-testid="pipeline-column-upcoming"] [data-booking-id="${refused}"]')`,
      2_000,
    );
    await screenshot(app, "refused-move");
    assert.equal((await serviceBooking(refused)).status, before.status);
    await app.session.waitUntil(`!(${ringed})`, 6_000);
  });

  it("cancels from a card's menu and restores from the Cancelled list", async () => {
    const target = "booking-demo-rui-headshots";
    const cancelledBefore = Number(
      await app.session.execute<string>(
        `return document.querySelector('[data-testid="scope-count-cancelled"]')?.textContent ?? "0";`,
      ),
    );
    await (
      await app.session.find(
        `[data-booking-id="${target}"] button[aria-label="Booking actions"]`,
      )
    ).click();
    await app.session.evaluate(
      `Array.from(document.querySelectorAll('[role="menuitem"]')).find((b) => b.textContent === "Cancel booking").click()`,
    );
    await app.session.waitUntil(
      `document.body.innerText.includes("Cancel booking?")`,
    );
    await screenshot(app, "cancel-confirm");
    await app.session.evaluate(
      `Array.from(document.querySelectorAll('[role="dialog"] button')).find((b) => b.textContent === "Cancel booking").click()`,
    );
    await toastText(app, "Booking cancelled — see it under the Cancelled tab");
    assert.equal((await serviceBooking(target)).status, "cancelled");
    assert.ok(!(await bookingsIn(app, "upcoming")).includes(target));

    await app.session.evaluate(
      `Array.from(document.querySelectorAll('[role="tab"]')).find((b) => b.textContent.startsWith("Cancelled")).click()`,
    );
    await app.session.waitUntil(
      `Array.from(document.querySelectorAll('[data-testid="cancelled-row"]')).some((r) => r.textContent.includes("Rui — Headshots"))`,
      15_000,
    );
    await app.session.waitUntil(
      `document.querySelector('[data-testid="scope-count-cancelled"]')?.textContent === "${cancelledBefore + 1}"`,
      15_000,
    );
    await screenshot(app, "cancelled");

    await app.session.evaluate(
      `Array.from(document.querySelectorAll('[data-testid="cancelled-row"]')).find((r) => r.textContent.includes("Rui — Headshots")).click()`,
    );
    await app.session.waitFor('[data-testid="restore-section"]', 15_000);
    await screenshot(app, "detail-cancelled");
    await app.session.evaluate(
      `Array.from(document.querySelectorAll('[data-testid="restore-section"] button')).find((b) => b.textContent === "Restore to Upcoming").click()`,
    );
    await app.session.waitUntil(
      `document.body.innerText.includes("Restore this booking?")`,
    );
    await app.session.evaluate(
      `Array.from(document.querySelectorAll('[role="dialog"] button')).find((b) => b.textContent === "Restore").click()`,
    );
    await toastText(app, "Restore to Upcoming");
    assert.equal((await serviceBooking(target)).status, "active");
    await (
      await app.session.find('button[aria-label="Back to bookings"]')
    ).click();
    await app.session.waitUntil(
      `!Array.from(document.querySelectorAll('[data-testid="cancelled-row"]')).some((r) => r.textContent.includes("Rui — Headshots"))`,
      15_000,
    );
    await app.session.evaluate(
      `Array.from(document.querySelectorAll('[role="tab"]')).find((b) => b.textContent.startsWith("Your bookings")).click()`,
    );
    await eventually(
      async () => (await bookingsIn(app, "upcoming")).includes(target),
      "the restored booking to be back in Upcoming",
      15_000,
    );
  });
});

for (const zone of ["America/New_York", "Pacific/Kiritimati"]) {
  describe(`the schedule under TZ=${zone}`, () => {
    let service: RunningService;
    let app: RunningApp;

    before(async () => {
      service = await startStudioService("demo");
      app = await launchApp({ env: { TZ: zone } });
      await signInDirectly(app);
      await openBookingsArea(app);
    });

    after(async () => {
      await app?.close();
      await service?.close();
    });

    it("puts the 6 March booking on the 6th and blocks and unblocks that day", async () => {
      const zoneInPage = await app.session.execute<string>(
        "return Intl.DateTimeFormat().resolvedOptions().timeZone;",
      );
      assert.equal(zoneInPage, zone);
      await (
        await app.session.find('button[aria-label="See your schedules"]')
      ).click();
      await app.session.waitFor('[data-testid="schedule-calendar"]');
      const monthTitle = () =>
        app.session.execute<string>(
          `return document.querySelector('[data-testid="schedule-month-title"]').textContent;`,
        );
      for (let i = 0; i < 36 && !(await monthTitle()).includes("2027"); i++) {
        await (
          await app.session.find('button[aria-label="Next month"]')
        ).click();
      }
      for (
        let i = 0;
        i < 12 && !(await monthTitle()).startsWith("March");
        i++
      ) {
        await (
          await app.session.find('button[aria-label="Next month"]')
        ).click();
      }
      assert.equal(await monthTitle(), "March 2027");
      await app.session.waitFor(
        '[data-date="2027-03-06"] [data-testid="schedule-day-dot"]',
        15_000,
      );
      const dotted = await app.session.execute<string[]>(
        `return Array.from(document.querySelectorAll('[data-has-bookings]')).map((c) => c.dataset.date);`,
      );
      assert.ok(dotted.includes("2027-03-06"));
      assert.ok(
        !dotted.includes("2027-03-05") && !dotted.includes("2027-03-07"),
      );

      const original = (
        await api<{ dateOverrides: unknown[] }>("/scheduling/availability")
      ).dateOverrides;
      await (await app.session.find('[data-date="2027-03-06"]')).click();
      await app.session.evaluate(
        `Array.from(document.querySelectorAll('[data-testid="schedule-calendar"] button')).find((b) => b.textContent === "Block day").click()`,
      );
      const confirmation = await (
        await app.session.waitFor('[data-testid="block-confirmation"] p')
      ).text();
      assert.equal(
        confirmation,
        "This day has 1 booking (Portraits). Blocking it only stops new bookings — existing ones stay.",
      );
      await screenshot(app, `schedule-confirm-${zone.replace("/", "-")}`);
      await app.session.evaluate(
        `Array.from(document.querySelectorAll('[data-testid="block-confirmation"] button')).find((b) => b.textContent === "Block anyway").click()`,
      );
      await app.session.waitFor(
        '[data-date="2027-03-06"][data-blocked]',
        10_000,
      );
      const blocked = (
        await api<{ dateOverrides: { date: string; type: string }[] }>(
          "/scheduling/availability",
        )
      ).dateOverrides;
      assert.deepEqual(blocked, [
        ...original,
        { date: "2027-03-06", type: "blocked" },
      ]);

      // Another window blocks a day meanwhile; unblocking here must keep it.
      const elsewhere = { date: "2027-03-20", type: "blocked" };
      await api("/scheduling/availability", {
        method: "PUT",
        body: JSON.stringify({ dateOverrides: [...blocked, elsewhere] }),
      });
      await app.session.evaluate(
        `Array.from(document.querySelectorAll('[data-testid="schedule-calendar"] button')).find((b) => b.textContent === "Unblock day").click()`,
      );
      await app.session.waitUntil(
        `!document.querySelector('[data-date="2027-03-06"][data-blocked]')`,
        10_000,
      );
      const after = (
        await api<{ dateOverrides: unknown[] }>("/scheduling/availability")
      ).dateOverrides;
      assert.deepEqual(after, [...original, elsewhere]);
      await screenshot(app, `schedule-${zone.replace("/", "-")}`);
    });
  });
}

describe("the Bookings screen when the service fails", () => {
  let service: RunningService;
  let app: RunningApp;

  before(async () => {
    service = await startStudioService("demo");
    app = await launchApp();
    await signInDirectly(app);
  });

  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("says so on the board and on the shared list", async () => {
    await control("POST", "/faults", {
      method: "GET",
      path: "/bookings",
      status: 500,
    });
    await openBookingsArea(app);
    await toastText(app, "Could not load pipeline");
    await screenshot(app, "board-error");
    await app.session.evaluate(
      `Array.from(document.querySelectorAll('[role="tab"]')).find((b) => b.textContent.startsWith("Shared with me")).click()`,
    );
    await app.session.waitFor('[role="alert"]', 15_000);
    await screenshot(app, "shared-error");
    await control("DELETE", "/faults");
  });
});
