// Changing bookings in the real window against the local studio service: the edit form's update
// body (all of it while the price is open, the session alone once the invoice was shared, the
// end time kept), a package added from inside the form, an extra-deliverables invoice, the
// overtime rounding, a booking of the studio a member works for, job costs with the native
// delete question, "Book again", a first collection named straight away, and the photobooks of
// a booking.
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

// Runs 2 h 15 past its 10:00 start on a 1 h 30 package: 45 minutes of overtime.
const LONG_BOOKING: Record_ = {
  ...OPEN_BOOKING,
  _id: "booking-e2e-edit-long",
  title: "Zebra — Long portraits",
  eventDate: `${nextYear}-06-12`,
  eventHours: 2.25,
};

// A wedding day booked twice over, to be brought back to one.
const DOUBLED_BOOKING: Record_ = {
  ...OPEN_BOOKING,
  _id: "booking-e2e-edit-doubled",
  title: "Zebra — Wedding",
  eventDate: `${nextYear}-08-20`,
  serviceIds: ["svc-wedding"],
  serviceQuantities: [{ serviceId: "svc-wedding", quantity: 2 }],
  totalAmount: 4800,
};

// A booking the member made for the studio they work for (Cleo's Marsh & Field).
const MEMBER_BOOKING: Record_ = {
  _id: "booking-e2e-edit-member",
  owner_id: "user-cleo",
  userId: "user-cleo",
  createdByUserId: "user-ana",
  title: "Rui — Portraits",
  eventTitle: "Portraits",
  status: "active",
  bookingType: "shoot",
  bookingCode: "MF-299",
  clientId: "client-rui",
  eventDate: `${nextYear}-07-02`,
  eventTime: "15:00",
  eventHours: 4,
  isAllDay: false,
  serviceIds: ["svc-marsh-elopement"],
  addOnIds: [],
  totalAmount: 1200,
  depositPercent: 25,
  amountPaid: 0,
  payments: [],
  invoiceSharedAt: null,
  extraDeliverableInvoices: [],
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

/** Opens the option picker labelled `picker` and presses its row (or footer) starting `text`. */
async function chooseOption(app: RunningApp, picker: string, text: string) {
  await app.session.execute(
    `document.querySelector('[data-testid="edit-booking-form"] button[aria-label=' + JSON.stringify(arguments[0]) + ']').click()`,
    picker,
  );
  await app.session.waitUntil(
    `(() => {
      const row = [...document.querySelectorAll('[role="listbox"] button')].find((b) =>
        b.textContent.trim().startsWith(${JSON.stringify(text)}));
      if (!row) return false;
      row.click();
      return true;
    })()`,
    15_000,
  );
}

/** Sets the field with this label inside `scope` as typing does. */
async function fill(
  app: RunningApp,
  scope: string,
  label: string,
  text: string,
) {
  const marked = await app.session.execute<boolean>(
    `const scope = document.querySelector(arguments[0]);
     const label = scope && [...scope.querySelectorAll("label")].find(
       (l) => l.textContent.trim() === arguments[1]);
     const input = label && document.getElementById(label.htmlFor);
     if (!input) return false;
     document.querySelectorAll("[data-e2e-fill]").forEach((el) => el.removeAttribute("data-e2e-fill"));
     input.setAttribute("data-e2e-fill", "");
     return true;`,
    scope,
    label,
  );
  assert.ok(marked, `the field "${label}" in ${scope}`);
  await setValue(app.session, "[data-e2e-fill]", text);
}

/** Brings `css` into the form's view for the picture. */
const showInForm = (app: RunningApp, css: string) =>
  app.session.execute(
    `document.querySelector(arguments[0])?.scrollIntoView({ block: "center" })`,
    css,
  );

async function openEditForm(app: RunningApp, id: string, title: string) {
  await openBooking(app, id, title);
  await press(app, "Edit", '[data-testid="booking-detail"]');
  await app.session.waitFor('[data-testid="edit-booking-form"]', 15_000);
}

async function closeEditForm(app: RunningApp) {
  await press(app, "Cancel");
  await app.session.waitUntil(
    `!document.querySelector('[data-testid="edit-booking-form"]')`,
    10_000,
  );
}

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
  // The first detail of a run loads its sections on demand, which takes a busy two-core machine a
  // while; a press that landed while the board drew again is pressed once more.
  const detail = '[data-testid="booking-detail"]';
  await eventually(
    async () => {
      await (await app.session.waitFor(card, 15_000)).click();
      return app.session.waitFor(detail, 20_000).then(
        () => true,
        () => false,
      );
    },
    `the detail of ${title}`,
    45_000,
  );
}

