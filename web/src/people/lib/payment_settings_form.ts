// The editable payment-settings form: built from the settings, judged by small predicates,
// summed up in one status line, and turned back into the body of a save.
import type { PayoutRegion } from "../../ui";
import {
  isCardPaymentReady,
  type MobileMoneyType,
  type PaymentSettings,
  type PayoutMethod,
} from "../../lib";

export interface PaymentSettingsForm {
  region: PayoutRegion;
  currencyCode: string;
  stripeConnectCountry: string;
  automaticCollection: boolean;
  manualPaymentMethod: PayoutMethod;
  mobileMoneyType: MobileMoneyType;
  mobileMoneyNumber: string;
  mobileMoneyAccount: string;
  bankName: string;
  bankAccountName: string;
  paymentInstructions: string;
  bankAccountNumber: string;
  payoutMethod: PayoutMethod;
  payoutBankName: string;
  payoutBankAccountName: string;
  payoutBankCode: string;
  payoutMobileMoneyNumber: string;
  payoutBankAccountNumber: string;
}

export interface SelectOption {
  value: string;
  label: string;
}

export type StatusTint = "green" | "yellow" | "gray";

export interface PaymentStatusSummary {
  title: string;
  subtitle: string;
  tint: StatusTint;
}

/** Select value of a payout bank saved earlier that none of the offered banks matches. */
export const CURRENT_PAYOUT_BANK_VALUE = "__current__";

type Settings = PaymentSettings | null | undefined;

const isBlank = (value: string | null | undefined) => (value ?? "").trim() === "";
const digitsOf = (value: string) => value.replace(/\D/g, "");

/** The form's two regions: "KE", "GH" and "ZA" are paid out as "ROW"; anything else as "NG". */
export function payoutRegionOf(settings: Settings): "NG" | "ROW" {
  const region = settings?.payoutRegion ?? "NG";
  if (region === "ROW" || region === "KE" || region === "GH" || region === "ZA") return "ROW";
  return "NG";
}

/** Without automatic collection, "ROW" clients follow free-text payment instructions. */
export function usesPaymentInstructions(region: string, automaticCollection: boolean): boolean {
  return region === "ROW" && !automaticCollection;
}

function methodOf(method: string | undefined, mobileNumber: string | undefined): PayoutMethod {
  if (method === "bank" || method === "mobile_money") return method;
  return isBlank(mobileNumber) ? "bank" : "mobile_money";
}

export function defaultManualMethod(settings: Settings): PayoutMethod {
  return methodOf(settings?.manualPaymentMethod, settings?.mobileMoneyNumber);
}

export function payoutMethodOf(settings: Settings): PayoutMethod {
  return methodOf(settings?.payoutMethod, settings?.payoutMobileMoneyNumber);
}

export function mobileMoneyTypeOf(settings: Settings): MobileMoneyType {
  const type = settings?.mobileMoneyType;
  return type === "paybill" || type === "till" || type === "phone" ? type : "phone";
}

/** A new form; the field order is fixed because forms are compared by their JSON text. */
export function paymentSettingsForm(settings: Settings): PaymentSettingsForm {
  return {
    region: payoutRegionOf(settings),
    currencyCode: (settings?.currencyCode ?? "NGN").toUpperCase(),
    stripeConnectCountry: (settings?.stripeConnectCountry ?? "").toUpperCase(),
    automaticCollection: settings?.useNobraCollectPayments === true,
    manualPaymentMethod: defaultManualMethod(settings),
    mobileMoneyType: mobileMoneyTypeOf(settings),
    mobileMoneyNumber: settings?.mobileMoneyNumber ?? "",
    mobileMoneyAccount: settings?.mobileMoneyAccount ?? "",
    bankName: settings?.bankName ?? "",
    bankAccountName: settings?.bankAccountName ?? "",
    paymentInstructions: settings?.paymentInstructions ?? "",
    bankAccountNumber: "",
    payoutMethod: payoutMethodOf(settings),
    payoutBankName: settings?.payoutBankName ?? "",
    payoutBankAccountName: settings?.payoutBankAccountName ?? "",
    payoutBankCode: settings?.payoutBankCode ?? "",
    payoutMobileMoneyNumber: settings?.payoutMobileMoneyNumber ?? "",
    payoutBankAccountNumber: "",
  };
}

export function isFormChanged(a: PaymentSettingsForm, b: PaymentSettingsForm): boolean {
  return JSON.stringify(a) !== JSON.stringify(b);
}

/** The offered banks, with a bank saved earlier kept visible in front when none matches it. */
export function payoutBankChoices(form: PaymentSettingsForm, settings: Settings): SelectOption[] {
  const options = (settings?.payoutBankOptions ?? []).map((bank) => ({
    value: bank.code,
    label: bank.name,
  }));
  const known =
    options.some((option) => option.value === form.payoutBankCode) ||
    options.some((option) => option.label === form.payoutBankName);
  if (isBlank(form.payoutBankName) || known) return options;
  return [{ value: CURRENT_PAYOUT_BANK_VALUE, label: form.payoutBankName }, ...options];
}

export function selectedPayoutBankCode(
  form: PaymentSettingsForm,
  options: readonly SelectOption[],
): string {
  if (options.some((option) => option.value === form.payoutBankCode)) return form.payoutBankCode;
  return options.find((option) => option.label === form.payoutBankName)?.value ?? "";
}

/** Payouts go to the studio's own account when the service collects outside "ROW". */
export function needsPayoutDetails(form: PaymentSettingsForm): boolean {
  return form.automaticCollection && form.region !== "ROW";
}

