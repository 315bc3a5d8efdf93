// The Payments page's work with the service: loading, quick changes undone when refused, the
// save behind an e-mailed code, and the card-payment account. The state changes themselves are
// paymentScreenReducer's.
import { useCallback, useEffect, useReducer, useRef } from "react";
import {
  ApiError,
  connectStripe,
  disconnectStripe,
  getPaymentSettings,
  manageStripe,
  normalizePaymentSettings,
  openInBrowser,
  requestPayoutOtp,
  updatePaymentSettings,
  type PaymentSettings,
} from "../../lib";
import {
  errorText,
  isCustomCurrency,
  regionCurrency,
  setCurrentCurrency,
  useToast,
} from "../../ui";
import { isSafeExternalUrl } from "../lib/payment_screen";
import {
  paymentSettingsForm,
  paymentSettingsPatch,
  type PaymentSettingsForm,
} from "../lib/payment_settings_form";
import {
  initialPaymentScreenState,
  paymentScreenReducer,
  type QuickChangeKind,
} from "./lib/payment_screen_state";

/** Provider pages open in the system browser, and only over https. */
export async function openExternalUrl(url: unknown): Promise<void> {
  if (!isSafeExternalUrl(url)) throw new Error("Refused a provider page that is not https");
  await openInBrowser(url);
}

export function usePaymentScreen(onSaved?: (settings: PaymentSettings) => void) {
  const { showToast } = useToast();
  const [state, dispatch] = useReducer(paymentScreenReducer, initialPaymentScreenState);
  const onSavedRef = useRef(onSaved);
  onSavedRef.current = onSaved;

  const apply = useCallback((answer: unknown) => {
    const settings = normalizePaymentSettings(answer) ?? (answer as PaymentSettings);
    dispatch({ type: "applied", settings, form: paymentSettingsForm(settings) });
    if (settings?.currencyCode) setCurrentCurrency(settings.currencyCode);
    onSavedRef.current?.(settings);
  }, []);

  const load = useCallback(async () => {
    dispatch({ type: "load-started" });
    try {
      apply(await getPaymentSettings());
    } catch (failure) {
      const message = errorText(failure, "Could not load payment settings");
      dispatch({ type: "load-failed", message });
      showToast(message, "error");
    } finally {
      dispatch({ type: "load-ended" });
    }
  }, [apply, showToast]);

  useEffect(() => {
    void load();
  }, [load]);

  const { form, saved, settings, otp, code } = state;

  /** Sends one quick change on its own; the form is restored when the service refuses it. */
  const quickChange = async (
    kind: QuickChangeKind,
    changes: Partial<PaymentSettingsForm>,
    body: Record<string, unknown>,
    failed: (error: unknown) => string,
    after?: () => void,
  ) => {
    if (!form) return;
    const before = form;
    dispatch({ type: "quick-started", kind, changes });
    try {
      apply(await updatePaymentSettings(body));
      after?.();
    } catch (failure) {
      dispatch({ type: "quick-refused", before, message: failed(failure) });
    } finally {
      dispatch({ type: "busy-ended" });
    }
  };

  const chooseRegion = (region: string) => {
    if (!form || region === form.region) return;
    dispatch({ type: "custom-closed" });
    void quickChange(
      "region",
      {
        region: region as PaymentSettingsForm["region"],
        currencyCode: regionCurrency(region) ?? form.currencyCode,
      },
      { payoutRegion: region },
      () => "Couldn't update location.",
    );
  };

  const chooseCurrency = (currency: string) => {
    if (!form || currency === "" || currency === form.currencyCode) return;
    void quickChange(
      "currency",
      isCustomCurrency(currency)
        ? { currencyCode: currency, automaticCollection: false }
        : { currencyCode: currency },
      { currencyCode: currency },
      () => "Couldn't update money type.",
      () => dispatch({ type: "custom-closed" }),
    );
  };

  /** A country, or "" for none. */
  const chooseCountry = (country: string) => {
    if (!form || country === form.stripeConnectCountry) return;
    void quickChange(
      "country",
      { stripeConnectCountry: country },
      { stripeConnectCountry: country === "" ? null : country },
      (failure) => errorText(failure, "Couldn't update country."),
    );
  };

  const chooseMode = (on: boolean) => {
    if (!form || on === form.automaticCollection) return;
    if (on && settings?.automaticCollectAvailable !== true && form.region !== "ROW") {
      dispatch({ type: "failed", message: "Not available for your money type yet." });
      return;
    }
    void quickChange("mode", { automaticCollection: on }, { useNobraCollectPayments: on }, () =>
      on ? "Add your payout details in Payouts first." : "Couldn't update payment mode.",
    );
  };

  const savedAfterCode = (answer: unknown) => {
    apply(answer);
    dispatch({ type: "saved-with-code" });
    showToast("Payment settings saved", "success");
  };

  const save = async () => {
    if (!form || !saved) return;
    dispatch({ type: "busy-started", busy: "save" });
    const patch = paymentSettingsPatch(form, saved);
    try {
      savedAfterCode(await updatePaymentSettings(patch));
    } catch (failure) {
      if (failure instanceof ApiError && failure.code === "PAYOUT_OTP_REQUIRED") {
        dispatch({ type: "code-required", pending: { patch, hint: failure.emailHint ?? null } });
      } else {
        dispatch({
          type: "failed",
          message: errorText(failure, "Couldn't save payment settings."),
        });
      }
    } finally {
      dispatch({ type: "busy-ended" });
    }
  };

  const confirmCode = async () => {
    const digits = code.replace(/\D/g, "");
    if (!otp || digits.length !== 6) {
      dispatch({ type: "code-failed", message: "Enter the 6-digit code we emailed you." });
      return;
    }
    dispatch({ type: "code-started" });
    try {
      savedAfterCode(await updatePaymentSettings({ ...otp.patch, payoutOtp: digits }));
    } catch (failure) {
      dispatch({ type: "code-failed", message: errorText(failure, "That code didn't work.") });
    } finally {
      dispatch({ type: "code-ended" });
    }
  };

  const resendCode = async () => {
    dispatch({ type: "code-started" });
    try {
      const answer = await requestPayoutOtp();
      dispatch({ type: "code-resent", hint: answer.emailHint });
      showToast("We sent a new code", "success");
    } catch (failure) {
      dispatch({ type: "code-failed", message: errorText(failure, "Couldn't send another code.") });
    } finally {
      dispatch({ type: "code-ended" });
    }
  };

  const openStripe = async (manage: boolean) => {
    dispatch({ type: "busy-started", busy: "card" });
    try {
      const answer = manage ? await manageStripe() : await connectStripe();
      if (answer.url) await openExternalUrl(answer.url);
      if (answer.stripeConnect !== undefined && settings) {
        apply({ ...settings, stripeConnect: answer.stripeConnect });
      }
    } catch {
      dispatch({ type: "failed", message: "Couldn't open Stripe." });
    } finally {
      dispatch({ type: "busy-ended" });
    }
  };

  const disconnect = async () => {
    dispatch({ type: "disconnect-started" });
    try {
      apply(await disconnectStripe());
      showToast("Stripe disconnected", "success");
    } catch {
      dispatch({ type: "failed", message: "Couldn't disconnect Stripe." });
    } finally {
      dispatch({ type: "busy-ended" });
      dispatch({ type: "disconnect-closed" });
    }
  };

  return {
    state,
    dispatch,
    load,
    chooseRegion,
    chooseCurrency,
    chooseCountry,
    chooseMode,
    save,
    confirmCode,
    resendCode,
    openStripe,
    disconnect,
  };
}
