import { normalizePaymentSettings, type PaymentSettings } from "../../lib";
import {
  CURRENT_PAYOUT_BANK_VALUE,
  hasBankDetails,
  hasMobileMoneyDetails,
  isFormChanged,
  needsPayoutDetails,
  paymentSettingsForm,
  paymentSettingsPatch,
  paymentStatusSummary,
  payoutBankChoices,
  selectedPayoutBankCode,
  type PaymentSettingsForm,
} from "./payment_settings_form";

const settingsOf = (raw: Record<string, unknown>): PaymentSettings =>
  normalizePaymentSettings(raw) as PaymentSettings;

const emptyForm = paymentSettingsForm(settingsOf({}));
const formWith = (changes: Partial<PaymentSettingsForm>): PaymentSettingsForm => ({
  ...emptyForm,
  ...changes,
});

describe("paymentSettingsForm", () => {
  it("builds the form from snake_case settings in region KE as ROW with collection on", () => {
    const settings = settingsOf({ payout_region: "KE", use_nobra_collect_payments: true });
    expect(settings.payoutRegion).toBe("KE");
    expect(settings.useNobraCollectPayments).toBe(true);
    const form = paymentSettingsForm(settings);
    expect(form.region).toBe("ROW");
    expect(form.automaticCollection).toBe(true);
  });

  it.each([
    [undefined, "NG"],
    ["", "NG"],
    ["NG", "NG"],
    ["ROW", "ROW"],
    ["GH", "ROW"],
    ["ZA", "ROW"],
    ["US", "NG"],
    ["row", "NG"],
  ])("payout region %j gives the form region %s", (payoutRegion, region) => {
    expect(paymentSettingsForm(settingsOf({ payoutRegion })).region).toBe(region);
  });

  it.each([
    [{ manualPaymentMethod: "mobile_money" }, "mobile_money"],
    [{ manualPaymentMethod: "card", mobileMoneyNumber: "0712" }, "mobile_money"],
    [{ mobileMoneyNumber: "   " }, "bank"],
    [{ manualPaymentMethod: "bank", mobileMoneyNumber: "0712" }, "bank"],
  ])("manual method of %j is %s", (raw, method) => {
    expect(paymentSettingsForm(settingsOf(raw)).manualPaymentMethod).toBe(method);
  });

  it.each([
    [{ payoutMethod: "bank", payoutMobileMoneyNumber: "0712" }, "bank"],
    [{ payoutMobileMoneyNumber: "0712" }, "mobile_money"],
    [{}, "bank"],
  ])("payout method of %j is %s", (raw, method) => {
    expect(paymentSettingsForm(settingsOf(raw)).payoutMethod).toBe(method);
  });

  it("defaults and upper-cases, never carries the account numbers, and keeps one field order", () => {
    const form = paymentSettingsForm(
      settingsOf({
        currency_code: "usd",
        stripe_connect_country: "gb",
        mobile_money_type: "wallet",
        bank_account_number_masked: "****1234",
      }),
    );
    expect(form).toMatchObject({
      currencyCode: "USD",
      stripeConnectCountry: "GB",
      mobileMoneyType: "phone",
      bankAccountNumber: "",
      payoutBankAccountNumber: "",
    });
    expect(Object.keys(emptyForm)).toEqual([
      "region",
      "currencyCode",
      "stripeConnectCountry",
      "automaticCollection",
      "manualPaymentMethod",
      "mobileMoneyType",
      "mobileMoneyNumber",
      "mobileMoneyAccount",
      "bankName",
      "bankAccountName",
      "paymentInstructions",
      "bankAccountNumber",
      "payoutMethod",
      "payoutBankName",
      "payoutBankAccountName",
      "payoutBankCode",
      "payoutMobileMoneyNumber",
      "payoutBankAccountNumber",
    ]);
    expect(emptyForm.currencyCode).toBe("NGN");
  });

  it("tells a changed form from a rebuilt one", () => {
    const settings = settingsOf({ bankName: "GTBank" });
    expect(isFormChanged(paymentSettingsForm(settings), paymentSettingsForm(settings))).toBe(false);
    expect(
      isFormChanged(paymentSettingsForm(settings), {
        ...paymentSettingsForm(settings),
        bankName: "Zenith",
      }),
    ).toBe(true);
  });
});

