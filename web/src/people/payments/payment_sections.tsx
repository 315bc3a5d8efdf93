// The first sections of the Payments page, the business and how clients pay, and what every
// section shares. They draw the page's state and send its changes; the work is
// usePaymentScreen's (payouts and cards: payout_sections.tsx).
import type { Dispatch } from "react";
import type { PaymentSettings } from "../../lib";
import {
  Button,
  CUSTOM_CURRENCY_VALUE,
  isCustomCurrency,
  isFixedCurrencyRegion,
  PAYOUT_REGION_OPTIONS,
  TextField,
} from "../../ui";
import { regionCurrencyOptions, type PaymentView } from "../lib/payment_screen";
import type { PaymentSettingsForm } from "../lib/payment_settings_form";
import type {
  PaymentBusy,
  PaymentScreenAction,
  PaymentScreenState,
} from "./lib/payment_screen_state";
import {
  LiveBadge,
  PaymentCardPreview,
  PaymentCollectionModePicker,
  PaymentSection,
  SearchableSelect,
  SegmentedControl,
} from "./payment_pieces";

/** What every section reads and sends. */
export interface PaymentPage {
  form: PaymentSettingsForm;
  saved: PaymentSettingsForm;
  settings: PaymentSettings | null;
  view: PaymentView;
  busy: PaymentBusy;
  state: PaymentScreenState;
  dispatch: Dispatch<PaymentScreenAction>;
  set: (changes: Partial<PaymentSettingsForm>) => void;
  save: () => void;
  chooseRegion: (region: string) => void;
  chooseCurrency: (currency: string) => void;
  chooseCountry: (country: string) => void;
  chooseMode: (on: boolean) => void;
  openStripe: (manage: boolean) => void;
}

/** The choice of nothing in a select. */
export const UNSET = "__unset__";

const digitsOnly = (text: string) => text.replace(/\D/g, "");

/** An account's number (digits only; blank keeps the stored one) and holder. */
export function AccountFields(props: {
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
export function ReEditActions(props: {
  canSave: boolean;
  onSave: () => void;
  onCancel: () => void;
}) {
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

export function BusinessSection(page: PaymentPage) {
  const { form, view, dispatch, chooseRegion, chooseCurrency } = page;
  const { customOpen, customText } = page.state;
  const row = form.region === "ROW";
  const currencyOptions = [
    ...regionCurrencyOptions(form.region),
    ...(row ? [{ value: CUSTOM_CURRENCY_VALUE, label: "Other currency…" }] : []),
  ];
  return (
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
                const text = isCustomCurrency(form.currencyCode) ? form.currencyCode : "";
                dispatch({ type: "custom-opened", text });
                return;
              }
              dispatch({ type: "custom-closed" });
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
                onChange={(e) => dispatch({ type: "custom-typed", text: e.target.value })}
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
}

function ManualAccountFields(page: PaymentPage) {
  const { form, settings, view, dispatch, set, save } = page;
  const mobile = form.manualPaymentMethod === "mobile_money";
  return (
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
          onSave={save}
          onCancel={() => dispatch({ type: "account-cancelled", account: "manual" })}
        />
      )}
    </div>
  );
}

export function ClientsPaySection(page: PaymentPage) {
  const { form, saved, settings, view, busy, dispatch, set, chooseMode } = page;
  const { editingManual } = page.state;
  const automatic = form.automaticCollection;
  const row = form.region === "ROW";
  const mobile = form.manualPaymentMethod === "mobile_money";
  return (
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
                <Button
                  size="sm"
                  variant="secondary"
                  onClick={() => dispatch({ type: "account-opened", account: "manual" })}
                >
                  Change account
                </Button>
              </div>
            </div>
          )}
          {!automatic && !view.instructionsMode && (!view.manualSaved || editingManual) && (
            <ManualAccountFields {...page} />
          )}
        </div>
      }
    />
  );
}
