// What the Payments page holds between renders, and every change to it as one pure step: the
// answer the service gave, the form being edited, which quick change or save is running, the
// accounts opened again for changes, the custom currency being typed and the e-mailed code.
import type { PaymentSettings } from "../../../lib";
import type { PaymentSettingsForm } from "../../lib/payment_settings_form";

/** The one thing running that greys the page out, if any. */
export type PaymentBusy = "save" | "region" | "currency" | "country" | "mode" | "card" | null;
export type QuickChangeKind = Exclude<PaymentBusy, "save" | "card" | null>;

/** A save the service holds until the e-mailed code is typed. */
export interface PendingCode {
  patch: Record<string, unknown>;
  hint: string | null;
}

export interface PaymentScreenState {
  settings: PaymentSettings | null;
  form: PaymentSettingsForm | null;
  /** The form as the service last stored it. */
  saved: PaymentSettingsForm | null;
  loading: boolean;
  loadError: string | null;
  busy: PaymentBusy;
  editingManual: boolean;
  editingPayout: boolean;
  customOpen: boolean;
  customText: string;
  inlineError: string | null;
  otp: PendingCode | null;
  code: string;
  codeError: string | null;
  codeBusy: boolean;
  confirmingDisconnect: boolean;
}

export const initialPaymentScreenState: PaymentScreenState = {
  settings: null,
  form: null,
  saved: null,
  loading: true,
  loadError: null,
  busy: null,
  editingManual: false,
  editingPayout: false,
  customOpen: false,
  customText: "",
  inlineError: null,
  otp: null,
  code: "",
  codeError: null,
  codeBusy: false,
  confirmingDisconnect: false,
};

/** The account fields each "Cancel" of a re-opened account puts back. */
export const MANUAL_ACCOUNT_FIELDS = [
  "manualPaymentMethod",
  "bankName",
  "bankAccountNumber",
  "bankAccountName",
  "mobileMoneyType",
  "mobileMoneyNumber",
  "mobileMoneyAccount",
] as const satisfies readonly (keyof PaymentSettingsForm)[];

export const PAYOUT_ACCOUNT_FIELDS = [
  "payoutMethod",
  "payoutBankName",
  "payoutBankAccountName",
  "payoutBankCode",
  "payoutBankAccountNumber",
  "payoutMobileMoneyNumber",
] as const satisfies readonly (keyof PaymentSettingsForm)[];

export type AccountKind = "manual" | "payout";

export type PaymentScreenAction =
  | { type: "load-started" }
  | { type: "load-failed"; message: string }
  | { type: "load-ended" }
  /** The service's settings, as loaded or as answered to a change. */
  | { type: "applied"; settings: PaymentSettings; form: PaymentSettingsForm }
  | { type: "edited"; changes: Partial<PaymentSettingsForm> }
  | { type: "quick-started"; kind: QuickChangeKind; changes: Partial<PaymentSettingsForm> }
  /** A refused quick change: the form as it was before, and why. */
  | { type: "quick-refused"; before: PaymentSettingsForm; message: string }
  /** A save or a provider page starting: the last failure's text goes. */
  | { type: "busy-started"; busy: "save" | "card" }
  /** Disconnecting keeps the last failure's text until it answers. */
  | { type: "disconnect-started" }
  | { type: "busy-ended" }
  | { type: "failed"; message: string }
  | { type: "code-required"; pending: PendingCode }
  | { type: "saved-with-code" }
  | { type: "code-typed"; code: string }
  | { type: "code-started" }
  | { type: "code-failed"; message: string }
  | { type: "code-resent"; hint: string | null | undefined }
  | { type: "code-ended" }
  | { type: "code-closed" }
  | { type: "account-opened"; account: AccountKind }
  | { type: "account-cancelled"; account: AccountKind }
  | { type: "custom-opened"; text: string }
  | { type: "custom-typed"; text: string }
  | { type: "custom-closed" }
  | { type: "disconnect-asked" }
  | { type: "disconnect-closed" };

function withForm(
  state: PaymentScreenState,
  changes: Partial<PaymentSettingsForm>,
): PaymentScreenState {
  return state.form ? { ...state, form: { ...state.form, ...changes } } : state;
}

function restored(
  form: PaymentSettingsForm,
  saved: PaymentSettingsForm,
  fields: readonly (keyof PaymentSettingsForm)[],
): PaymentSettingsForm {
  const next = { ...form } as Record<keyof PaymentSettingsForm, unknown>;
  for (const field of fields) next[field] = saved[field];
  return next as PaymentSettingsForm;
}

export function paymentScreenReducer(
  state: PaymentScreenState,
  action: PaymentScreenAction,
): PaymentScreenState {
  switch (action.type) {
    case "load-started":
      return { ...state, loading: true, loadError: null, inlineError: null };
    case "load-failed":
      return { ...state, loadError: action.message };
    case "load-ended":
      return { ...state, loading: false };
    case "applied":
      // What the service stored is the new starting point: re-opened accounts close.
      return {
        ...state,
        settings: action.settings,
        form: action.form,
        saved: action.form,
        editingManual: false,
        editingPayout: false,
      };
    case "edited":
      return withForm(state, action.changes);
    case "quick-started":
      return { ...withForm(state, action.changes), inlineError: null, busy: action.kind };
    case "quick-refused":
      return { ...state, form: action.before, inlineError: action.message };
    case "busy-started":
      return { ...state, busy: action.busy, inlineError: null };
    case "disconnect-started":
      return { ...state, busy: "card" };
    case "busy-ended":
      return { ...state, busy: null };
    case "failed":
      return { ...state, inlineError: action.message };
    case "code-required":
      return { ...state, otp: action.pending, code: "", codeError: null };
    case "saved-with-code":
      return { ...state, otp: null, code: "", codeError: null };
    case "code-typed":
      return { ...state, code: action.code };
    case "code-started":
      return { ...state, codeBusy: true };
    case "code-failed":
      return { ...state, codeError: action.message };
    case "code-resent":
      return state.otp
        ? { ...state, otp: { ...state.otp, hint: action.hint ?? state.otp.hint } }
        : state;
    case "code-ended":
      return { ...state, codeBusy: false };
    case "code-closed":
      // A code on its way keeps the dialog open.
      return state.codeBusy ? state : { ...state, otp: null };
    case "account-opened":
      return action.account === "manual"
        ? { ...state, editingManual: true }
        : { ...state, editingPayout: true };
    case "account-cancelled": {
      if (!state.form || !state.saved) return state;
      const manual = action.account === "manual";
      const fields = manual ? MANUAL_ACCOUNT_FIELDS : PAYOUT_ACCOUNT_FIELDS;
      return {
        ...state,
        form: restored(state.form, state.saved, fields),
        ...(manual ? { editingManual: false } : { editingPayout: false }),
      };
    }
    case "custom-opened":
      return { ...state, customOpen: true, customText: action.text };
    case "custom-typed":
      return { ...state, customOpen: true, customText: action.text };
    case "custom-closed":
      return { ...state, customOpen: false };
    case "disconnect-asked":
      return { ...state, confirmingDisconnect: true };
    case "disconnect-closed":
      return { ...state, confirmingDisconnect: false };
  }
}