describe("details predicates", () => {
  it.each([
    ["GTBank", "Ana", "0123", undefined, true],
    ["GTBank", "Ana", "no digits", "****1234", true],
    ["GTBank", "Ana", "no digits", undefined, false],
    ["  ", "Ana", "0123", undefined, false],
    ["GTBank", "", "0123", "****1234", false],
  ])("bank %j / %j / %j / masked %j: %s", (bank, name, number, masked, expected) => {
    expect(hasBankDetails(bank, name, number, masked)).toBe(expected);
  });

  it.each([
    ["0712", "phone", "", true],
    ["0712", "paybill", "", false],
    ["0712", "paybill", "ACC", true],
    [" ", "till", "", false],
  ])("mobile money %j %s %j: %s", (number, type, account, expected) => {
    expect(hasMobileMoneyDetails(number, type, account)).toBe(expected);
  });

  it.each([
    [{ automaticCollection: true, region: "NG" as const }, true],
    [{ automaticCollection: true, region: "ROW" as const }, false],
    [{ automaticCollection: false, region: "NG" as const }, false],
  ])("%j needs payout details: %s", (changes, expected) => {
    expect(needsPayoutDetails(formWith(changes))).toBe(expected);
  });
});

describe("paymentStatusSummary", () => {
  const bankReady = { bankName: "GTBank", bankAccountName: "Ana", bankAccountNumber: "0123" };

  it.each<[string, Partial<PaymentSettingsForm>, Record<string, unknown>, string, string, string]>([
    [
      "cards in ROW",
      { automaticCollection: true, region: "ROW" },
      {},
      "Cards on",
      "Clients pay by card. It confirms on its own.",
      "green",
    ],
    [
      "automatic in NG when available",
      { automaticCollection: true, region: "NG" },
      { automaticCollectAvailable: true },
      "Automatic on",
      "Clients pay on your link. It confirms on its own.",
      "green",
    ],
    [
      "manual bank details",
      { automaticCollection: false, manualPaymentMethod: "bank", ...bankReady },
      {},
      "Manual on",
      "Clients pay you. You tap confirm when the money arrives.",
      "green",
    ],
    [
      "manual bank with only the stored masked number",
      { manualPaymentMethod: "bank", bankName: "GTBank", bankAccountName: "Ana" },
      { bankAccountNumberMasked: "****1234" },
      "Manual on",
      "Clients pay you. You tap confirm when the money arrives.",
      "green",
    ],
    [
      "instructions in ROW",
      { region: "ROW", paymentInstructions: "Wire to IBAN …" },
      {},
      "Manual on",
      "Clients pay you. You tap confirm when the money arrives.",
      "green",
    ],
    [
      "card ready with details submitted",
      { manualPaymentMethod: "bank" },
      { stripeConnect: { chargesEnabled: true, detailsSubmitted: true } },
      "Almost ready",
      "Finish Stripe setup to take cards.",
      "yellow",
    ],
    [
      "payout by mobile money missing",
      { automaticCollection: true, region: "NG", payoutMethod: "mobile_money" },
      {},
      "Set up payments",
      "Add your M-Pesa number so we know where to send your money.",
      "gray",
    ],
    [
      "payout bank missing",
      { automaticCollection: true, region: "NG", payoutMethod: "bank" },
      {},
      "Set up payments",
      "Add your bank so we know where to send your money.",
      "gray",
    ],
    [
      "instructions missing in ROW",
      { region: "ROW", paymentInstructions: "  " },
      {},
      "Set up payments",
      "Add how clients should pay you.",
      "gray",
    ],
    ["nothing in NG", {}, {}, "Set up payments", "Add where clients should send money.", "gray"],
    [
      "automatic in NG with payout details but not available",
      {
        automaticCollection: true,
        region: "NG",
        payoutMethod: "mobile_money",
        payoutMobileMoneyNumber: "0803",
      },
      {},
      "Set up payments",
      "Add where clients should send money.",
      "gray",
    ],
  ])("%s", (_name, changes, raw, title, subtitle, tint) => {
    expect(paymentStatusSummary(formWith(changes), settingsOf(raw))).toEqual({
      title,
      subtitle,
      tint,
    });
  });
});