describe("changing a booking", () => {
  let service: RunningService;
  let app: RunningApp;

  before(async () => {
    service = await startStudioService();
    await control("POST", "/seed", {
      collections: {
        bookings: [
          OPEN_BOOKING,
          LOCKED_BOOKING,
          PAID_BOOKING,
          LONG_BOOKING,
          DOUBLED_BOOKING,
        ],
      },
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

  it("brings a package booked twice back to once, and the invoice bills it once", async () => {
    const id = DOUBLED_BOOKING._id as string;
    await openEditForm(app, id, "Zebra — Wedding");
    await press(
      app,
      "Decrease Quantity of Wedding day",
      '[data-testid="edit-booking-form"]',
    );
    const seq = await lastSeq();
    await press(app, "Save changes");
    await eventually(
      async () =>
        (await requestsSince(seq, "PATCH", `/api/bookings/${id}`)).length > 0,
      "the update of the doubled booking",
    );
    const saved = await eventually(async () => {
      const booking = await serviceBooking(id);
      const quantities = booking.serviceQuantities as unknown[] | undefined;
      return quantities?.length === 0 ? booking : null;
    }, "the booking saved at one wedding day");
    // One day, with the studio's tax on it, instead of two.
    assert.ok(
      (saved.totalAmount as number) < 4800,
      `total ${String(saved.totalAmount)}`,
    );
    // The invoice card lists the day once, with nothing left over to explain.
    await app.session.waitUntil<boolean>(
      `(document.querySelector('[data-testid="invoice-card"]')?.innerText ?? "").includes("Wedding Day")`,
      15_000,
    );
    const invoice = await textOf(app, "invoice-card");
    assert.doesNotMatch(invoice, /2 × /);
    assert.doesNotMatch(invoice, /Location & fees/);
    await screenshot(app, "quantity-back-to-one");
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

  it("adds a package from inside the form, chosen beside the booked one", async () => {
    await openEditForm(app, OPEN_BOOKING._id as string, "Zebra — Portraits");
    await chooseOption(app, "Packages", "Add package");
    const form = '[data-testid="quick-add-package"]';
    await app.session.waitFor(form, 15_000);
    await fill(app, form, "Package name", "Mini session");
    await fill(app, form, "Price", "90");
    await showInForm(app, form);
    await screenshot(app, "edit-quick-add");
    await press(app, "Save package", form);
    await onScreen(app, "Package added");
    const made = await eventually(
      async () =>
        (await serviceRecords("services")).find(
          (s) => s.name === "Mini session",
        ),
      "the package at the service",
    );
    assert.equal(made.basePrice, 90);
    assert.equal(made.owner_id, "user-ana");
    // Both packages are chosen; the catalogue reload brings the new one's name.
    await app.session.waitUntil(
      `document.querySelector('[data-testid="edit-booking-form"] button[aria-label="Packages"]')?.textContent.includes("2 selected") &&
       document.querySelector('[data-testid="edit-booking-form"]').textContent.includes("Mini session")`,
      15_000,
    );
    const seq = await lastSeq();
    await press(app, "Save changes");
    const patch = await eventually(
      async () =>
        (
          await requestsSince(seq, "PATCH", `/api/bookings/${OPEN_BOOKING._id}`)
        )[0],
      "the update to go out",
    );
    assert.deepEqual(patch.body?.services, [
      { id: "svc-portrait" },
      { id: made._id },
    ]);
    const stored = await serviceBooking(OPEN_BOOKING._id as string);
    assert.deepEqual(stored.serviceIds, ["svc-portrait", made._id]);
    assert.equal(
      stored.totalAmount,
      (patch.body?.amounts as Record_).clientTotal,
    );
  });

  it("creates an extra-deliverables invoice from the form", async () => {
    await openEditForm(app, OPEN_BOOKING._id as string, "Zebra — Portraits");
    const block = '[data-testid="edit-extra-deliverables"]';
    await press(app, "New invoice", block);
    await fill(app, block, "Label (optional)", "Reception raw files");
    await fill(app, block, "Price (0 = free)", "80");
    await press(app, "Create invoice", block);
    const invoices = await eventually(async () => {
      const list = (await serviceBooking(OPEN_BOOKING._id as string))
        .extraDeliverableInvoices as Record_[] | undefined;
      return list?.length ? list : null;
    }, "the invoice at the service");
    assert.equal(invoices.length, 1);
    assert.equal(invoices[0].label, "Reception raw files");
    assert.equal(invoices[0].price, 80);
    assert.equal(invoices[0].paid, false);
    await onScreen(app, "Invoice added");
    await app.session.waitUntil(
      `[...document.querySelectorAll('${block} [data-testid="extra-invoice-row"]')].some(
        (row) => row.textContent.includes("Reception raw files") && row.textContent.includes("Awaiting payment"))`,
      15_000,
    );
    await showInForm(app, block);
    await screenshot(app, "edit-extra-deliverables");
    await closeEditForm(app);
  });

  it("moves a studio event to another calendar with its team and headcount", async () => {
    const id = "booking-rental";
    await openEditForm(app, id, "Tom — Studio A hire");
    const form = '[data-testid="edit-booking-form"]';
    await app.session.waitUntil(
      `document.querySelector('${form} button[aria-label="Calendar"]')?.textContent.includes("Studio A")`,
      15_000,
    );
    await chooseOption(app, "Calendar", "Shoots");
    // The team list is in once the studio's members are: choose Sofia beside nobody else.
    const team = `${form} button[aria-label="Team"]`;
    await app.session.execute(
      `document.querySelector(arguments[0]).click()`,
      team,
    );
    await app.session.waitUntil(
      `(() => {
        const row = [...document.querySelectorAll('[role="listbox"] [role="option"]')].find(
          (b) => b.textContent.includes("Sofia Lind"));
        if (!row) return false;
        row.click();
        return true;
      })()`,
      15_000,
    );
    await app.session.execute(
      `document.querySelector(arguments[0]).click()`,
      team,
    );
    await fill(app, form, "People attending (optional)", "8");
    await showInForm(app, '[data-testid="event-team-field"]');
    await screenshot(app, "edit-studio-event");
    const seq = await lastSeq();
    await press(app, "Save changes");
    const patch = await eventually(
      async () => (await requestsSince(seq, "PATCH", `/api/bookings/${id}`))[0],
      "the update to go out",
    );
    assert.equal(patch.status, 200);
    const stored = await serviceBooking(id);
    assert.equal(stored.calendarId, "cal-main");
    assert.deepEqual(stored.assigneeTeamMemberIds, ["tm-sofia"]);
    assert.equal(stored.ownerAssigned, false);
    assert.equal(stored.headcount, 8);
    await onScreen(app, "Booking updated");
  });

  it("charges part hours exactly once chosen, stores it and puts the suggestion on the invoice", async () => {
    await openEditForm(
      app,
      LONG_BOOKING._id as string,
      "Zebra — Long portraits",
    );
    await onScreen(app, "Extra hour × 1");
    await onScreen(app, "Part hours:");
    await showInForm(app, '[data-testid="quote-suggestion"]');
    await screenshot(app, "edit-overtime-up");
    const seq = await lastSeq();
    await press(app, "charge exact", '[data-testid="overtime-rounding"]');
    const saved = await eventually(
      async () =>
        (await requestsSince(seq, "PATCH", "/api/money/tax-settings"))[0],
      "the rounding to be saved",
    );
    assert.deepEqual(saved.body, { overtime_rounding: "exact" });
    const [tax] = (await serviceRecords("taxSettings")).filter(
      (t) => t.owner_id === "user-ana",
    );
    assert.equal(tax.overtime_rounding, "exact");
    // The suggestion is asked again once the service holds the new rounding.
    await onScreen(app, "Extra hour × 0.75");
    await showInForm(app, '[data-testid="quote-suggestion"]');
    await screenshot(app, "edit-overtime-exact");
    await press(app, "Add to invoice", '[data-testid="quote-suggestion"]');
    const before = await lastSeq();
    await press(app, "Save changes");
    const patch = await eventually(
      async () =>
        (
          await requestsSince(
            before,
            "PATCH",
            `/api/bookings/${LONG_BOOKING._id}`,
          )
        )[0],
      "the update to go out",
    );
    assert.deepEqual(patch.body?.addOns, [{ id: "addon-extra-hour" }]);
    assert.deepEqual(patch.body?.addOnQuantities, [
      {
        addOnId: "addon-extra-hour",
        quantity: 0.75,
        source: "rule",
        ruleType: "overtime",
        ruleText: "Coverage runs 0.75 h past the package's 1.5 h",
      },
    ]);
    // 350 for the package and 0.75 × 150 for the overtime, with the studio's 23 % tax.
    const total = (patch.body?.amounts as Record_).clientTotal as number;
    assert.ok(Math.abs(total - (350 + 112.5) * 1.23) < 1, String(total));
    const stored = await serviceBooking(LONG_BOOKING._id as string);
    assert.equal(stored.totalAmount, total);
    assert.deepEqual(stored.addOnQuantities, patch.body?.addOnQuantities);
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

describe("changing a booking of the studio a member works for", () => {
  let service: RunningService;
  let app: RunningApp;

  before(async () => {
    service = await startStudioService();
    await control("POST", "/seed", {
      collections: { bookings: [MEMBER_BOOKING] },
    });
    app = await launchApp();
    await signInDirectly(app);
    await (
      await app.session.waitFor('[data-testid="workspace-switcher"]', 30_000)
    ).click();
    await (
      await app.session.waitFor(
        '[data-testid="workspace-option-membership-marsh-ana"]',
      )
    ).click();
    await app.session.waitUntil(
      `document.querySelector('[data-testid="area"]')?.dataset.workspace === "membership-marsh-ana"`,
      30_000,
    );
    await openBookingsArea(app);
  });

  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("edits it with that studio's catalogue and saves through the booking's own route", async () => {
    const seq = await lastSeq();
    await openEditForm(app, MEMBER_BOOKING._id as string, "Rui — Portraits");
    await onScreen(app, "Edit booking");
    // That studio's package is the one chosen; its add-on is offered, the member's own are not.
    await app.session.waitUntil(
      `document.querySelector('[data-testid="edit-booking-form"] button[aria-label="Packages"]')?.textContent.includes("Elopement")`,
      15_000,
    );
    await chooseOption(app, "Add-ons", "Fine art prints");
    const offered = await app.session.execute<string[]>(
      `return [...document.querySelectorAll('[role="listbox"] button')].map((b) => b.textContent.trim())`,
    );
    assert.ok(
      offered.every(
        (text) => !/Extra hour|Printed album|Add add-on/.test(text),
      ),
      offered.join(" | "),
    );
    await screenshot(app, "edit-member");
    await press(app, "Save changes");
    await onScreen(app, "Booking updated");
    const [setup] = await requestsSince(
      seq,
      "GET",
      "/api/team-members/memberships/membership-marsh-ana/event-setup",
    );
    assert.ok(setup, "the studio's event set-up was asked for");
    const [patch] = await requestsSince(
      seq,
      "PATCH",
      `/api/bookings/${MEMBER_BOOKING._id}`,
    );
    assert.equal(patch?.status, 200);
    assert.deepEqual(patch.body?.services, [{ id: "svc-marsh-elopement" }]);
    assert.deepEqual(patch.body?.addOns, [{ id: "addon-marsh-prints" }]);
    // Priced with that studio's tax (none), not the member's 23 %.
    assert.equal(patch.body?.vatRate, 0);
    const stored = await serviceBooking(MEMBER_BOOKING._id as string);
    assert.deepEqual(stored.addOnIds, ["addon-marsh-prints"]);
    assert.equal(stored.totalAmount, 1320);
    assert.equal(stored.owner_id, "user-cleo");
  });
});
