// The Payments page: where the studio works and charges, how clients pay, where payouts land,
// and the card-payment account. Quick choices are sent at once and undone when refused; the
// account fields are saved together, behind an e-mailed code when the service asks for one.
import { useCallback, useEffect, useRef, useState, type ReactNode } from "react";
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
  ActionDialog,
  Button,
  ChevronLeftIcon,
  CloseIcon,
  ConfirmDialog,
  CUSTOM_CURRENCY_VALUE,
  IconButton,
  isCustomCurrency,
  isFixedCurrencyRegion,
  PAYOUT_REGION_OPTIONS,
  regionCurrency,
  setCurrentCurrency,
  Spinner,
  TextField,
  useToast,
  errorText,
} from "../../ui";
import { CardIcon } from "../../ui";
import { useEscapeToClose } from "../components/use_escape_to_close";
import {
  isSafeExternalUrl,
  otpDescription,
  otpDigits,
  paymentSetupStatus,
  paymentSetupSteps,
  paymentView,
  regionCurrencyOptions,
} from "../lib/payment_screen";
import {
  paymentSettingsForm,
  paymentSettingsPatch,
  payoutBankChoices,
  selectedPayoutBankCode,
  type PaymentSettingsForm,
} from "../lib/payment_settings_form";
import {
  LiveBadge,
  PaymentCardPreview,
  PaymentCollectionModePicker,
  PaymentSection,
  PaymentSetupSteps,
  SearchableSelect,
  SegmentedControl,
} from "./payment_pieces";

export interface PaymentSettingsScreenProps {
  onClose: () => void;
  onBack?: () => void;
  onSaved?: (settings: PaymentSettings) => void;
}

type Busy = "save" | "region" | "currency" | "country" | "mode" | "card" | null;

/** Provider pages open in the system browser, and only over https. */
export async function openExternalUrl(url: unknown): Promise<void> {
  if (!isSafeExternalUrl(url)) throw new Error("Refused a provider page that is not https");
  await openInBrowser(url);
}

const digitsOnly = (text: string) => text.replace(/\D/g, "");

/** An account's number (digits only; blank keeps the stored one) and holder. */
function AccountFields(props: {
  number: string;
  name: string;
  masked: string | undefined;
  onNumber: (number: string) => void;
  onName: (name: string) => void;
}) {
  return (
    <>
      <TextField
        label="Account number"
        inputMode="numeric"
        value={props.number}
        hint={props.masked ? `Leave blank to keep ${props.masked}` : undefined}
        onChange={(e) => props.onNumber(digitsOnly(e.target.value))}
      />
      <TextField
        label="Account name"
        value={props.name}
        onChange={(e) => props.onName(e.target.value)}
      />
    </>
  );
}

/** "Save" and "Cancel" of an account being changed again. */
function ReEditActions(props: { canSave: boolean; onSave: () => void; onCancel: () => void }) {
  return (
    <div className="flex gap-2">
      {props.canSave && (
        <Button size="sm" onClick={props.onSave}>
          Save
        </Button>
      )}
      <Button size="sm" variant="secondary" onClick={props.onCancel}>
        Cancel
      </Button>
    </div>
  );
}
const UNSET = "__unset__";

