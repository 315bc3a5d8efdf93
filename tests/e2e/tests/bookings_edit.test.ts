// Changing bookings in the real window against the local studio service: the edit form's update
// body (all of it while the price is open, the session alone once the invoice was shared, the
// end time kept), job costs with the native delete question, "Book again", a first collection
// named straight away, and the photobooks of a booking.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, repoRoot, type RunningApp } from "../src/app.ts";
import { pressKeys } from "../src/desktop.ts";
import { openArea, typeInto as setValue } from "../src/page_actions.ts";
import {
  SERVICE_URL,
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { eventually, signInDirectly } from "../src/sign_in.ts";

type Record_ = Record<string, unknown>;

interface LoggedRequest {
  seq: number;
  method: string;
  path: string;
  status: number;
  body?: Record_;
}

const artifacts = join(repoRoot, "tests/e2e/artifacts");
const nextYear = new Date().getFullYear() + 1;

const OPEN_BOOKING: Record_ = {
  _id: "booking-e2e-edit-open",
  owner_id: "user-ana",
  userId: "user-ana",
  title: "Zebra — Portraits",
  eventTitle: "Portraits",
  status: "active",
  bookingType: "shoot",
  clientId: "client-lena",
  eventDate: `${nextYear}-03-10`,
  eventTime: "10:00",
  eventHours: 1.5,
  isAllDay: false,
  serviceIds: ["svc-portrait"],
  addOnIds: [],
  totalAmount: 350,
  depositPercent: 30,
  amountPaid: 0,
  payments: [],
  invoiceSharedAt: null,
};

// Paid in full, so its job costs are measured against 1,000 collected.
const PAID_BOOKING: Record_ = {
  ...OPEN_BOOKING,
  _id: "booking-e2e-edit-paid",
  title: "Zebra — Family",
  eventDate: `${nextYear}-04-20`,
  totalAmount: 1000,
  amountPaid: 1000,
  payments: [
    {
      id: "pay-zebra",
      type: "full",
      amount: 1000,
      method: "cash",
      paid_at: "2026-06-01T10:00:00.000Z",
    },
  ],
};

// The client has this invoice; the booking keeps an end time but no hours of its own.
const LOCKED_BOOKING: Record_ = {
  ...OPEN_BOOKING,
  _id: "booking-e2e-edit-locked",
  title: "Zebra — Wedding",
  eventDate: `${nextYear}-05-15`,
  eventTitle: "Wedding",
  eventTime: "14:00",
  eventEndTime: "17:30",
  eventHours: null,
  amountPaid: 0,
  invoiceSharedAt: "2026-06-01T10:00:00.000Z",
  paymentSchedule: [
    {
      label: "Retainer",
      percent: 30,
      dueOn: "fixed_date",
      dueDate: `${nextYear}-04-01`,
    },
    { label: "Balance", percent: 70, dueOn: "event_date" },
  ],
};

async function screenshot(app: RunningApp, name: string) {
  mkdirSync(artifacts, { recursive: true });
  // The picture only: a margin for the unfocused window to paint what the test just saw.
  await new Promise((resolve) => setTimeout(resolve, 500));
  const png = await app.session.screenshot();
  writeFileSync(
    join(artifacts, `bookings-edit-${name}.png`),
    Buffer.from(png, "base64"),
  );
}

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

async function serviceRecords(collection: string): Promise<Record_[]> {
  return control<Record_[]>("GET", `/data/${collection}`);
}

async function serviceBooking(id: string): Promise<Record_> {
  const found = (await serviceRecords("bookings")).find((b) => b._id === id);
  assert.ok(found, `no booking ${id}`);
  return found;
}

async function requestsSince(
  seq: number,
  method: string,
  path: string,
): Promise<LoggedRequest[]> {
  const log = await control<LoggedRequest[]>("GET", "/log");
  return log.filter(
    (e) => e.seq > seq && e.method === method && e.path === path,
  );
}

async function lastSeq(): Promise<number> {
  const log = await control<LoggedRequest[]>("GET", "/log");
  return log.at(-1)?.seq ?? 0;
}

/** Presses the enabled button with exactly this text (or aria-label) inside `scope`. */
async function press(app: RunningApp, text: string, scope = "body") {
  await app.session.waitUntil(
    `(() => {
      const scope = document.querySelector(${JSON.stringify(scope)});
      const button = scope && [...scope.querySelectorAll("button")].find(
        (b) => (b.textContent.trim() === ${JSON.stringify(text)} ||
          b.getAttribute("aria-label") === ${JSON.stringify(text)}) && !b.disabled);
      if (!button) return false;
      button.click();
      return true;
    })()`,
    15_000,
  );
}

async function typeInto(app: RunningApp, css: string, text: string) {
  const field = await app.session.waitFor(css);
  await app.session.execute(
    `const el = document.querySelector(arguments[0]); el.focus(); el.select?.();`,
    css,
  );
  await field.sendKeys(text);
}

const onScreen = (app: RunningApp, text: string) =>
  app.session.waitUntil<boolean>(
    `document.body.innerText.includes(${JSON.stringify(text)})`,
    15_000,
  );

const textOf = (app: RunningApp, testId: string) =>
  app.session.execute<string>(
    `return document.querySelector('[data-testid="${testId}"]')?.textContent ?? ""`,
  );

const openBookingsArea = (app: RunningApp) =>
  openArea(app.session, "collaboration", '[data-testid="pipeline-board"]');

/** Opens a booking's detail from the board, finding its card by a search for its title. */
async function openBooking(app: RunningApp, id: string, title: string) {
  const open = await app.session.execute<boolean>(
    `return !!document.querySelector('[data-testid="booking-detail"]')`,
  );
  if (open) {
    await press(app, "Back to bookings");
    await app.session.waitUntil(
      `!document.querySelector('[data-testid="booking-detail"]')`,
      10_000,
    );
  }
  // The search is set as typing sets it, whatever the last test left in the box.
  const card = `[data-testid="pipeline-card"][data-booking-id="${id}"]`;
  const box = '[data-testid="bookings-search"]';
  await eventually(async () => {
    const typed = await app.session.execute<string>(
      `return document.querySelector(arguments[0]).value`,
      box,
    );
    if (typed !== title) await setValue(app.session, box, title);
    return app.session.execute<boolean>(
      `return !!document.querySelector(arguments[0])`,
      card,
    );
  }, `the card of ${title}`);
  await (await app.session.waitFor(card, 15_000)).click();
  await app.session.waitFor('[data-testid="booking-detail"]', 15_000);
}

describe("changing a booking", () => {
  let service: RunningService;
  let app: RunningApp;

  before(async () => {
    service = await startStudioService();
    await control("POST", "/seed", {
      collections: { bookings: [OPEN_BOOKING, LOCKED_BOOKING, PAID_BOOKING] },
    });
    app = await launchApp();
    await signInDirectly(app);
    await openBookingsArea(app);
  });

  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("sends the whole update while the price is open and toasts Booking updated", async () => {
    await openBooking(app, OPEN_BOOKING._id as string, "Zebra — Portraits");
    await screenshot(app, "detail");
    await press(app, "Edit", '[data-testid="booking-detail"]');
    await app.session.waitFor('[data-testid="edit-booking-form"]', 15_000);
    await onScreen(app, "Edit booking");
    await typeInto(
      app,
      '[data-testid="edit-booking-form"] input[placeholder="e.g. Lagos Island"]',
      "Porto",
    );
    await screenshot(app, "edit-open");
    const seq = await lastSeq();
    await press(app, "Save changes");
    await onScreen(app, "Booking updated");
    const [patch] = await requestsSince(
      seq,
      "PATCH",
      `/api/bookings/${OPEN_BOOKING._id}`,
    );
    assert.ok(patch?.body, "the update went out");
    const body = patch.body;
    assert.equal(body.title, "Zebra — Portraits");
    assert.equal(body.eventTitle, "Zebra — Portraits");
    assert.equal(body.eventLocation, "Porto");
    assert.equal(body.eventTime, "10:00");
    assert.equal(body.eventHours, 1.5);
    assert.deepEqual(body.services, [{ id: "svc-portrait" }]);
    assert.deepEqual(body.addOns, []);
    assert.equal(body.paymentSchedule, null);
    assert.equal(body.depositPercent, 30);
    assert.equal(body.allowConflict, false);
    assert.deepEqual(body.reminderOffsetsMinutes, []);
    const amounts = body.amounts as Record_;
    assert.equal(typeof amounts.clientTotal, "number");
    assert.equal(
      (await serviceBooking(OPEN_BOOKING._id as string)).eventLocation,
      "Porto",
    );
  });

  it("sends only the session of a booking whose invoice was shared, keeping its end time", async () => {
    await openBooking(app, LOCKED_BOOKING._id as string, "Zebra — Wedding");
    await press(app, "Edit", '[data-testid="booking-detail"]');
    await app.session.waitFor('[data-testid="edit-booking-locked"]', 15_000);
    await onScreen(
      app,
      "The client already has this invoice, so its pricing is locked.",
    );
    await onScreen(app, "Edit booking details");
    // The stored plan is shown as it is, with nothing in it to change.
    const plan = await app.session.execute<{ rows: string[]; fields: number }>(
      `const plan = document.querySelector('[data-testid="edit-booking-locked-plan"]');
       return {
         rows: [...(plan?.querySelectorAll("li") ?? [])].map((li) => li.textContent),
         fields: plan?.querySelectorAll("input, button, select, textarea").length ?? -1,
       };`,
    );
    assert.equal(plan.rows.length, 2);
    assert.match(plan.rows[0], /Retainer.*Due Apr 1.*30%/);
    assert.match(plan.rows[1], /Balance.*Due May 15.*70%/);
    assert.equal(plan.fields, 0);
    await screenshot(app, "edit-locked");
    const seq = await lastSeq();
    await press(app, "Save changes");
    // The toast of the test before may still show: wait for this save's own request.
    const patch = await eventually(
      async () =>
        (
          await requestsSince(
            seq,
            "PATCH",
            `/api/bookings/${LOCKED_BOOKING._id}`,
          )
        )[0],
      "the update to go out",
    );
    await onScreen(app, "Booking updated");
    assert.ok(patch.body, "the update carries a body");
    assert.deepEqual(Object.keys(patch.body).sort(), [
      "allowConflict",
      "customNote",
      "eventDate",
      "eventEndDate",
      "eventHours",
      "eventLocation",
      "eventTime",
      "eventTitle",
      "isAllDay",
      "paymentDueDate",
      "reminderOffsetsMinutes",
      "title",
    ]);
    assert.equal(patch.body.eventTime, "14:00");
    assert.equal(patch.body.eventHours, 3.5);
    const stored = await serviceBooking(LOCKED_BOOKING._id as string);
    assert.equal(stored.eventEndTime, "17:30");
    assert.equal(stored.eventHours, 3.5);
  });

  it("shows a job cost against what was collected and deletes it through the native question", async () => {
    await openBooking(app, PAID_BOOKING._id as string, "Zebra — Family");
    await app.session.waitFor('[data-testid="job-costs"]', 15_000);
    await onScreen(app, "No costs yet — assistants, travel, rentals…");
    await press(app, "Add cost");
    await onScreen(app, "Tagged to this booking");
    await typeInto(app, '[data-testid="expense-title"]', "Second shooter");
    await typeInto(app, "#expense-amount", "150");
    await screenshot(app, "expense-dialog");
    await press(app, "Add expense");
    await onScreen(app, "Expense added");
    await eventually(
      async () => (await textOf(app, "job-costs-spent")).includes("150"),
      "Spent to show 150",
    );
    assert.match(await textOf(app, "job-costs-margin"), /850/);
    const marginClass = await app.session.execute<string>(
      `return document.querySelector('[data-testid="job-costs-margin"]').className`,
    );
    assert.match(marginClass, /text-nobra-green/);
    const [cost] = (await serviceRecords("expenses")).filter(
      (e) => e.booking_id === PAID_BOOKING._id,
    );
    assert.equal(cost?.amount, 150);
    await screenshot(app, "job-costs");

    await app.session.execute(`
      const row = document.querySelector('[data-testid="job-cost-row"]');
      [...row.querySelectorAll("button")].find((b) => b.textContent.trim() === "Delete").click();`);
    await pressKeys("Delete expense", "Return");
    await onScreen(app, "Expense deleted");
    await eventually(
      async () =>
        (await serviceRecords("expenses")).every(
          (e) => e.booking_id !== PAID_BOOKING._id,
        ),
      "the cost to go at the service",
    );
    await onScreen(app, "No costs yet — assistants, travel, rentals…");
  });

  it("names the first collection of a booking without galleries, once for Enter twice", async () => {
    await openBooking(app, OPEN_BOOKING._id as string, "Zebra — Portraits");
    await press(app, "New collection", '[data-testid="booking-detail"]');
    await app.session.waitFor('[data-testid="new-collection-wizard"]', 15_000);
    await onScreen(app, "Step 3 of 3");
    await onScreen(app, "Add a collection to Zebra — Portraits gallery");
    const field = 'input[placeholder="e.g. Wedding — RAW"]';
    await typeInto(app, field, "Zebra RAW");
    await screenshot(app, "wizard");
    await (await app.session.find(field)).sendKeys("\uE007\uE007");
    await onScreen(app, '"Zebra RAW" gallery created');
    await eventually(
      async () =>
        (await serviceRecords("events")).some(
          (e) => e.booking_id === OPEN_BOOKING._id,
        ),
      "the collection at the service",
    );
    // A second Enter could only have made a second one after the first answer.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const made = (await serviceRecords("events")).filter(
      (e) => e.booking_id === OPEN_BOOKING._id,
    );
    assert.equal(made.length, 1);
    await openBookingsArea(app);
  });

  it("books a delivered booking again with the same invoice total", async () => {
    const source = await serviceBooking("booking-delivered");
    const before = new Set(
      (await serviceRecords("bookings")).map((b) => b._id),
    );
    await openBooking(app, "booking-delivered", "Maria — Wedding");
    await press(app, "Book again", '[data-testid="booking-detail"]');
    await onScreen(app, "New booking created from this one");
    const made = (await serviceRecords("bookings")).filter(
      (b) => !before.has(b._id),
    );
    assert.equal(made.length, 1);
    const copy = made[0];
    assert.equal(copy.totalAmount, source.totalAmount);
    assert.equal(copy.clientId, source.clientId);
    assert.deepEqual(copy.serviceIds, source.serviceIds);
    assert.equal(copy.depositPercent, source.depositPercent);
    // The pane now shows the new booking, with the Upcoming badge of a fresh one.
    await eventually(
      async () =>
        !(await app.session.execute<boolean>(
          `return [...document.querySelectorAll('[data-testid="booking-detail"] button')].some((b) => b.textContent.trim() === "Book again")`,
        )),
      "the new booking in the pane",
    );
  });

  it("previews a photobook made elsewhere and shows Draft at once after Unpublish", async () => {
    await api("/bookings/booking-delivered/albums/album-delivered/publish", {
      method: "POST",
    });
    await openBooking(app, "booking-delivered", "Maria — Wedding");
    await app.session.waitFor('[data-testid="booking-photobooks"]', 15_000);
    await eventually(
      async () =>
        (await textOf(app, "booking-photobooks")).includes("Published"),
      "the published photobook",
    );
    await app.session.execute(
      `document.querySelector('[data-testid="photobook-row"] button').click()`,
    );
    await app.session.waitFor('[data-testid="booking-album-dialog"]', 15_000);
    await onScreen(app, "Photos (4)");
    await screenshot(app, "album-preview");
    await press(app, "Close", '[data-testid="booking-album-dialog"]');
    await app.session.waitUntil(
      `!document.querySelector('[data-testid="booking-album-dialog"]')`,
      10_000,
    );

    await press(app, "Unpublish", '[data-testid="booking-photobooks"]');
    await eventually(
      async () =>
        !(await textOf(app, "booking-photobooks")).includes("Published"),
      "Draft on the row",
    );
    await onScreen(app, "Photobook unpublished");
    await screenshot(app, "photobooks");
  });
});
