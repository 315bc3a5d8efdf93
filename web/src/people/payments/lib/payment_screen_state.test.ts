import type { PaymentSettings } from "../../../lib";
import { paymentSettingsForm, type PaymentSettingsForm } from "../../lib/payment_settings_form";
import {
  initialPaymentScreenState,
  MANUAL_ACCOUNT_FIELDS,
  PAYOUT_ACCOUNT_FIELDS,
  paymentScreenReducer,
  type PaymentScreenAction,
  type PaymentScreenState,
} from "./payment_screen_state";

const settings = {
  payoutRegion: "NG",
  currencyCode: "NGN",
  bankName: "First Bank",
  bankAccountName: "Ada Studio",
  payoutBankName: "Access",
  payoutBankAccountName: "Ada",
  payoutBankCode: "044",
} as unknown as PaymentSettings;
const stored = paymentSettingsForm(settings);

function run(state: PaymentScreenState, ...actions: PaymentScreenAction[]) {
  return actions.reduce(paymentScreenReducer, state);
}

const loaded = run(
  initialPaymentScreenState,
  { type: "load-started" },
  { type: "applied", settings, form: stored },
  { type: "load-ended" },
);

describe("the Payments page's state", () => {
  it("loads into a form equal to the stored one", () => {
    expect(loaded).toMatchObject({ loading: false, form: stored, saved: stored, settings });
    const failed = run(
      initialPaymentScreenState,
      { type: "load-started" },
      { type: "load-failed", message: "offline" },
      { type: "load-ended" },
    );
    expect(failed).toMatchObject({ loading: false, loadError: "offline", form: null });
    // Trying again clears the last failure.
    expect(run(failed, { type: "load-started" })).toMatchObject({ loading: true, loadError: null });
  });

  it("shows a quick change at once and puts the form back when it is refused", () => {
    const started = run(
      { ...loaded, inlineError: "old failure" },
      { type: "quick-started", kind: "region", changes: { region: "ROW", currencyCode: "USD" } },
    );
    expect(started).toMatchObject({ busy: "region", inlineError: null });
    expect(started.form).toMatchObject({ region: "ROW", currencyCode: "USD" });
    const refused = run(
      started,
      { type: "quick-refused", before: stored, message: "Couldn't update location." },
      { type: "busy-ended" },
    );
    expect(refused).toMatchObject({
      busy: null,
      form: stored,
      inlineError: "Couldn't update location.",
    });
  });

  // Cancelling a re-opened account puts back its own fields only, and closes it.
  it.each([
    ["manual", MANUAL_ACCOUNT_FIELDS, PAYOUT_ACCOUNT_FIELDS, "editingManual"],
    ["payout", PAYOUT_ACCOUNT_FIELDS, MANUAL_ACCOUNT_FIELDS, "editingPayout"],
  ] as const)("cancels the %s account", (account, own, other, flag) => {
    const typed = Object.fromEntries(
      [...own, ...other].map((field) => [field, field.endsWith("Method") ? "mobile_money" : "x"]),
    ) as Partial<PaymentSettingsForm>;
    const opened = run(
      loaded,
      { type: "account-opened", account },
      { type: "edited", changes: typed },
    );
    expect(opened[flag]).toBe(true);
    const cancelled = run(opened, { type: "account-cancelled", account });
    expect(cancelled[flag]).toBe(false);
    for (const field of own) expect(cancelled.form?.[field]).toBe(stored[field]);
    for (const field of other) expect(cancelled.form?.[field]).toBe(typed[field]);
    expect(cancelled.form?.paymentInstructions).toBe(stored.paymentInstructions);
  });

  it("closes re-opened accounts when the service answers", () => {
    const opened = run(
      loaded,
      { type: "account-opened", account: "manual" },
      { type: "account-opened", account: "payout" },
    );
    expect(run(opened, { type: "applied", settings, form: stored })).toMatchObject({
      editingManual: false,
      editingPayout: false,
    });
  });

  it("holds a save for the e-mailed code, keeps the dialog while a code is on its way", () => {
    const pending = { patch: { bankName: "New" }, hint: "a***@x.test" };
    const asked = run(
      { ...loaded, code: "12", codeError: "old" },
      { type: "busy-started", busy: "save" },
      { type: "code-required", pending },
      { type: "busy-ended" },
      { type: "code-typed", code: "123456" },
    );
    expect(asked).toMatchObject({ otp: pending, code: "123456", codeError: null, busy: null });
    const sending = run(asked, { type: "code-started" });
    expect(run(sending, { type: "code-closed" }).otp).toEqual(pending);
    const resent = run(sending, { type: "code-resent", hint: undefined }, { type: "code-ended" });
    expect(resent.otp?.hint).toBe("a***@x.test");
    expect(run(resent, { type: "code-resent", hint: "b***@x.test" }).otp?.hint).toBe("b***@x.test");
    expect(run(resent, { type: "code-closed" }).otp).toBeNull();
    expect(run(sending, { type: "saved-with-code" })).toMatchObject({ otp: null, code: "" });
  });

  it.each([
    [{ type: "busy-started", busy: "card" }, "card", null],
    [{ type: "busy-started", busy: "save" }, "save", null],
    // Disconnecting keeps the last failure on screen until it answers.
    [{ type: "disconnect-started" }, "card", "Couldn't open Stripe."],
  ] as const)("%j: busy %s, failure %j", (action, busy, error) => {
    const next = run({ ...loaded, inlineError: "Couldn't open Stripe." }, action);
    expect(next.busy).toBe(busy);
    expect(next.inlineError).toBe(error);
  });

  it("opens the custom currency with its text and keeps it open while typed", () => {
    const typed = run(
      loaded,
      { type: "custom-opened", text: "INR" },
      { type: "custom-closed" },
      { type: "custom-typed", text: "₹" },
    );
    expect(typed).toMatchObject({ customOpen: true, customText: "₹" });
  });

  it("leaves a form not yet loaded alone", () => {
    for (const action of [
      { type: "edited", changes: { bankName: "x" } },
      { type: "account-cancelled", account: "manual" },
    ] as const) {
      expect(run(initialPaymentScreenState, action).form).toBeNull();
    }
  });
});
