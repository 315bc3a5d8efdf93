// What the Payments page derives from the form, the saved form and the settings: which parts
// show, whether "Save" may run, and the setup steps with their status line.
import { isCardPaymentReady, isCollectionSupported, type PaymentSettings } from "../../lib";
import {
  CARD_REGION_CURRENCIES,
  CURRENCIES,
  isCustomCurrency,
  regionCurrency,
  type PayoutRegion,
} from "../../ui";
import {
  hasManualPaymentDetails,
  hasPayoutDetails,
  isFormChanged,
  needsPayoutDetails,
  paymentStatusSummary,
  usesPaymentInstructions,
  type PaymentSettingsForm,
  type SelectOption,
} from "./payment_settings_form";

type Settings = PaymentSettings | null | undefined;

/** The currencies a region may charge in: the card currencies for "ROW", else its own. */
export function regionCurrencyOptions(region: string): SelectOption[] {
  const codes =
    region === "ROW"
      ? CURRENCIES.filter((currency) => CARD_REGION_CURRENCIES.has(currency.code))
      : CURRENCIES.filter((currency) => currency.code === regionCurrency(region as PayoutRegion));
  return codes.map((currency) => ({
    value: currency.code,
    label: `${currency.code} · ${currency.name}`,
  }));
}

export interface PaymentView {
  canSave: boolean;
  customCurrency: boolean;
  showModePicker: boolean;
  instructionsMode: boolean;
  payoutSaved: boolean;
  manualSaved: boolean;
  cardReady: boolean;
}

export function paymentView(
  form: PaymentSettingsForm,
  saved: PaymentSettingsForm,
  settings: Settings,
): PaymentView {
  const instructionsMode = usesPaymentInstructions(form.region, form.automaticCollection);
  const customCurrency = form.region === "ROW" && isCustomCurrency(form.currencyCode);
  const detailsReady = form.automaticCollection
    ? !needsPayoutDetails(form) || hasPayoutDetails(form, settings)
    : hasManualPaymentDetails(form, settings);
  return {
    canSave: isFormChanged(form, saved) && detailsReady,
    customCurrency,
    showModePicker: isCollectionSupported(settings, form.region) && !customCurrency,
    instructionsMode,
    payoutSaved: needsPayoutDetails(form) && hasPayoutDetails(saved, settings),
    manualSaved:
      !saved.automaticCollection && !instructionsMode && hasManualPaymentDetails(saved, settings),
    cardReady: isCardPaymentReady(settings),
  };
}

export type StepGlyph = "card" | "shield" | "bank";

export interface SetupStep {
  label: string;
  done: boolean;
  glyph: StepGlyph;
}

export function paymentSetupSteps(
  form: PaymentSettingsForm,
  saved: PaymentSettingsForm,
  settings: Settings,
  view: PaymentView,
): SetupStep[] {
  const steps = (labels: [string, string, string], done: [boolean, boolean, boolean]) =>
    labels.map((label, i) => ({
      label,
      done: done[i],
      glyph: (["card", "shield", "bank"] as const)[i],
    }));
  if (form.automaticCollection && form.region === "ROW") {
    const done = view.cardReady;
    return steps(
      ["Client pays by card", "Stripe collects", "Lands in your bank"],
      [done, done, done],
    );
  }
  if (form.automaticCollection) {
    const available = settings?.automaticCollectAvailable === true;
    return steps(
      ["Client pays on your link", "We collect & confirm", "Paid out to your bank"],
      [available, available, view.payoutSaved],
    );
  }
  const done =
    !saved.automaticCollection &&
    (view.instructionsMode
      ? saved.paymentInstructions.trim() !== ""
      : hasManualPaymentDetails(saved, settings));
  return steps(
    ["Client sends money", "You confirm in Nobra", "It's in your account"],
    [done, done, done],
  );
}

export function paymentSetupHint(form: PaymentSettingsForm, settings: Settings): string {
  if (form.automaticCollection) {
    if (form.region === "ROW") return "Connect Stripe below to start taking cards.";
    if (settings?.automaticCollectAvailable !== true) {
      return "Automatic collection isn't available for your money type yet.";
    }
    return form.payoutMethod === "mobile_money"
      ? "Add your payout number below so we know where to send your money."
      : "Add your bank below so we know where to send your money.";
  }
  return usesPaymentInstructions(form.region, form.automaticCollection)
    ? "Tell clients how to pay you below."
    : "Add where clients should send money below.";
}

export interface SetupStatus {
  pill: string;
  live: boolean;
  title: string;
  subtitle: string;
}

export function paymentSetupStatus(
  steps: readonly SetupStep[],
  form: PaymentSettingsForm,
  settings: Settings,
): SetupStatus {
  const done = steps.filter((step) => step.done).length;
  if (done === steps.length) {
    const summary = paymentStatusSummary(form, settings);
    return { pill: "Live", live: true, title: summary.title, subtitle: summary.subtitle };
  }
  const hint = paymentSetupHint(form, settings);
  if (done > 0) {
    return {
      pill: `${done} of ${steps.length} set`,
      live: false,
      title: "Almost there",
      subtitle: hint,
    };
  }
  return { pill: "Setup needed", live: false, title: "Let's get you paid", subtitle: hint };
}

/** Digits of a typed code, at most six. */
export const otpDigits = (text: string) => text.replace(/\D/g, "").slice(0, 6);

export function otpDescription(emailHint: string | null): string {
  return emailHint
    ? `We emailed a 6-digit code to ${emailHint}. It expires in 10 minutes.`
    : "We emailed a 6-digit code to confirm this payout account change.";
}

/** Provider pages open only over https; anything else is refused. */
export function isSafeExternalUrl(url: unknown): url is string {
  if (typeof url !== "string") return false;
  try {
    return new URL(url).protocol === "https:";
  } catch {
    return false;
  }
}
