// Creating bookings in the real window against the local studio service: packages and add-ons
// with quantities, a discount, the studio's tax and a payment plan, checked against what the
// service stores; a slot that is already booked; and a draft resumed after closing the form.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, makeHome, repoRoot, type RunningApp } from "../src/app.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { openArea } from "../src/page_actions.ts";
import { eventually, signInDirectly } from "../src/sign_in.ts";

interface LoggedRequest {
  seq: number;
  method: string;
  path: string;
  status: number;
  body?: Record<string, unknown>;
}

const SHOTS = join(repoRoot, "build", "e2e-screenshots");

async function shoot(app: RunningApp, name: string) {
  mkdirSync(SHOTS, { recursive: true });
  // The picture only: a margin for the window to paint what the test just saw in the document
  // (animation frames do not run in this unfocused window, so there is nothing to wait on).
  await new Promise((resolve) => setTimeout(resolve, 500));
  const png = Buffer.from(await app.session.screenshot(), "base64");
  writeFileSync(join(SHOTS, `${name}.png`), png);
}

/** On a failed wait, a screenshot of the window shows what was there instead. */
async function waitOrShoot<T>(
  app: RunningApp,
  what: string,
  wait: () => Promise<T>,
): Promise<T> {
  try {
    return await wait();
  } catch (error) {
    await shoot(
      app,
      `bookings-create-failed-${what.replace(/\W+/g, "-")}`,
    ).catch(() => {});
    throw error;
  }
}

/** Marks the first element that says the text (itself, by aria-label or in one of its leaves) and clicks it. */
async function clickText(
  app: RunningApp,
  selector: string,
  text: string,
  timeoutMs = 10_000,
) {
  const mark = `e2e-${Math.random().toString(36).slice(2)}`;
  await waitOrShoot(app, `"${text}"`, () =>
    app.session.waitUntil(
      `(() => {
      const wanted = ${JSON.stringify(text)};
      const says = (el) =>
        (el.getAttribute("aria-label") ?? "").trim() === wanted ||
        el.textContent.trim() === wanted ||
        [...el.querySelectorAll("*")].some(
          (inner) => inner.childElementCount === 0 && inner.textContent.trim() === wanted,
        );
      const found = [...document.querySelectorAll(${JSON.stringify(selector)})].find(says);
      if (!found || found.disabled) return false;
      found.setAttribute("data-e2e", ${JSON.stringify(mark)});
      return true;
    })()`,
      timeoutMs,
    ),
  );
  await (await app.session.find(`[data-e2e="${mark}"]`)).click();
}

async function typeInto(app: RunningApp, css: string, text: string) {
  const field = await app.session.waitFor(css);
  await app.session.execute(
    `const el = document.querySelector(arguments[0]); el.focus(); el.select?.();`,
    css,
  );
  await field.sendKeys(text);
}

const textOf = (app: RunningApp, testId: string) =>
  app.session.execute<string>(
    `return document.querySelector('[data-testid="${testId}"]')?.textContent ?? ""`,
  );

async function bookingPosts(): Promise<LoggedRequest[]> {
  const log = await control<LoggedRequest[]>("GET", "/log");
  return log.filter(
    (entry) => entry.method === "POST" && entry.path === "/api/bookings",
  );
}

/** The first day of next month, as the date picker names it and as a date key. */
function nextMonthDay(day: number) {
  const now = new Date();
  const date = new Date(now.getFullYear(), now.getMonth() + 1, day);
  const name = date.toLocaleDateString("en-GB", {
    day: "numeric",
    month: "long",
    year: "numeric",
  });
  const pad = (n: number) => String(n).padStart(2, "0");
  return {
    name,
    key: `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(day)}`,
  };
}