export function hasBankDetails(
  bankName: string,
  accountName: string,
  accountNumber: string,
  maskedNumber: string | null | undefined,
): boolean {
  if (isBlank(bankName) || isBlank(accountName)) return false;
  return /\d/.test(accountNumber) || !isBlank(maskedNumber);
}

export function hasMobileMoneyDetails(number: string, type: string, account: string): boolean {
  if (isBlank(number)) return false;
  return type !== "paybill" || !isBlank(account);
}

export function hasManualPaymentDetails(form: PaymentSettingsForm, settings: Settings): boolean {
  if (usesPaymentInstructions(form.region, form.automaticCollection)) {
    return !isBlank(form.paymentInstructions);
  }
  if (form.manualPaymentMethod === "bank") {
    return hasBankDetails(
      form.bankName,
      form.bankAccountName,
      form.bankAccountNumber,
      settings?.bankAccountNumberMasked,
    );
  }
  return hasMobileMoneyDetails(
    form.mobileMoneyNumber,
    form.mobileMoneyType,
    form.mobileMoneyAccount,
  );
}

export function hasPayoutDetails(form: PaymentSettingsForm, settings: Settings): boolean {
  if (form.payoutMethod === "bank") {
    return hasBankDetails(
      form.payoutBankName,
      form.payoutBankAccountName,
      form.payoutBankAccountNumber,
      settings?.payoutBankAccountNumberMasked,
    );
  }
  return !isBlank(form.payoutMobileMoneyNumber);
}

const SET_UP = "Set up payments";

/** One line on how the studio gets paid now, first matching rule wins. */
export function paymentStatusSummary(
  form: PaymentSettingsForm,
  settings: Settings,
): PaymentStatusSummary {
  if (form.automaticCollection && (form.region === "ROW" || settings?.automaticCollectAvailable)) {
    return form.region === "ROW"
      ? {
          title: "Cards on",
          subtitle: "Clients pay by card. It confirms on its own.",
          tint: "green",
        }
      : {
          title: "Automatic on",
          subtitle: "Clients pay on your link. It confirms on its own.",
          tint: "green",
        };
  }
  if (!form.automaticCollection && hasManualPaymentDetails(form, settings)) {
    return {
      title: "Manual on",
      subtitle: "Clients pay you. You tap confirm when the money arrives.",
      tint: "green",
    };
  }
  if (isCardPaymentReady(settings) && settings?.stripeConnect?.detailsSubmitted === true) {
    return {
      title: "Almost ready",
      subtitle: "Finish Stripe setup to take cards.",
      tint: "yellow",
    };
  }
  if (needsPayoutDetails(form) && !hasPayoutDetails(form, settings)) {
    return {
      title: SET_UP,
      subtitle:
        form.payoutMethod === "mobile_money"
          ? "Add your M-Pesa number so we know where to send your money."
          : "Add your bank so we know where to send your money.",
      tint: "gray",
    };
  }
  return {
    title: SET_UP,
    subtitle: usesPaymentInstructions(form.region, form.automaticCollection)
      ? "Add how clients should pay you."
      : "Add where clients should send money.",
    tint: "gray",
  };
}

/**
 * The body of a save (PATCH /money/payment-settings). The region and the automatic-collection
 * flag are never part of it: the screen sends those on their own as soon as they change.
 */
export function paymentSettingsPatch(
  form: PaymentSettingsForm,
  baseline: PaymentSettingsForm,
): Record<string, unknown> {
  const patch: Record<string, unknown> = {};
  if (form.currencyCode !== baseline.currencyCode) patch.currencyCode = form.currencyCode;
  if (form.stripeConnectCountry !== baseline.stripeConnectCountry) {
    patch.stripeConnectCountry =
      form.stripeConnectCountry === "" ? null : form.stripeConnectCountry;
  }
  if (usesPaymentInstructions(form.region, form.automaticCollection)) {
    if (form.paymentInstructions !== baseline.paymentInstructions) {
      patch.paymentInstructions = form.paymentInstructions.trim();
    }
    return patch;
  }
  if (!form.automaticCollection) {
    patch.manualPaymentMethod = form.manualPaymentMethod;
    if (form.manualPaymentMethod === "mobile_money") {
      patch.mobileMoneyType = form.mobileMoneyType;
      patch.mobileMoneyNumber = form.mobileMoneyNumber.trim();
      if (form.mobileMoneyType === "paybill") {
        patch.mobileMoneyAccount = form.mobileMoneyAccount.trim();
      }
    } else {
      patch.bankName = form.bankName.trim();
      patch.bankAccountName = form.bankAccountName.trim();
      // An empty number field keeps the stored number.
      const digits = digitsOf(form.bankAccountNumber);
      if (digits !== "") patch.bankAccountNumber = digits;
    }
  }
  if (needsPayoutDetails(form)) {
    patch.payoutMethod = form.payoutMethod;
    if (form.payoutMethod === "bank") {
      patch.payoutBankName = form.payoutBankName.trim();
      patch.payoutBankAccountName = form.payoutBankAccountName.trim();
      const digits = digitsOf(form.payoutBankAccountNumber);
      if (digits !== "") patch.payoutBankAccountNumber = digits;
      const code = form.payoutBankCode.trim();
      if (code !== "" && code !== CURRENT_PAYOUT_BANK_VALUE) patch.payoutBankCode = code;
    } else {
      patch.payoutMobileMoneyNumber = form.payoutMobileMoneyNumber.trim();
    }
  }
  return patch;
}
