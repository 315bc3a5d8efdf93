// The Money area in the real window against the local service: the dashboard's figures, hidden
// figures across a restart, an expense added and deleted, a bucket filled by a 20% rule and
// emptied by "Max", and the report saved as PDF + CSV through the native folder panel.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import {
  mkdirSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { spawnSync } from "node:child_process";
import { join } from "node:path";
import { launchApp, makeHome, repoRoot, type RunningApp } from "../src/app.ts";
import { pressKeys, pressKeysHere } from "../src/desktop.ts";
import {
  SERVICE_URL,
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { openArea } from "../src/page_actions.ts";
import { eventually, signInDirectly } from "../src/sign_in.ts";
import type { Session } from "../src/webdriver.ts";

const artifacts = join(repoRoot, "tests/e2e/artifacts");
const HIDDEN = "••••••";

let apiToken = "";
async function api<T>(
  method: string,
  path: string,
  body?: unknown,
): Promise<T> {
  const response = await fetch(`${SERVICE_URL}/api${path}`, {
    method,
    headers: {
      Authorization: `Bearer ${apiToken}`,
      "Content-Type": "application/json",
    },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  assert.ok(response.ok, `${method} ${path}: ${response.status}`);
  return (await response.json()) as T;
}

const pad = (n: number) => String(n).padStart(2, "0");
const localDate = (d: Date) =>
  `${d.getFullYear()}-${pad(d.getMonth() + 1)}-${pad(d.getDate())}`;

/** The figure a money text shows, without its currency symbol and separators. */
const figure = (text: string) =>
  Number(text.replace(/[−–]/g, "-").replace(/[^0-9.-]/g, ""));

async function screenshot(session: Session, name: string) {
  mkdirSync(artifacts, { recursive: true });
  writeFileSync(
    join(artifacts, `money-${name}.png`),
    Buffer.from(await session.screenshot(), "base64"),
  );
}

const textOf = (session: Session, testId: string) =>
  session.waitUntil<string>(
    `document.querySelector('[data-testid="${testId}"]')?.textContent`,
    15_000,
  );

/** Clicks the button (or link) whose text is exactly this, inside the scope. */
async function clickText(session: Session, text: string, scope = "body") {
  await session.waitUntil(
    `(() => {
      const button = [...document.querySelectorAll(${JSON.stringify(scope)} + " button")]
        .find((b) => b.textContent.trim() === ${JSON.stringify(text)} && !b.disabled);
      if (!button) return false;
      button.click();
      return true;
    })()`,
    15_000,
  );
}

async function clickTestId(session: Session, testId: string) {
  await session.waitUntil(
    `(() => { const el = document.querySelector('[data-testid="${testId}"]');
      if (!el || el.disabled) return false; el.click(); return true; })()`,
    15_000,
  );
}

/** Types into the field found by the selector, as the keyboard would. */
async function typeInto(session: Session, css: string, text: string) {
  const field = await session.waitFor(css, 15_000);
  await field.click();
  await field.sendKeys(text);
}

/** Every toast the page shows from now on lands in window.__toasts (one already shown does not). */
async function recordToasts(session: Session) {
  await session.execute(`
    window.__toastObserver?.disconnect();
    window.__toasts = [];
    window.__toastObserver = new MutationObserver((mutations) => {
      for (const mutation of mutations) {
        for (const node of mutation.addedNodes) {
          if (!(node instanceof Element)) continue;
          const toast = node.matches('[role="status"]') ? node : node.querySelector('[role="status"]');
          if (toast) window.__toasts.push(toast.textContent.trim());
        }
      }
    });
    window.__toastObserver.observe(document.body, { childList: true, subtree: true });`);
}

const toasts = (session: Session) =>
  session.execute<string[]>("return window.__toasts ?? []");

async function openMoney(session: Session) {
  await openArea(session, "money", '[data-testid="money-collected-value"]');
}

describe("the Money area", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;
  const folders: string[] = [];

  before(async () => {
    service = await startStudioService();
    apiToken = (await control<{ token: string }>("POST", "/sessions", {}))
      .token;
    app = await launchApp({ home });
    await signInDirectly(app);
    await app.session.setScriptTimeout(30_000);
  });

  after(async () => {
    await app?.close();
    await service?.close();
    for (const folder of folders)
      rmSync(folder, { recursive: true, force: true });
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("shows Collected, Spent and Available as the service counts the last 6 months", async () => {
    const now = new Date();
    const from = localDate(new Date(now.getFullYear(), now.getMonth() - 5, 1));
    const to = localDate(now);
    const d = await api<Record<string, unknown>>(
      "GET",
      `/money/dashboard?from=${from}&to=${to}`,
    );
    const buckets = d.allocation_buckets as { balance: number }[];
    const setAside = buckets.reduce((s, b) => s + b.balance, 0);
    await openMoney(app.session);
    await eventually(
      async () =>
        figure(await textOf(app.session, "money-collected-value")) ===
        d.rangeCollected,
      "Collected to match the service",
    );
    assert.ok((d.rangeCollected as number) > 0);
    assert.equal(
      figure(await textOf(app.session, "money-spent-value")),
      d.spent_in_period,
    );
    assert.equal(
      figure(await textOf(app.session, "money-available-value")),
      (d.net_cash as number) - setAside,
    );
    assert.equal(
      figure(await textOf(app.session, "money-still-to-collect")),
      d.total_receivable,
    );
    await screenshot(app.session, "dashboard");
  });

  it("opens a booking that still owes money from its row under its client", async () => {
    const group = '[data-testid="money-client-group"] button[aria-expanded]';
    await (await app.session.waitFor(group, 15_000)).click();
    const row = await app.session.waitFor(
      '[data-testid="money-receivable-booking"]',
      10_000,
    );
    await row.click();
    await app.session.waitFor('[data-testid="booking-detail"]', 20_000);
    await app.session.waitFor('[data-testid="invoice-card"]', 20_000);
    await openMoney(app.session);
  });

  it("hides every figure and keeps them hidden after a restart", async () => {
    await clickTestId(app.session, "money-hide-figures");
    await eventually(
      async () =>
        (await textOf(app.session, "money-collected-value")) === HIDDEN,
      "figures to hide",
    );
    for (const id of [
      "money-spent-value",
      "money-available-value",
      "money-still-to-collect",
    ]) {
      assert.equal(await textOf(app.session, id), HIDDEN, id);
    }
    await screenshot(app.session, "hidden");
    await app.close();
    app = await launchApp({ home });
    await app.session.setScriptTimeout(30_000);
    await app.session.waitFor('[data-testid="sidebar-money"]', 20_000);
    await openMoney(app.session);
    assert.equal(await textOf(app.session, "money-collected-value"), HIDDEN);
    await clickTestId(app.session, "money-hide-figures");
    await eventually(
      async () =>
        (await textOf(app.session, "money-collected-value")) !== HIDDEN,
      "figures to show again",
    );
  });

  it("updates Spent when an expense is added, and removes it through the native confirmation", async () => {
    await recordToasts(app.session);
    const spentBefore = figure(await textOf(app.session, "money-spent-value"));
    await clickText(
      app.session,
      "View all →",
      '[data-testid="money-expenses-card"]',
    );
    await app.session.waitFor('[data-testid="expenses-list"]');
    await clickTestId(app.session, "expenses-add");
    await typeInto(
      app.session,
      '[data-testid="expense-title"]',
      "Backdrop paper",
    );
    await typeInto(app.session, "#expense-amount", "125");
    await screenshot(app.session, "expense-dialog");
    await clickText(app.session, "Add expense", '[role="dialog"]');
    await eventually(
      async () =>
        (await app.session.execute<boolean>(
          `return [...document.querySelectorAll('[data-testid="expense-row"]')].some((r) => r.textContent.includes("Backdrop paper"))`,
        )) === true,
      "the new expense in the list",
    );
    assert.ok((await toasts(app.session)).includes("Expense added"));
    await screenshot(app.session, "expenses");
    await app.session.execute(
      `document.querySelector('[aria-label="Back to Money"]').click()`,
    );
    await eventually(
      async () =>
        figure(await textOf(app.session, "money-spent-value")) ===
        spentBefore + 125,
      "Spent to grow by 125",
    );

    await clickText(
      app.session,
      "View all →",
      '[data-testid="money-expenses-card"]',
    );
    await app.session.waitUntil(
      `[...document.querySelectorAll('[data-testid="expense-row"]')].some((r) => r.textContent.includes("Backdrop paper"))`,
    );
    await app.session.execute(`
      const row = [...document.querySelectorAll('[data-testid="expense-row"]')]
        .find((r) => r.textContent.includes("Backdrop paper"));
      row.querySelector('[data-testid="expense-delete"]').click();`);
    await pressKeys("Delete expense", "Return");
    await eventually(
      async () =>
        (await app.session.execute<boolean>(
          `return ![...document.querySelectorAll('[data-testid="expense-row"]')].some((r) => r.textContent.includes("Backdrop paper"))`,
        )) === true,
      "the expense to leave the list",
    );
    const stored = await control<{ title: string }[]>("GET", "/data/expenses");
    assert.ok(!stored.some((e) => e.title === "Backdrop paper"));
    await app.session.execute(
      `document.querySelector('[aria-label="Back to Money"]').click()`,
    );
    await eventually(
      async () =>
        figure(await textOf(app.session, "money-spent-value")) === spentBefore,
      "Spent back to where it was",
    );
  });

  it("stores a 20% rule as 0.2, fills the bucket from a payment and logs a Max withdrawal", async () => {
    await clickText(
      app.session,
      "View all →",
      '[data-testid="money-set-aside-card"]',
    );
    await app.session.waitFor('[data-testid="bucket-row"]', 15_000);
    await clickTestId(app.session, "bucket-add");
    await typeInto(app.session, '[data-testid="bucket-name"]', "VAT");
    await clickText(app.session, "Next", '[role="dialog"]');
    await typeInto(app.session, '[data-testid="rule-percentage"]', "20");
    await app.session.waitFor('[data-testid="rule-example"]');
    await screenshot(app.session, "bucket-rule");
    await clickText(app.session, "Add bucket", '[role="dialog"]');
    const bucket = await eventually(async () => {
      const list = await control<{ id: string; name: string }[]>(
        "GET",
        "/data/allocationBuckets",
      );
      return list.find((b) => b.name === "VAT");
    }, "the bucket to be stored");
    type Rule = {
      bucket_id: string;
      value: number;
      amount_type: string;
      trigger: string;
    };
    const rule = await eventually(async () => {
      const rules = await control<Rule[]>("GET", "/data/allocationRules");
      return rules.find((r) => r.bucket_id === bucket?.id);
    }, "the rule to be stored");
    assert.deepEqual(
      rule && {
        value: rule.value,
        amount_type: rule.amount_type,
        trigger: rule.trigger,
      },
      { value: 0.2, amount_type: "percentage", trigger: "every_payment" },
    );

    const booking = await api<{ _id: string }>("POST", "/bookings", {
      clientId: "client-lena",
      client: {},
      services: [{ id: "svc-portrait" }],
      addOns: [],
      title: "Lena — Campaign",
      eventDate: "2027-08-01",
      amounts: { clientTotal: 250000 },
    });
    await api("POST", `/bookings/${booking._id}/record-payment`, {
      type: "balance",
      amount: 100000,
      method: "bank_transfer",
    });
    // Reopen the page: it loads afresh.
    await app.session.execute(
      `document.querySelector('[aria-label="Back to Money"]').click()`,
    );
    await clickText(
      app.session,
      "View all →",
      '[data-testid="money-set-aside-card"]',
    );
    const vatRow = `[...document.querySelectorAll('[data-testid="bucket-row"]')].find((r) => r.textContent.includes("VAT"))`;
    await eventually(
      async () =>
        figure(
          await app.session.execute<string>(
            `return ${vatRow}?.querySelector('[data-testid="bucket-balance"]')?.textContent ?? ""`,
          ),
        ) === 20000,
      "20,000 in the bucket",
    );
    await screenshot(app.session, "set-aside");
    await app.session.execute(
      `${vatRow}.querySelector('[data-testid="bucket-withdraw"]').click()`,
    );
    await clickTestId(app.session, "withdraw-max");
    await clickTestId(app.session, "withdraw-submit");
    const logged = await eventually(async () => {
      const expenses = await control<{ title: string; amount: number }[]>(
        "GET",
        "/data/expenses",
      );
      return expenses.find((e) => e.title === "From VAT");
    }, "the withdrawal to be logged as an expense");
    assert.equal(logged?.amount, 20000);
    await eventually(
      async () =>
        figure(
          await app.session.execute<string>(
            `return ${vatRow}?.querySelector('[data-testid="bucket-balance"]')?.textContent ?? ""`,
          ),
        ) === 0,
      "the bucket to be empty",
    );
    await app.session.execute(
      `document.querySelector('[aria-label="Back to Money"]').click()`,
    );
  });

  it("saves the report's PDF and CSVs byte for byte, and a cancelled panel says nothing", async () => {
    await recordToasts(app.session);
    await clickTestId(app.session, "money-export");
    await app.session.waitFor('[data-testid="money-report-dialog"]');
    await screenshot(app.session, "report-dialog");
    await clickText(app.session, "Save PDF + CSV", '[role="dialog"]');
    await pressKeys("Choose Folder", "Escape");
    // The export settles quietly: the button is back and the dialog stays.
    await app.session.waitUntil(
      `[...document.querySelectorAll('[role="dialog"] button')].some((b) => b.textContent.trim() === "Save PDF + CSV" && !b.disabled)`,
      15_000,
    );
    assert.deepEqual(await toasts(app.session), []);

    const folder = mkdtempSync(join(tmpdir(), "nobra-report-"));
    folders.push(folder);
    await clickText(app.session, "Save PDF + CSV", '[role="dialog"]');
    await chooseFolderInPanel(folder);
    // The folder is read once the page says the files are saved: a file still being written is
    // in the folder under a temporary name until then.
    await eventually(
      async () =>
        (await toasts(app.session)).some((t) =>
          t.startsWith("Saved 4 files to nobra-report-"),
        ),
      "the saved toast",
      30_000,
    );
    const saved = readdirSync(folder).sort();

    // The dialog closes once the files are saved.
    await app.session.waitUntil(
      `!document.querySelector('[data-testid="money-report-dialog"]')`,
    );
    const now = new Date();
    const from = localDate(new Date(now.getFullYear(), now.getMonth() - 1, 1));
    const to = localDate(new Date(now.getFullYear(), now.getMonth(), 0));
    const { files } = await api<{
      files: { file_name: string; content_base64: string }[];
    }>(
      "GET",
      `/money/report?from=${from}&to=${to}&include=income%2Cexpenses%2Coutstanding&format=both`,
    );
    assert.deepEqual(saved, files.map((f) => f.file_name).sort());
    for (const file of files) {
      assert.deepEqual(
        readFileSync(join(folder, file.file_name)),
        Buffer.from(file.content_base64, "base64"),
        file.file_name,
      );
    }
    assert.match(
      readFileSync(join(folder, files[0].file_name), "latin1"),
      /^%PDF-/,
    );
  });

  it("falls back to the bookings when the dashboard fails, and shows empty pages plainly", async () => {
    await control("POST", "/faults", {
      method: "GET",
      path: "/money/dashboard",
      status: 500,
    });
    await control("POST", "/faults", {
      method: "GET",
      path: "/money/allocation-buckets",
      status: 200,
      body: { buckets: [] },
    });
    await control("POST", "/faults", {
      method: "GET",
      path: "/money/allocation-transactions",
      status: 200,
      body: { transactions: [] },
    });
    try {
      await clickTestId(app.session, "money-refresh");
      await eventually(
        async () =>
          (await textOf(app.session, "money-subtitle")).endsWith(
            " · from bookings",
          ),
        "the screen to fall back to the bookings",
      );
      // The open balances still come from the user's own bookings.
      assert.ok(
        figure(await textOf(app.session, "money-still-to-collect")) > 0,
      );
      // The period bar is back after the pages opened over the screen closed.
      await app.session.waitUntil(
        `document.querySelector('[data-testid="money-period-6m"]')?.getBoundingClientRect().height > 0`,
      );
      await screenshot(app.session, "from-bookings");
      await clickText(
        app.session,
        "View all →",
        '[data-testid="money-set-aside-card"]',
      );
      await app.session.waitUntil(
        `document.body.textContent.includes("Nothing set aside yet.")`,
      );
      await screenshot(app.session, "set-aside-empty");
      await app.session.execute(
        `document.querySelector('[aria-label="Back to Money"]').click()`,
      );
    } finally {
      await control("DELETE", "/faults");
    }
  });
});

const panelOpen = () =>
  spawnSync("xdotool", ["search", "--onlyvisible", "--name", "^Choose Folder$"])
    .status === 0;

/**
 * Types the folder into the open folder panel and chooses it. The panel opens on recent files,
 * where a typed location is not a folder; from the home folder it is. GTK settles each step in
 * its own time, so a try the panel did not take is typed again.
 */
async function chooseFolderInPanel(folder: string) {
  await pressKeys("Choose Folder", "alt+Home");
  for (let attempt = 0; attempt < 4 && panelOpen(); attempt++) {
    await pressKeys("Choose Folder", "ctrl+l");
    await pressKeysHere("ctrl+a BackSpace");
    await pressKeysHere(`${[...`${folder}/`].map(keyName).join(" ")} Return`);
    const deadline = Date.now() + 5000;
    while (panelOpen() && Date.now() < deadline)
      await new Promise((r) => setTimeout(r, 200));
  }
  assert.equal(panelOpen(), false, "the folder panel took the typed folder");
}

/** The xdotool key name of one character of a path. */
function keyName(char: string): string {
  const names: Record<string, string> = {
    "/": "slash",
    "-": "minus",
    ".": "period",
    _: "underscore",
    " ": "space",
  };
  return names[char] ?? char;
}
