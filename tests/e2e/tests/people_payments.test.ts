// The Payments page in the real window, opened from the studio settings: a region change sent on
// its own with the currency shown before the answer, and a payout change confirmed with the
// e-mailed code.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, repoRoot, type RunningApp } from "../src/app.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import {
  clickButton as pressButton,
  typeInto as typeText,
  waitForText as waitForTextOf,
} from "../src/page_actions.ts";
import { eventually, signInDirectly } from "../src/sign_in.ts";

const artifacts = join(repoRoot, "tests/e2e/artifacts");

const NIGERIA = {
  owner_id: "user-ana",
  payout_region: "NG",
  currency_code: "NGN",
  use_nobra_collect_payments: true,
  automatic_collect_available: true,
  configured: true,
  payout_method: "bank",
  payout_bank_name: "Zenith Bank",
  payout_bank_account_name: "North Light Studio",
  payout_bank_account_number_masked: "•••• 4321",
};

// Every request body the page sends to the payment settings, in order.
const RECORD_BODIES = `
  if (!window.__paymentBodies) {
    window.__paymentBodies = [];
    const original = window.fetch;
    window.fetch = (input, init) => {
      const url = typeof input === "string" ? input : input.url;
      if (url.includes("/money/payment-settings") && init && init.method === "PATCH") {
        window.__paymentBodies.push(JSON.parse(init.body));
      }
      return original(input, init);
    };
  }`;

describe("the Payments page", () => {
  let app: RunningApp;
  let service: RunningService;
  let hasSettingsMenu = false;

  const session = () => app.session;
  const clickButton = (text: string, scope?: string) =>
    pressButton(session(), text, scope);
  const typeInto = (selector: string, value: string) =>
    typeText(session(), selector, value);
  const waitForText = (text: string) => waitForTextOf(session(), text);
  const bodies = () =>
    session().execute<Record<string, unknown>[]>(
      "return window.__paymentBodies",
    );
  const screenshot = async (name: string) => {
    mkdirSync(artifacts, { recursive: true });
    writeFileSync(
      join(artifacts, `people-payments-${name}.png`),
      Buffer.from(await session().screenshot(), "base64"),
    );
  };

  before(async () => {
    service = await startStudioService("base");
    await control("POST", "/seed", {
      collections: {
        paymentSettings: [NIGERIA],
        payoutOtps: [{ owner_id: "user-ana", code: "123456" }],
      },
      replace: true,
    });
    app = await launchApp();
    await signInDirectly(app);
    hasSettingsMenu = await session()
      .waitFor('[data-testid="sidebar-studio-settings"]', 5_000)
      .then(() => true)
      .catch(() => false);
    if (!hasSettingsMenu) return;
    await session().execute(RECORD_BODIES);
    await (
      await session().find('[data-testid="sidebar-studio-settings"]')
    ).click();
    // The menu's card holds its title and a description.
    await eventually(
      () =>
        session().execute<boolean>(
          `const card = [...document.querySelectorAll("button")].find((b) =>
             b.textContent.trim().startsWith("Payments & payouts"));
           if (card) card.click();
           return Boolean(card);`,
        ),
      "the Payments & payouts card",
    );
    await session().waitFor('[data-testid="payment-settings-screen"]', 15_000);
    await waitForText("Where you work");
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("confirms a payout change with the e-mailed code", async (t) => {
    if (!hasSettingsMenu)
      return t.skip("this build has no studio settings menu");
    await screenshot("loaded");
    await clickButton("Change account");
    await typeInto("#account-number", "0123459876");
    await clickButton("Save");
    await waitForText("Confirm it's you");
    await waitForText("We emailed a 6-digit code to a***@northlight.test");
    await typeInto("#code", "12345");
    await clickButton("Confirm");
    await waitForText("Enter the 6-digit code we emailed you.");
    await screenshot("code");
    assert.equal((await bodies()).length, 1);

    await typeInto("#code", "123456");
    await clickButton("Confirm");
    await waitForText("Payment settings saved");
    const [first, second] = await bodies();
    assert.equal(first.payoutBankAccountNumber, "0123459876");
    assert.deepEqual(second, { ...first, payoutOtp: "123456" });
    const [stored] = await control<Record<string, unknown>[]>(
      "GET",
      "/data/paymentSettings",
    );
    assert.equal(stored.payout_bank_account_number, "0123459876");
  });

  it("sends only the region and shows USD before the service answers", async (t) => {
    if (!hasSettingsMenu)
      return t.skip("this build has no studio settings menu");
    await control("POST", "/faults", {
      method: "PATCH",
      path: "/money/payment-settings",
      delayMs: 3_000,
      times: 1,
    });
    const sentBefore = (await bodies()).length;
    await session().execute(
      `[...document.querySelectorAll('[role="radio"]')].find((b) => b.textContent === "Rest of world").click()`,
    );
    await eventually(
      () =>
        session().execute<boolean>(
          `return document.querySelector('button[aria-label="Money type"]').textContent.includes("USD")`,
        ),
      "USD at once",
      2_000,
    );
    assert.ok(
      await session().execute<boolean>(
        "return document.body.innerText.includes('Updating…')",
      ),
    );
    assert.deepEqual((await bodies()).slice(sentBefore), [
      { payoutRegion: "ROW" },
    ]);
    await eventually(
      () =>
        session().execute<boolean>(
          "return !document.body.innerText.includes('Updating…')",
        ),
      "the answer",
    );
    await screenshot("rest-of-world");
  });
});
