// A member working in another studio, in the real window against the local studio service: the
// Expenses area of that studio by period, and an expense logged through the shared dialog.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { shot } from "../src/galleries.ts";
import { openArea, waitForText } from "../src/page_actions.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { apiLog, signInDirectly } from "../src/sign_in.ts";

const MARSH = "membership-marsh-ana";
const VIEW = '[data-testid="member-expenses"]';
const ROW = '[data-testid="member-expense-row"]';
// The studio's one expense of this member, dated today so that it falls in "this month" whenever
// the suite runs.
const TODAY = new Date().toISOString().slice(0, 10);
const FUEL = {
  id: "exp-marsh-fuel",
  owner_id: "user-cleo",
  title: "Fuel",
  amount: 40,
  occurred_on: TODAY,
  note: null,
  booking_id: "booking-marsh-elopement",
  category_id: "cat-marsh-props",
  scope: "member",
  source: "member",
  created_by: "user-ana",
};
const FUEL_DATE = new Intl.DateTimeFormat("en-GB", {
  day: "numeric",
  month: "short",
  year: "numeric",
  timeZone: "UTC",
}).format(new Date(`${TODAY}T00:00:00Z`));

describe("a member's expenses in the studio they work for", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;

  /** Types into the field with this label, as typing does. */
  const fill = (label: string, text: string) =>
    app.session.execute(
      `const label = [...document.querySelectorAll("label")].find((l) => l.textContent.trim() === arguments[0]);
       const input = document.getElementById(label.htmlFor);
       const set = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, "value").set;
       set.call(input, arguments[1]);
       input.dispatchEvent(new Event("input", { bubbles: true }));`,
      label,
      text,
    );

  before(async () => {
    service = await startStudioService();
    await control("POST", "/seed", { collections: { expenses: [FUEL] } });
    app = await launchApp({ home });
    await signInDirectly(app);
    await (
      await app.session.waitFor('[data-testid="workspace-switcher"]', 30_000)
    ).click();
    await (
      await app.session.waitFor(`[data-testid="workspace-option-${MARSH}"]`)
    ).click();
    await app.session.waitUntil(
      `document.querySelector('[data-testid="area"]')?.dataset.workspace === ${JSON.stringify(MARSH)}`,
      30_000,
    );
  });

  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("lists the period's expenses, an empty period, and an expense logged through the dialog", async () => {
    await openArea(app.session, "expenses", VIEW);
    await app.session.waitFor(ROW, 20_000);
    await waitForText(app.session, "What you've logged for Marsh & Field.");
    const first = await app.session.execute<string>(
      `return document.querySelector('${ROW}').textContent`,
    );
    assert.match(first, /^Fuel/);
    assert.ok(first.includes(`${FUEL_DATE} · Rui — Elopement`), first);
    await shot(app, "frame-member-expenses-month");

    await (
      await app.session.waitFor('[data-testid="money-period-last_month"]')
    ).click();
    await waitForText(app.session, "No expenses in this range");
    await shot(app, "frame-member-expenses-empty");
    await (
      await app.session.waitFor('[data-testid="money-period-this_month"]')
    ).click();
    await app.session.waitFor(ROW, 20_000);

    await app.session.execute(
      `[...document.querySelectorAll('${VIEW} header button')].find((b) => b.textContent.trim() === "Add expense").click()`,
    );
    await app.session.waitFor('[data-testid="expense-dialog"]');
    await fill("Description", "Train to the venue");
    await fill("Amount", "46.50");
    const before = (await apiLog()).length;
    // The dialog's own "Add expense", the last one in the page.
    await app.session.waitUntil(
      `(() => {
         const buttons = [...document.querySelectorAll("button")].filter(
           (b) => b.textContent.trim() === "Add expense" && !b.disabled);
         const last = buttons.at(-1);
         if (!last || last.closest('${VIEW} header')) return false;
         last.click();
         return true;
       })()`,
    );
    await app.session.waitUntil(
      `[...document.querySelectorAll('${ROW}')].some((r) => r.textContent.includes("Train to the venue"))`,
      20_000,
    );
    await waitForText(app.session, "Expense added");
    // Both expenses fall on today: the new one is found by its title.
    const row = await app.session.execute<string>(
      `return [...document.querySelectorAll('${ROW}')].find((r) => r.textContent.includes("Train to the venue")).textContent`,
    );
    assert.match(row, /Studio/);
    assert.match(row, /−€46\.50?(?!\d)/);
    const total = await app.session.execute<string>(
      `return document.querySelector('[data-testid="member-expenses-total"]').textContent`,
    );
    const amount = await app.session.execute<string>(
      `return document.querySelectorAll('[data-testid="member-expenses-total"] p')[1].textContent`,
    );
    assert.match(amount, /^€86\.50?$/);
    const month = new Intl.DateTimeFormat("en-GB", {
      month: "long",
      year: "numeric",
    }).format(new Date());
    assert.ok(total.includes(`2 expenses · ${month}`), total);
    const posted = (await apiLog())
      .slice(before)
      .map((e) => `${e.method} ${e.path.split("?")[0]}`);
    assert.ok(
      posted.includes(`POST /api/team-members/memberships/${MARSH}/expenses`),
      posted.join("\n"),
    );
    await app.session.execute(
      `[...document.querySelectorAll("button")].filter((b) => b.textContent.trim() === "Cancel").at(-1)?.click()`,
    );
    await shot(app, "frame-member-expenses");
  });
  it("starts a gallery in the studio with its booking picker, then the wizard on the picked booking", async () => {
    await openArea(
      app.session,
      "selections",
      '[data-testid="galleries-screen"]',
    );
    await app.session.waitUntil(
      `(() => {
         const button = [...document.querySelectorAll("button")].find(
           (b) => b.textContent.trim() === "New gallery" && !b.disabled);
         button?.click();
         return Boolean(button);
       })()`,
      20_000,
    );
    await waitForText(
      app.session,
      "Pick the studio booking this gallery belongs to",
    );
    await app.session.waitUntil(
      `(() => {
         const row = [...document.querySelectorAll('[data-testid="studio-booking-picker"] button')]
           .find((b) => b.textContent.includes("Rui — Elopement"));
         row?.click();
         return Boolean(row);
       })()`,
      20_000,
    );
    await app.session.waitFor('[data-testid="new-collection-wizard"]', 15_000);
    await waitForText(app.session, "Step 3 of 3");
    await waitForText(app.session, "Rui — Elopement");
    await shot(app, "frame-member-new-gallery");
    assert.equal(
      await app.session.execute<boolean>(
        `return !!document.querySelector('[data-testid="studio-booking-picker"]')`,
      ),
      false,
    );
  });
});
