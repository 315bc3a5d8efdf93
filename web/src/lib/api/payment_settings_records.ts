// The studio's payment settings as the service sends them, in camelCase or snake_case, read
// into one camelCase record.

export type PayoutMethod = "bank" | "mobile_money";
export type MobileMoneyType = "paybill" | "till" | "phone";

export interface CodeName {
  code: string;
  name: string;
}

export interface PaystackSettlement {
  active: boolean;
  subaccountReady: boolean;
  collectDisclaimer: string | null;
  payoutDisclaimer: string | null;
}

export interface StripeConnectState {
  connected: boolean;
  chargesEnabled: boolean;
  payoutsEnabled: boolean;
  detailsSubmitted: boolean;
  status?: string;
}

/** Texts hold whatever the service sent (a region or method outside the known ones too). */
export interface PaymentSettings {
  configured: boolean;
  payoutRegion?: string;
  currencyCode?: string;
  regionLabel?: string;
  supportsStripeConnect: boolean;
  paymentInstructions?: string;
  manualPaymentAvailable: boolean;
  bankName?: string;
  bankAccountName?: string;
  bankAccountNumberMasked?: string;
  manualPaymentMethod?: string;
  mobileMoneyType?: string;
  mobileMoneyNumber?: string;
  mobileMoneyAccount?: string;
  payoutMethod?: string;
  payoutBankName?: string;
  payoutBankAccountName?: string;
  payoutBankAccountNumberMasked?: string;
  payoutBankCode?: string;
  payoutBankOptions?: CodeName[];
  payoutMobileMoneyNumber?: string;
  regionSupportsMobileMoneyPayout: boolean;
  useNobraCollectPayments: boolean;
  automaticCollectAvailable: boolean;
  paystackSettlement?: PaystackSettlement;
  stripeConnect?: StripeConnectState;
  stripeConnectCountry?: string | null;
  stripeConnectCountryOptions?: CodeName[];
}

type Raw = Record<string, unknown>;

function isObject(value: unknown): value is Raw {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}

/** The camelCase value, else (when null or missing) the snake_case one. */
function pick(raw: Raw, camel: string, snake?: string): unknown {
  const value = raw[camel];
  return (value === null || value === undefined) && snake !== undefined ? raw[snake] : value;
}

/** Text only; an empty text counts as absent. */
function text(value: unknown): string | undefined {
  return typeof value === "string" && value !== "" ? value : undefined;
}

/** True only for the boolean true. */
function flag(value: unknown): boolean {
  return value === true;
}

function codeNameList(value: unknown, keep: (entry: CodeName) => boolean): CodeName[] | undefined {
  if (!Array.isArray(value)) return undefined;
  return value
    .filter(isObject)
    .map((entry) => ({
      code: typeof entry.code === "string" ? entry.code : "",
      name: typeof entry.name === "string" ? entry.name : "",
    }))
    .filter(keep);
}

function paystackSettlement(value: unknown): PaystackSettlement | undefined {
  if (!isObject(value)) return undefined;
  return {
    active: flag(value.active),
    subaccountReady: flag(pick(value, "subaccountReady", "subaccount_ready")),
    collectDisclaimer: text(pick(value, "collectDisclaimer", "collect_disclaimer")) ?? null,
    payoutDisclaimer: text(pick(value, "payoutDisclaimer", "payout_disclaimer")) ?? null,
  };
}

function stripeConnect(value: unknown): StripeConnectState | undefined {
  if (!isObject(value)) return undefined;
  const status = text(value.status);
  return {
    connected: flag(value.connected),
    chargesEnabled: flag(pick(value, "chargesEnabled", "charges_enabled")),
    payoutsEnabled: flag(pick(value, "payoutsEnabled", "payouts_enabled")),
    detailsSubmitted: flag(pick(value, "detailsSubmitted", "details_submitted")),
    ...(status !== undefined ? { status } : {}),
  };
}

const TEXT_FIELDS = [
  ["payoutRegion", "payout_region"],
  ["currencyCode", "currency_code"],
  ["regionLabel", "region_label"],
  ["paymentInstructions", "payment_instructions"],
  ["bankName", "bank_name"],
  ["bankAccountName", "bank_account_name"],
  ["bankAccountNumberMasked", "bank_account_number_masked"],
  ["manualPaymentMethod", "manual_payment_method"],
  ["mobileMoneyType", "mobile_money_type"],
  ["mobileMoneyNumber", "mobile_money_number"],
  ["mobileMoneyAccount", "mobile_money_account"],
  ["payoutMethod", "payout_method"],
  ["payoutBankName", "payout_bank_name"],
  ["payoutBankAccountName", "payout_bank_account_name"],
  ["payoutBankAccountNumberMasked", "payout_bank_account_number_masked"],
  ["payoutBankCode", "payout_bank_code"],
  ["payoutMobileMoneyNumber", "payout_mobile_money_number"],
] as const;

/** The settings record in camelCase, or null when the value is not an object. */
export function normalizePaymentSettings(value: unknown): PaymentSettings | null {
  if (!isObject(value)) return null;
  const settings: PaymentSettings = {
    configured: flag(value.configured),
    supportsStripeConnect: flag(pick(value, "supportsStripeConnect", "supports_stripe_connect")),
    manualPaymentAvailable: flag(pick(value, "manualPaymentAvailable", "manual_payment_available")),
    regionSupportsMobileMoneyPayout: flag(
      pick(value, "regionSupportsMobileMoneyPayout", "region_supports_mobile_money_payout"),
    ),
    useNobraCollectPayments: flag(
      pick(value, "useNobraCollectPayments", "use_nobra_collect_payments"),
    ),
    automaticCollectAvailable: flag(
      pick(value, "automaticCollectAvailable", "automatic_collect_available"),
    ),
  };
  for (const [camel, snake] of TEXT_FIELDS) {
    const found = text(pick(value, camel, snake));
    if (found !== undefined) settings[camel] = found;
  }
  const bankOptions = codeNameList(
    pick(value, "payoutBankOptions", "payout_bank_options"),
    (entry) => entry.code !== "" && entry.name !== "",
  );
  if (bankOptions) settings.payoutBankOptions = bankOptions;
  const paystack = paystackSettlement(pick(value, "paystackSettlement", "paystack_settlement"));
  if (paystack) settings.paystackSettlement = paystack;
  const stripe = stripeConnect(pick(value, "stripeConnect", "stripe_connect"));
  if (stripe) settings.stripeConnect = stripe;
  settings.stripeConnectCountry =
    text(pick(value, "stripeConnectCountry", "stripe_connect_country")) ?? null;
  const countryOptions = codeNameList(
    pick(value, "stripeConnectCountryOptions", "stripe_connect_country_options"),
    (entry) => entry.code !== "",
  );
  if (countryOptions) settings.stripeConnectCountryOptions = countryOptions;
  return settings;
}

export function isPaymentSetupConfigured(settings: PaymentSettings | null | undefined): boolean {
  return settings?.configured === true;
}

export function isCardPaymentReady(settings: PaymentSettings | null | undefined): boolean {
  const stripe = settings?.stripeConnect;
  return stripe?.status === "ready" || stripe?.chargesEnabled === true;
}

/** Collection in "ROW" needs card payments; every other region collects on its own. */
export function isCollectionSupported(
  settings: PaymentSettings | null | undefined,
  region: string,
): boolean {
  return region === "ROW" ? settings?.supportsStripeConnect === true : true;
}