describe("payout bank choices", () => {
  const settings = settingsOf({
    payoutBankOptions: [
      { code: "058", name: "GTBank" },
      { code: "057", name: "Zenith" },
    ],
  });

  it("puts a saved bank that matches nothing first, and never sends its marker as a code", () => {
    const form = formWith({
      automaticCollection: true,
      region: "NG",
      payoutMethod: "bank",
      payoutBankName: "Old Mutual",
      payoutBankAccountName: "Ana",
      payoutBankCode: "",
    });
    const options = payoutBankChoices(form, settings);
    expect(options[0]).toEqual({ value: CURRENT_PAYOUT_BANK_VALUE, label: "Old Mutual" });
    expect(options).toHaveLength(3);
    const selected = selectedPayoutBankCode(form, options);
    expect(selected).toBe(CURRENT_PAYOUT_BANK_VALUE);
    const patch = paymentSettingsPatch({ ...form, payoutBankCode: selected }, emptyForm);
    expect(patch).not.toHaveProperty("payoutBankCode");
    expect(patch).toMatchObject({ payoutMethod: "bank", payoutBankName: "Old Mutual" });
  });

  it.each([
    ["by code", { payoutBankName: "GT Bank Plc", payoutBankCode: "058" }, "058"],
    ["by name", { payoutBankName: "Zenith", payoutBankCode: "" }, "057"],
    ["nothing saved", { payoutBankName: " ", payoutBankCode: "" }, ""],
  ])("matches a saved bank %s without the extra option", (_name, changes, selected) => {
    const form = formWith(changes);
    const options = payoutBankChoices(form, settings);
    expect(options.map((option) => option.value)).toEqual(["058", "057"]);
    expect(selectedPayoutBankCode(form, options)).toBe(selected);
  });
});

describe("paymentSettingsPatch", () => {
  it("sends nothing for collection on in ROW beyond changed currency and country", () => {
    const baseline = formWith({ region: "ROW", automaticCollection: true, currencyCode: "USD" });
    const form = {
      ...baseline,
      currencyCode: "GBP",
      stripeConnectCountry: "",
      bankName: "Changed but not sent",
    };
    expect(paymentSettingsPatch(form, { ...baseline, stripeConnectCountry: "GB" })).toEqual({
      currencyCode: "GBP",
      stripeConnectCountry: null,
    });
  });

  it("always sends the manual bank fields in NG, even unchanged, and only a typed number", () => {
    const form = formWith({
      manualPaymentMethod: "bank",
      bankName: " GTBank ",
      bankAccountName: "Ana ",
    });
    expect(paymentSettingsPatch(form, form)).toEqual({
      manualPaymentMethod: "bank",
      bankName: "GTBank",
      bankAccountName: "Ana",
    });
    expect(paymentSettingsPatch({ ...form, bankAccountNumber: "012-345 678" }, form)).toMatchObject(
      { bankAccountNumber: "012345678" },
    );
  });

  it.each([
    ["paybill", { mobileMoneyAccount: "ACC-1" }],
    ["till", {}],
    ["phone", {}],
  ] as const)("sends mobile money of type %s", (type, extra) => {
    const form = formWith({
      manualPaymentMethod: "mobile_money",
      mobileMoneyType: type,
      mobileMoneyNumber: " 0712 ",
      mobileMoneyAccount: " ACC-1 ",
    });
    expect(paymentSettingsPatch(form, form)).toEqual({
      manualPaymentMethod: "mobile_money",
      mobileMoneyType: type,
      mobileMoneyNumber: "0712",
      ...extra,
    });
  });

  it("sends instructions in ROW only when they changed, and then stops", () => {
    const baseline = formWith({ region: "ROW", paymentInstructions: "Wire" });
    expect(paymentSettingsPatch(baseline, baseline)).toEqual({});
    expect(paymentSettingsPatch({ ...baseline, paymentInstructions: "Wire " }, baseline)).toEqual({
      paymentInstructions: "Wire",
    });
  });

  it("sends payout mobile money alone when collection runs in NG", () => {
    const form = formWith({
      automaticCollection: true,
      payoutMethod: "mobile_money",
      payoutMobileMoneyNumber: " 0803 ",
      payoutBankCode: "058",
    });
    expect(paymentSettingsPatch(form, form)).toEqual({
      payoutMethod: "mobile_money",
      payoutMobileMoneyNumber: "0803",
    });
  });

  it("sends the payout bank with its code and digits", () => {
    const form = formWith({
      automaticCollection: true,
      payoutMethod: "bank",
      payoutBankName: "GTBank",
      payoutBankAccountName: "Ana",
      payoutBankAccountNumber: "0123 456",
      payoutBankCode: " 058 ",
    });
    expect(paymentSettingsPatch(form, form)).toEqual({
      payoutMethod: "bank",
      payoutBankName: "GTBank",
      payoutBankAccountName: "Ana",
      payoutBankAccountNumber: "0123456",
      payoutBankCode: "058",
    });
  });
});