export function PaymentSettingsScreen({ onClose, onBack, onSaved }: PaymentSettingsScreenProps) {
  const { showToast } = useToast();
  const [settings, setSettings] = useState<PaymentSettings | null>(null);
  const [form, setForm] = useState<PaymentSettingsForm | null>(null);
  const [saved, setSaved] = useState<PaymentSettingsForm | null>(null);
  const [loading, setLoading] = useState(true);
  const [loadError, setLoadError] = useState<string | null>(null);
  const [busy, setBusy] = useState<Busy>(null);
  const [editingManual, setEditingManual] = useState(false);
  const [editingPayout, setEditingPayout] = useState(false);
  const [customOpen, setCustomOpen] = useState(false);
  const [customText, setCustomText] = useState("");
  const [inlineError, setInlineError] = useState<string | null>(null);
  const [otp, setOtp] = useState<{ patch: Record<string, unknown>; hint: string | null } | null>(
    null,
  );
  const [code, setCode] = useState("");
  const [codeError, setCodeError] = useState<string | null>(null);
  const [codeBusy, setCodeBusy] = useState(false);
  const [confirmingDisconnect, setConfirmingDisconnect] = useState(false);
  useEscapeToClose(onClose, otp === null && !confirmingDisconnect);
  const onSavedRef = useRef(onSaved);
  onSavedRef.current = onSaved;

  const apply = useCallback((answer: unknown) => {
    const next = normalizePaymentSettings(answer) ?? (answer as PaymentSettings);
    const fresh = paymentSettingsForm(next);
    setSettings(next);
    setForm(fresh);
    setSaved(fresh);
    setEditingManual(false);
    setEditingPayout(false);
    if (next?.currencyCode) setCurrentCurrency(next.currencyCode);
    onSavedRef.current?.(next);
  }, []);

  const load = useCallback(async () => {
    setLoading(true);
    setLoadError(null);
    setInlineError(null);
    try {
      apply(await getPaymentSettings());
    } catch (failure) {
      const message = errorText(failure, "Could not load payment settings");
      setLoadError(message);
      showToast(message, "error");
    } finally {
      setLoading(false);
    }
  }, [apply, showToast]);

  useEffect(() => {
    void load();
  }, [load]);

  const header = (action?: ReactNode) => (
    <header className="flex items-center gap-3">
      {onBack ? (
        <IconButton aria-label="Back to studio settings" onClick={onBack}>
          <ChevronLeftIcon className="h-4 w-4" />
        </IconButton>
      ) : (
        <IconButton aria-label="Close" onClick={onClose}>
          <CloseIcon className="h-4 w-4" />
        </IconButton>
      )}
      <span className="flex h-10 w-10 items-center justify-center rounded-[14px] bg-nobra-green-soft text-nobra-green">
        <CardIcon className="h-5 w-5" />
      </span>
      <div className="min-w-0 flex-1">
        <h1 className="text-[17px] font-semibold">Payments</h1>
        <p className="text-[12px] text-nobra-gray-400">How you get paid</p>
      </div>
      {action}
    </header>
  );

  const frame = (children: ReactNode) => (
    <div
      className="absolute inset-0 z-40 overflow-y-auto bg-nobra-bg"
      data-testid="payment-settings-screen"
    >
      <div className="mx-auto flex w-full max-w-[680px] flex-col gap-4 px-6 py-5">{children}</div>
    </div>
  );

  if (loading && !form) {
    return frame(
      <>
        {header()}
        {[0, 1, 2].map((i) => (
          <div key={i} className="h-32 animate-pulse rounded-card bg-nobra-overlay" />
        ))}
      </>,
    );
  }
  if (loadError || !form || !saved) {
    return frame(
      <>
        {header()}
        <div className="flex flex-col items-center gap-3 py-16 text-center">
          <p className="text-[13px] text-nobra-red">
            {loadError ?? "Could not load payment settings."}
          </p>
          <Button size="sm" onClick={() => void load()}>
            Try again
          </Button>
        </div>
      </>,
    );
  }

  const view = paymentView(form, saved, settings);
  const steps = paymentSetupSteps(form, saved, settings, view);
  const status = paymentSetupStatus(steps, form, settings);
  const automatic = form.automaticCollection;
  const row = form.region === "ROW";
  const reEditingWithOwnSave =
    (view.payoutSaved && editingPayout) || (view.manualSaved && editingManual);
  const set = (changes: Partial<PaymentSettingsForm>) =>
    setForm((now) => (now ? { ...now, ...changes } : now));

  /** Sends one quick change on its own; the form is restored when the service refuses it. */
  const quickChange = async (
    kind: Exclude<Busy, "save" | "card" | null>,
    changes: Partial<PaymentSettingsForm>,
    body: Record<string, unknown>,
    failed: (error: unknown) => string,
    after?: () => void,
  ) => {
    const before = form;
    setInlineError(null);
    set(changes);
    setBusy(kind);
    try {
      apply(await updatePaymentSettings(body));
      after?.();
    } catch (failure) {
      setForm(before);
      setInlineError(failed(failure));
    } finally {
      setBusy(null);
    }
  };

  const chooseRegion = (region: string) => {
    if (region === form.region) return;
    setCustomOpen(false);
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

  const chooseCurrency = (code: string) => {
    if (code === "" || code === form.currencyCode) return;
    void quickChange(
      "currency",
      isCustomCurrency(code)
        ? { currencyCode: code, automaticCollection: false }
        : { currencyCode: code },
      { currencyCode: code },
      () => "Couldn't update money type.",
      () => setCustomOpen(false),
    );
  };

  const chooseCountry = (country: string) => {
    const next = country === UNSET ? "" : country;
    if (next === form.stripeConnectCountry) return;
    void quickChange(
      "country",
      { stripeConnectCountry: next },
      { stripeConnectCountry: next === "" ? null : next },
      (failure) => errorText(failure, "Couldn't update country."),
    );
  };

  const chooseMode = (on: boolean) => {
    if (on === form.automaticCollection) return;
    if (on && settings?.automaticCollectAvailable !== true && !row) {
      setInlineError("Not available for your money type yet.");
      return;
    }
    void quickChange("mode", { automaticCollection: on }, { useNobraCollectPayments: on }, () =>
      on ? "Add your payout details in Payouts first." : "Couldn't update payment mode.",
    );
  };

  const savedAfterCode = (answer: unknown) => {
    apply(answer);
    setOtp(null);
    setCode("");
    setCodeError(null);
    showToast("Payment settings saved", "success");
  };

  const save = async () => {
    setBusy("save");
    setInlineError(null);
    const patch = paymentSettingsPatch(form, saved);
    try {
      savedAfterCode(await updatePaymentSettings(patch));
    } catch (failure) {
      if (failure instanceof ApiError && failure.code === "PAYOUT_OTP_REQUIRED") {
        setOtp({ patch, hint: failure.emailHint ?? null });
        setCode("");
        setCodeError(null);
      } else {
        setInlineError(errorText(failure, "Couldn't save payment settings."));
      }
    } finally {
      setBusy(null);
    }
  };

  const confirmCode = async () => {
    const digits = code.replace(/\D/g, "");
    if (!otp || digits.length !== 6) {
      setCodeError("Enter the 6-digit code we emailed you.");
      return;
    }
    setCodeBusy(true);
    try {
      savedAfterCode(await updatePaymentSettings({ ...otp.patch, payoutOtp: digits }));
    } catch (failure) {
      setCodeError(errorText(failure, "That code didn't work."));
    } finally {
      setCodeBusy(false);
    }
  };

  const resendCode = async () => {
    setCodeBusy(true);
    try {
      const answer = await requestPayoutOtp();
      setOtp((now) => (now ? { ...now, hint: answer.emailHint ?? now.hint } : now));
      showToast("We sent a new code", "success");
    } catch (failure) {
      setCodeError(errorText(failure, "Couldn't send another code."));
    } finally {
      setCodeBusy(false);
    }
  };

  const openStripe = async (manage: boolean) => {
    setBusy("card");
    setInlineError(null);
    try {
      const answer = manage ? await manageStripe() : await connectStripe();
      if (answer.url) await openExternalUrl(answer.url);
      if (answer.stripeConnect !== undefined && settings) {
        apply({ ...settings, stripeConnect: answer.stripeConnect });
      }
    } catch {
      setInlineError("Couldn't open Stripe.");
    } finally {
      setBusy(null);
    }
  };

  const disconnect = async () => {
    setBusy("card");
    try {
      apply(await disconnectStripe());
      showToast("Stripe disconnected", "success");
    } catch {
      setInlineError("Couldn't disconnect Stripe.");
    } finally {
      setBusy(null);
      setConfirmingDisconnect(false);
    }
  };

  const currencyOptions = [
    ...regionCurrencyOptions(form.region),
    ...(row ? [{ value: CUSTOM_CURRENCY_VALUE, label: "Other currency…" }] : []),
  ];
  const countryOptions = settings?.stripeConnectCountryOptions ?? [];
  const countryKnown = countryOptions.some((c) => c.code === form.stripeConnectCountry);
  const bankChoices = payoutBankChoices(form, settings);
  const mobile = form.manualPaymentMethod === "mobile_money";

  const business = (
    <PaymentSection
      badge="1"
      title="Business"
      subtitle="Where you work and the money you charge in"
      content={
        <div className="flex flex-col divide-y divide-nobra-border">
          <div className="flex items-center justify-between gap-4 py-2">
            <p className="text-[13px] font-medium">Where you work</p>
            <SegmentedControl
              label="Where you work"
              value={form.region}
              options={PAYOUT_REGION_OPTIONS}
              onChange={chooseRegion}
            />
          </div>
          <SearchableSelect
            label="Money type"
            subtitle={
              isFixedCurrencyRegion(form.region)
                ? "Set automatically from your region"
                : "Prices and booking link"
            }
            disabled={isFixedCurrencyRegion(form.region)}
            menuMinWidth={280}
            value={customOpen || view.customCurrency ? CUSTOM_CURRENCY_VALUE : form.currencyCode}
            options={currencyOptions}
            onChange={(value) => {
              if (value === CUSTOM_CURRENCY_VALUE) {
                setCustomText(isCustomCurrency(form.currencyCode) ? form.currencyCode : "");
                setCustomOpen(true);
                return;
              }
              setCustomOpen(false);
              chooseCurrency(value);
            }}
          />
          {(customOpen || view.customCurrency) && (
            <div className="flex flex-col gap-2 py-2">
              <TextField
                label="Currency code or symbol"
                placeholder="e.g. INR or ₹"
                autoFocus
                value={customOpen ? customText : form.currencyCode}
                onChange={(e) => {
                  setCustomOpen(true);
                  setCustomText(e.target.value);
                }}
                onBlur={() => customText.trim() && chooseCurrency(customText.trim())}
                onKeyDown={(e) => {
                  if (e.key !== "Enter") return;
                  e.preventDefault();
                  if (customText.trim()) chooseCurrency(customText.trim());
                }}
              />
              <p className="text-[12px] text-nobra-gray-400">
                Used for display only — prices and invoices show this symbol. Since we can't charge
                cards in a currency we don't support, you'll collect payments manually.
              </p>
            </div>
          )}
        </div>
      }
    />
  );

  const manualFields = (
    <div className="flex flex-col gap-3">
      <div>
        <p className="text-[13px] font-medium">Where clients send money</p>
        <p className="text-[12px] text-nobra-gray-400">Same account you receive into.</p>
      </div>
      {mobile ? (
        <>
          <TextField
            label="Mobile money number"
            value={form.mobileMoneyNumber}
            onChange={(e) => set({ mobileMoneyNumber: e.target.value })}
          />
          {form.mobileMoneyType === "paybill" && (
            <TextField
              label="Account number"
              value={form.mobileMoneyAccount}
              onChange={(e) => set({ mobileMoneyAccount: e.target.value })}
            />
          )}
        </>
      ) : (
        <>
          <TextField
            label="Bank"
            value={form.bankName}
            onChange={(e) => set({ bankName: e.target.value })}
          />
          <AccountFields
            number={form.bankAccountNumber}
            name={form.bankAccountName}
            masked={settings?.bankAccountNumberMasked}
            onNumber={(bankAccountNumber) => set({ bankAccountNumber })}
            onName={(bankAccountName) => set({ bankAccountName })}
          />
        </>
      )}
      {view.manualSaved && (
        <ReEditActions
          canSave={view.canSave}
          onSave={() => void save()}
          onCancel={() => {
            set({
              manualPaymentMethod: saved.manualPaymentMethod,
              bankName: saved.bankName,
              bankAccountNumber: saved.bankAccountNumber,
              bankAccountName: saved.bankAccountName,
              mobileMoneyType: saved.mobileMoneyType,
              mobileMoneyNumber: saved.mobileMoneyNumber,
              mobileMoneyAccount: saved.mobileMoneyAccount,
            });
            setEditingManual(false);
          }}
        />
      )}
    </div>
  );

  const clientsPay = (
    <PaymentSection
      badge="2"
      title="How clients pay"
      subtitle="Pick how money reaches you from a booking"
      content={
        <div className="flex flex-col gap-3">
          {view.customCurrency && (
            <p className="text-[12px] text-nobra-gray-400">
              Automatic card payments aren't available for a custom currency — clients pay you
              directly and you confirm the payment yourself.
            </p>
          )}
          {view.showModePicker && (
            <PaymentCollectionModePicker
              automatic={automatic}
              onChange={chooseMode}
              disabled={busy !== null}
            />
          )}
          {view.showModePicker && automatic && settings?.paystackSettlement?.collectDisclaimer && (
            <p className="text-[12px] text-nobra-gray-400">
              {settings.paystackSettlement.collectDisclaimer}
            </p>
          )}
          {automatic && row && (
            <LiveBadge
              text={
                view.cardReady
                  ? "Cards live on your booking link"
                  : "Connect Stripe below to take cards."
              }
            />
          )}
          {automatic && !row && (
            <LiveBadge
              text={
                settings?.automaticCollectAvailable
                  ? "Live on your booking link"
                  : "Not available for your money type yet."
              }
            />
          )}
          {!automatic && view.instructionsMode && (
            <label className="flex flex-col gap-1">
              <span className="text-[13px] font-medium">How clients should pay</span>
              <span className="text-[12px] text-nobra-gray-400">
                Wise, PayPal, bank transfer — whatever you use.
              </span>
              <textarea
                rows={5}
                aria-label="How clients should pay"
                placeholder={"PayPal: paypal.me/yourstudio\nWise: @yourstudio"}
                value={form.paymentInstructions}
                onChange={(e) => set({ paymentInstructions: e.target.value })}
                className="mt-1 rounded-[10px] bg-nobra-overlay px-3 py-2 text-[13px] outline-none focus:ring-2 focus:ring-nobra-primary/40"
              />
            </label>
          )}
          {!automatic && !view.instructionsMode && view.manualSaved && !editingManual && (
            <div className="flex items-center gap-4">
              <PaymentCardPreview
                title={mobile ? saved.mobileMoneyNumber : saved.bankName}
                number={
                  mobile
                    ? saved.mobileMoneyType === "paybill" && saved.mobileMoneyAccount
                      ? `ACC ${saved.mobileMoneyAccount}`
                      : "MOBILE MONEY"
                    : (settings?.bankAccountNumberMasked ?? "••••")
                }
                holder={mobile ? "Clients pay this number" : saved.bankAccountName}
              />
              <div className="flex flex-col items-start gap-1">
                <p className="text-[13px] font-medium">Clients send money here</p>
                <p className="text-[12px] text-nobra-gray-400">
                  They pay this account directly, then you confirm the payment in Nobra.
                </p>
                <Button size="sm" variant="secondary" onClick={() => setEditingManual(true)}>
                  Change account
                </Button>
              </div>
            </div>
          )}
          {!automatic &&
            !view.instructionsMode &&
            (!view.manualSaved || editingManual) &&
            manualFields}
        </div>
      }
    />
  );

  const payoutDisclaimer = settings?.paystackSettlement?.payoutDisclaimer ?? null;
  const payoutMobile = form.payoutMethod === "mobile_money";
  const payouts = (
    <PaymentSection
      badge="3"
      title="Payouts"
      subtitle="Where your money lands"
      content={
        view.payoutSaved && !editingPayout ? (
          <div className="flex items-center gap-4">
            <PaymentCardPreview
              title={payoutMobile ? saved.payoutMobileMoneyNumber : saved.payoutBankName}
              number={
                payoutMobile ? "MOBILE MONEY" : (settings?.payoutBankAccountNumberMasked ?? "••••")
              }
              holder={payoutMobile ? "Payout number" : saved.payoutBankAccountName}
            />
            <div className="flex flex-col items-start gap-1">
              <p className="text-[13px] font-medium">Your payouts go here</p>
              <p className="text-[12px] text-nobra-gray-400">
                {payoutDisclaimer ?? "Money collected for you is paid into this account."}
              </p>
              <Button size="sm" variant="secondary" onClick={() => setEditingPayout(true)}>
                Change account
              </Button>
            </div>
          </div>
        ) : (
          <div className="flex flex-col gap-3">
            <div>
              <p className="text-[13px] font-medium">Where your money is paid out</p>
              <p className="text-[12px] text-nobra-gray-400">
                {payoutDisclaimer ??
                  (payoutMobile
                    ? "Mobile money number for your payouts."
                    : "Bank account for your payouts.")}
              </p>
            </div>
            {payoutMobile ? (
              <TextField
                label="Mobile money number"
                value={form.payoutMobileMoneyNumber}
                onChange={(e) => set({ payoutMobileMoneyNumber: e.target.value })}
              />
            ) : (
              <>
                {bankChoices.length > 0 ? (
                  <SearchableSelect
                    label="Bank"
                    subtitle="The account Paystack pays into the next working day"
                    searchable
                    searchPlaceholder="Search banks…"
                    menuMinWidth={260}
                    value={selectedPayoutBankCode(form, bankChoices) || UNSET}
                    options={[{ value: UNSET, label: "Select a bank…" }, ...bankChoices]}
                    onChange={(value) => {
                      if (value === UNSET) set({ payoutBankCode: "", payoutBankName: "" });
                      else
                        set({
                          payoutBankName: bankChoices.find((b) => b.value === value)?.label ?? "",
                          payoutBankCode: value === "__current__" ? "" : value,
                        });
                    }}
                  />
                ) : (
                  <TextField
                    label="Bank"
                    value={form.payoutBankName}
                    onChange={(e) => set({ payoutBankName: e.target.value })}
                  />
                )}
                <AccountFields
                  number={form.payoutBankAccountNumber}
                  name={form.payoutBankAccountName}
                  masked={settings?.payoutBankAccountNumberMasked}
                  onNumber={(payoutBankAccountNumber) => set({ payoutBankAccountNumber })}
                  onName={(payoutBankAccountName) => set({ payoutBankAccountName })}
                />
                {settings?.paystackSettlement?.active &&
                  !settings.paystackSettlement.subaccountReady && (
                    <p className="text-[12px] text-nobra-yellow">
                      Pick your bank from the list and save so Paystack can pay this account out.
                    </p>
                  )}
              </>
            )}
            {view.payoutSaved && (
              <ReEditActions
                canSave={view.canSave}
                onSave={() => void save()}
                onCancel={() => {
                  set({
                    payoutMethod: saved.payoutMethod,
                    payoutBankName: saved.payoutBankName,
                    payoutBankAccountName: saved.payoutBankAccountName,
                    payoutBankCode: saved.payoutBankCode,
                    payoutBankAccountNumber: saved.payoutBankAccountNumber,
                    payoutMobileMoneyNumber: saved.payoutMobileMoneyNumber,
                  });
                  setEditingPayout(false);
                }}
              />
            )}
          </div>
        )
      }
    />
  );

  const cards = (
    <PaymentSection
      badge="4"
      title="Cards"
      subtitle="Take card payments through Stripe"
      content={
        view.cardReady ? (
          <div className="flex flex-wrap items-center gap-2">
            <LiveBadge text="Stripe connected — money goes to your Stripe bank" />
            <Button size="sm" variant="secondary" onClick={() => void openStripe(true)}>
              Manage in Stripe
            </Button>
            <Button size="sm" variant="ghost" onClick={() => setConfirmingDisconnect(true)}>
              Disconnect
            </Button>
          </div>
        ) : (
          <div className="flex flex-col gap-2">
            <div>
              <p className="text-[13px] font-medium">Accept cards on your booking link</p>
              <p className="text-[12px] text-nobra-gray-400">
                Connect Stripe once — clients pay by card and it confirms on its own.
              </p>
            </div>
            <SearchableSelect
              label="Your country"
              subtitle="Stripe needs this to set up your account correctly"
              menuMinWidth={220}
              value={form.stripeConnectCountry || UNSET}
              options={[
                { value: UNSET, label: "Select a country…" },
                ...countryOptions.map((c) => ({ value: c.code, label: c.name || c.code })),
              ]}
              onChange={chooseCountry}
            />
            {form.stripeConnectCountry !== "" && !countryKnown && (
              <p className="text-[12px] text-nobra-yellow">
                Stripe isn't available in your country yet — use manual payment below instead.
              </p>
            )}
            <Button
              size="sm"
              className="self-start"
              disabled={busy !== null || !countryKnown}
              onClick={() => void openStripe(false)}
            >
              {busy === "card" ? "Opening Stripe…" : "Connect Stripe"}
            </Button>
          </div>
        )
      }
    />
  );

  const doneCount = steps.filter((step) => step.done).length;
  return frame(
    <>
      {header(
        view.canSave && !reEditingWithOwnSave ? (
          <Button size="sm" disabled={busy !== null} onClick={() => void save()}>
            {busy === "save" ? "Saving…" : "Save"}
          </Button>
        ) : undefined,
      )}
      <section
        className="flex flex-col gap-4 rounded-card bg-nobra-card p-5 ring-1 ring-nobra-border"
        data-testid="payment-status"
      >
        <div className="flex items-start justify-between gap-3">
          <div>
            <h2 className="text-[15px] font-semibold">{status.title}</h2>
            <p className="text-[12px] text-nobra-gray-400">{status.subtitle}</p>
          </div>
          <span
            className={
              status.live
                ? "inline-flex items-center gap-1.5 rounded-full bg-nobra-green-soft px-2.5 py-1 text-[11px] font-semibold text-nobra-green"
                : doneCount > 0
                  ? "rounded-full bg-nobra-yellow-soft px-2.5 py-1 text-[11px] font-semibold text-nobra-yellow"
                  : "rounded-full bg-nobra-overlay px-2.5 py-1 text-[11px] font-semibold text-nobra-gray-400"
            }
          >
            {status.live && (
              <span className="h-1.5 w-1.5 animate-pulse rounded-full bg-nobra-green" />
            )}
            {status.pill}
          </span>
        </div>
        <PaymentSetupSteps steps={steps} />
      </section>
      <div className="relative flex flex-col gap-4">
        <div
          className={
            busy ? "pointer-events-none flex flex-col gap-4 opacity-50" : "flex flex-col gap-4"
          }
          aria-busy={busy !== null}
        >
          {business}
          {clientsPay}
          {automatic && form.region !== "ROW" && payouts}
          {row && automatic && cards}
        </div>
        {busy && (
          <div className="absolute inset-0 flex items-start justify-center pt-24">
            <span className="flex items-center gap-2 rounded-full bg-nobra-card px-3 py-1.5 text-[12px] shadow ring-1 ring-nobra-border">
              <Spinner /> Updating…
            </span>
          </div>
        )}
      </div>
      {inlineError && (
        <p className="text-[12px] text-nobra-red" role="alert" data-testid="payment-inline-error">
          {inlineError}
        </p>
      )}
      <ActionDialog
        open={otp !== null}
        title="Confirm it's you"
        description={otpDescription(otp?.hint ?? null)}
        maxWidthPx={400}
        onClose={() => {
          if (codeBusy) return;
          setOtp(null);
        }}
        primaryLabel="Confirm"
        primaryLoading={codeBusy}
        onPrimary={() => void confirmCode()}
        secondaryLabel="Cancel"
      >
        <div className="flex flex-col gap-2">
          <TextField
            label="Code"
            inputMode="numeric"
            autoComplete="one-time-code"
            autoFocus
            maxLength={6}
            value={code}
            error={codeError ?? undefined}
            onChange={(e) => setCode(otpDigits(e.target.value))}
          />
          <button
            type="button"
            className="self-start text-[12px] font-medium text-nobra-primary hover:underline disabled:opacity-50"
            disabled={codeBusy}
            onClick={() => void resendCode()}
          >
            Resend code
          </button>
        </div>
      </ActionDialog>
      <ConfirmDialog
        open={confirmingDisconnect}
        title="Disconnect Stripe?"
        description="Card payments will stop on your booking link."
        confirmLabel="Disconnect"
        confirmVariant="destructive"
        widthClass="w-[360px]"
        onConfirm={disconnect}
        onClose={() => setConfirmingDisconnect(false)}
      />
    </>,
  );
}
