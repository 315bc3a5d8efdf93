import {
  isCardPaymentReady,
  isCollectionSupported,
  isPaymentSetupConfigured,
  normalizePaymentSettings,
} from "./payment_settings_records";

const camel = {
  configured: true,
  payoutRegion: "KE",
  currencyCode: "kes",
  regionLabel: "Kenya",
  supportsStripeConnect: false,
  paymentInstructions: "Pay on arrival",
  manualPaymentAvailable: true,
  bankName: "Equity",
  bankAccountName: "North Light",
  bankAccountNumberMasked: "****1234",
  manualPaymentMethod: "bank",
  mobileMoneyType: "paybill",
  mobileMoneyNumber: "400200",
  mobileMoneyAccount: "NL-01",
  payoutMethod: "mobile_money",
  payoutBankName: "KCB",
  payoutBankAccountName: "Ana Reyes",
  payoutBankAccountNumberMasked: "****9876",
  payoutBankCode: "01",
  payoutBankOptions: [{ code: "01", name: "KCB" }],
  payoutMobileMoneyNumber: "0712345678",
  regionSupportsMobileMoneyPayout: true,
  useNobraCollectPayments: true,
  automaticCollectAvailable: true,
  paystackSettlement: {
    active: true,
    subaccountReady: true,
    collectDisclaimer: "Fees apply",
    payoutDisclaimer: "",
  },
  stripeConnect: {
    connected: true,
    chargesEnabled: true,
    payoutsEnabled: false,
    detailsSubmitted: true,
    status: "ready",
  },
  stripeConnectCountry: "KE",
  stripeConnectCountryOptions: [{ code: "KE", name: "Kenya" }],
};

/** The same record in the service's snake_case spelling. */
function snakeCase(value: unknown): unknown {
  if (Array.isArray(value)) return value.map(snakeCase);
  if (typeof value !== "object" || value === null) return value;
  return Object.fromEntries(
    Object.entries(value).map(([key, inner]) => [
      key === "configured" ? key : key.replace(/[A-Z]/g, (c) => `_${c.toLowerCase()}`),
      snakeCase(inner),
    ]),
  );
}

describe("normalizePaymentSettings", () => {
  const expected = {
    ...camel,
    paystackSettlement: { ...camel.paystackSettlement, payoutDisclaimer: null },
  };

  it.each([
    ["camelCase", camel],
    ["snake_case", snakeCase(camel)],
  ])("reads the %s spelling into one camelCase record", (_name, raw) => {
    expect(normalizePaymentSettings(raw)).toEqual(expected);
  });

  it("prefers the camelCase key and falls back when it is null", () => {
    const settings = normalizePaymentSettings({
      currencyCode: "USD",
      currency_code: "EUR",
      payoutRegion: null,
      payout_region: "GH",
      useNobraCollectPayments: null,
      use_nobra_collect_payments: true,
    });
    expect(settings).toMatchObject({
      currencyCode: "USD",
      payoutRegion: "GH",
      useNobraCollectPayments: true,
    });
  });

  it("keeps text only, drops empty text, and counts only the boolean true as a flag", () => {
    const settings = normalizePaymentSettings({
      configured: "true",
      configured_snake: true,
      bankName: "",
      bank_name: "Ignored: the camelCase key is present",
      currencyCode: 566,
      supports_stripe_connect: 1,
      stripeConnectCountry: "",
    });
    expect(settings).toEqual({
      configured: false,
      supportsStripeConnect: false,
      manualPaymentAvailable: false,
      regionSupportsMobileMoneyPayout: false,
      useNobraCollectPayments: false,
      automaticCollectAvailable: false,
      stripeConnectCountry: null,
    });
  });

  it("reads configured from its camelCase key only", () => {
    expect(normalizePaymentSettings({ configured: null })?.configured).toBe(false);
  });

  it("drops malformed option entries, each list by its own rule", () => {
    const settings = normalizePaymentSettings({
      payout_bank_options: [
        { code: "01", name: "KCB" },
        { code: "02", name: "" },
        { code: 3, name: "Numeric code" },
        "not an entry",
        null,
        [{ code: "04", name: "In a list" }],
      ],
      stripe_connect_country_options: [
        { code: "GB", name: "" },
        { code: "", name: "No code" },
        { code: "US", name: 7 },
      ],
    });
    expect(settings?.payoutBankOptions).toEqual([{ code: "01", name: "KCB" }]);
    expect(settings?.stripeConnectCountryOptions).toEqual([
      { code: "GB", name: "" },
      { code: "US", name: "" },
    ]);
  });

  it.each([
    ["a text", "banks"],
    ["an object", { code: "01" }],
  ])("leaves option lists out when they are %s", (_name, value) => {
    const settings = normalizePaymentSettings({ payoutBankOptions: value });
    expect(settings).not.toHaveProperty("payoutBankOptions");
  });

  it("leaves nested records out unless they are objects", () => {
    const settings = normalizePaymentSettings({
      paystackSettlement: [true],
      stripe_connect: "connected",
    });
    expect(settings).not.toHaveProperty("paystackSettlement");
    expect(settings).not.toHaveProperty("stripeConnect");
  });

  it.each([null, undefined, "settings", 42, [camel]])("gives null for %j", (value) => {
    expect(normalizePaymentSettings(value)).toBeNull();
  });
});

describe("settings predicates", () => {
  it.each([
    [{ status: "ready" }, true],
    [{ chargesEnabled: true }, true],
    [{ status: "pending", chargesEnabled: false }, false],
    [undefined, false],
  ])("stripe %j is card-ready: %s", (stripeConnect, expected) => {
    expect(isCardPaymentReady(normalizePaymentSettings({ stripeConnect }))).toBe(expected);
  });

  it.each([
    ["ROW", true, true],
    ["ROW", false, false],
    ["NG", false, true],
    ["KE", false, true],
  ])("collection in %s with card support %s: %s", (region, supports, expected) => {
    const settings = normalizePaymentSettings({ supportsStripeConnect: supports });
    expect(isCollectionSupported(settings, region)).toBe(expected);
  });

  it("is configured only for the boolean true", () => {
    expect(isPaymentSetupConfigured(normalizePaymentSettings({ configured: true }))).toBe(true);
    expect(isPaymentSetupConfigured(normalizePaymentSettings({ configured: "true" }))).toBe(false);
    expect(isPaymentSetupConfigured(null)).toBe(false);
  });
});