async function openNewBooking(app: RunningApp, client: string) {
  // The booking made by the test before may still be open in the detail pane, over the
  // screen's header: the button is pressed as the user would after closing it.
  await app.session.waitUntil(
    `(() => {
      const button = [...document.querySelectorAll("button")].find((b) => b.textContent.trim() === "New booking");
      if (!button || button.disabled) return false;
      button.click();
      return true;
    })()`,
  );
  await app.session.waitFor('input[aria-label="Client"]');
  await (await app.session.find('input[aria-label="Client"]')).click();
  await clickText(app, '[role="option"]', client);
  await clickText(app, "button", "Continue");
  await app.session.waitFor('[data-testid="create-booking-form"]', 15_000);
}

async function choose(app: RunningApp, picker: string, option: string) {
  await (await app.session.find(`button[aria-label="${picker}"]`)).click();
  await clickText(app, '[role="option"]', option);
  await (await app.session.find(`button[aria-label="${picker}"]`)).click();
}

async function pickDate(app: RunningApp, dayName: string) {
  await clickText(app, '[data-testid="create-booking-form"] button', "Date");
  await clickText(app, "button", "Next month");
  await clickText(app, "button", dayName);
}

describe("creating a booking", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;
  const day = nextMonthDay(20);

  before(async () => {
    service = await startStudioService();
    app = await launchApp({ home });
    await signInDirectly(app);
    // The deposit the studio asked for last time is remembered on this computer.
    await app.session.execute(
      `localStorage.setItem("nobra_booking_last_deposit_percent", "30")`,
    );
    await openArea(
      app.session,
      "collaboration",
      '[data-testid="bookings-screen"]',
    );
    await app.session.waitUntil(
      `[...document.querySelectorAll("button")].some((b) => b.textContent.trim() === "New booking")`,
      15_000,
    );
  });

  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("sends and stores exactly the figures the summary shows", async () => {
    await openNewBooking(app, "Maria Santos");
    await choose(app, "Packages", "Wedding day");
    await clickText(app, "button", "Increase Quantity of Wedding day");
    await choose(app, "Add-ons", "Extra hour");
    await typeInto(app, 'input[aria-label="Quantity of Extra hour"]', "1.5");
    await pickDate(app, day.name);
    await clickText(app, "button", "Use % preset");
    await clickText(app, '[aria-label="Discount presets"] button', "10%");

    await eventually(
      async () => (await textOf(app, "summary-total")).includes("5,562"),
      "the total",
    );
    assert.match(await textOf(app, "summary-discount"), /503/);
    assert.match(await textOf(app, "summary-deposit"), /1,669/);
    assert.match(await textOf(app, "booking-summary"), /incl\. IVA 23%/);

    // A plan of three even rows; shares that do not add up stop the save.
    await clickText(app, "button", "Split into installments");
    await clickText(app, "button", "Add installment");
    await clickText(app, "button", "Split evenly");
    const shares = await app.session.execute<string[]>(
      `return [1, 2, 3].map((n) => document.querySelector('[aria-label="Installment ' + n + ' share of the total, in percent"]').value)`,
    );
    assert.deepEqual(shares, ["33.33", "33.33", "33.34"]);
    await clickText(app, "button", "Remove");
    await typeInto(
      app,
      'input[aria-label="Installment 1 share of the total, in percent"]',
      "50",
    );
    await typeInto(
      app,
      'input[aria-label="Installment 2 share of the total, in percent"]',
      "49",
    );
    await eventually(
      async () =>
        (await textOf(app, "booking-summary")).includes(
          "Shares must add up to 100% — they currently total 99%.",
        ),
      "the 99% warning",
    );
    const before = (await bookingPosts()).length;
    await clickText(app, "button", "Create booking");
    await eventually(
      async () =>
        (await textOf(app, "create-booking-error")).includes(
          "currently total 99%",
        ),
      "the plan to stop the save",
    );
    assert.equal((await bookingPosts()).length, before);
    await typeInto(
      app,
      'input[aria-label="Installment 2 share of the total, in percent"]',
      "50",
    );
    await shoot(app, "bookings-create-form");

    await clickText(app, "button", "Create booking");
    const post = await eventually(
      async () => (await bookingPosts()).find((entry) => entry.status === 201),
      "the booking to be created",
    );
    const body = post.body as Record<string, unknown>;
    assert.deepEqual(body.amounts, {
      clientTotal: 5562,
      depositAmount: 1669,
      discountAmount: 503,
    });
    assert.deepEqual(body.serviceQuantities, [
      { serviceId: "svc-wedding", quantity: 2 },
    ]);
    assert.deepEqual(body.addOnQuantities, [
      { addOnId: "addon-extra-hour", quantity: 1.5, source: "manual" },
    ]);
    assert.equal(body.vatRate, 23);
    assert.equal(body.taxLabel, "IVA");
    assert.equal(body.eventDate, day.key);
    assert.deepEqual(
      (body.paymentSchedule as { percent: number }[]).map((row) => row.percent),
      [50, 50],
    );

    const stored = (
      await control<Record<string, unknown>[]>("GET", "/data/bookings")
    ).find(
      (booking) =>
        booking.eventDate === day.key && booking.clientId === "client-maria",
    );
    assert.ok(stored, "the service keeps the booking");
    assert.equal(stored.totalAmount, 5562);
    assert.equal(stored.depositAmount, 1669);
    assert.equal(stored.vatAmount, 1040);
    assert.equal(stored.vatRate, 23);

    // The new booking opens in the detail pane, sits in Upcoming and on its day in the schedule.
    await eventually(
      async () =>
        (await textOf(app, "booking-detail")).includes("Maria Santos"),
      "the new booking in the detail pane",
    );
    await app.session.waitFor(
      `[data-testid="pipeline-column-upcoming"] [data-booking-id="${String(stored._id)}"]`,
      15_000,
    );
    await app.session.execute(
      `document.querySelector('button[aria-label="See your schedules"]').click()`,
    );
    await app.session.waitFor('[data-testid="schedule-calendar"]');
    await app.session.execute(
      `document.querySelector('button[aria-label="Next month"]').click()`,
    );
    await app.session.waitFor(
      `[data-date="${day.key}"] [data-testid="schedule-day-dot"]`,
      15_000,
    );
    await app.session.execute(
      `document.querySelector('button[aria-label="Close schedule"]').click()`,
    );
    await app.session.waitUntil(
      `!document.querySelector('[data-testid="schedule-calendar"]')`,
    );
  });

  it("asks before booking a slot that is taken, and sends allowConflict when told to", async () => {
    await openNewBooking(app, "Maria Santos");
    await choose(app, "Packages", "Portrait session");
    await pickDate(app, day.name);
    await clickText(app, "button", "Create booking");
    await app.session.waitUntil(
      `[...document.querySelectorAll('[role="dialog"] h2')].some((h) => h.textContent === "That time is already booked")`,
      15_000,
    );
    await shoot(app, "bookings-create-conflict");
    const refused = (await bookingPosts()).at(-1)!;
    assert.equal(refused.status, 409);
    assert.equal(refused.body?.allowConflict, undefined);

    await clickText(app, '[role="dialog"] button', "Create anyway");
    const created = await eventually(async () => {
      const last = (await bookingPosts()).at(-1)!;
      return last.seq !== refused.seq && last.status === 201 ? last : null;
    }, "the booking to be created anyway");
    assert.equal(created.body?.allowConflict, true);
  });

  it("resumes the unsaved draft when the form is opened again for the same client", async () => {
    await openNewBooking(app, "Lena Vogel");
    await choose(app, "Packages", "Portrait session");
    await typeInto(
      app,
      'input[placeholder="e.g. Wedding, Outdoor shoot"]',
      "Engagement shoot",
    );
    await clickText(app, "button", "Cancel");
    await app.session.waitFor('input[aria-label="Client"]');
    await (await app.session.find('input[aria-label="Client"]')).click();
    await clickText(app, '[role="option"]', "Lena Vogel");
    await clickText(app, "button", "Continue");
    await app.session.waitUntil(
      `document.body.textContent.includes("Resumed your unsaved draft for this booking")`,
      15_000,
    );
    const title = await app.session.execute<string>(
      `return document.querySelector('input[placeholder="e.g. Wedding, Outdoor shoot"]').value`,
    );
    assert.equal(title, "Engagement shoot");
  });
});
