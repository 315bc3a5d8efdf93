// The Payments page's payouts and card-payment sections.
import { Button, TextField } from "../../ui";
import { payoutBankChoices, selectedPayoutBankCode } from "../lib/payment_settings_form";
import { LiveBadge, PaymentCardPreview, PaymentSection, SearchableSelect } from "./payment_pieces";
import { AccountFields, ReEditActions, UNSET, type PaymentPage } from "./payment_sections";

export function PayoutsSection(page: PaymentPage) {
  const { form, saved, settings, view, dispatch, set, save } = page;
  const { editingPayout } = page.state;
  const bankChoices = payoutBankChoices(form, settings);
  const payoutDisclaimer = settings?.paystackSettlement?.payoutDisclaimer ?? null;
  const payoutMobile = form.payoutMethod === "mobile_money";
  return (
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
              <Button
                size="sm"
                variant="secondary"
                onClick={() => dispatch({ type: "account-opened", account: "payout" })}
              >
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
                onSave={save}
                onCancel={() => dispatch({ type: "account-cancelled", account: "payout" })}
              />
            )}
          </div>
        )
      }
    />
  );
}

export function CardsSection(page: PaymentPage) {
  const { form, settings, view, busy, dispatch, chooseCountry, openStripe } = page;
  const countryOptions = settings?.stripeConnectCountryOptions ?? [];
  const countryKnown = countryOptions.some((c) => c.code === form.stripeConnectCountry);
  return (
    <PaymentSection
      badge="4"
      title="Cards"
      subtitle="Take card payments through Stripe"
      content={
        view.cardReady ? (
          <div className="flex flex-wrap items-center gap-2">
            <LiveBadge text="Stripe connected — money goes to your Stripe bank" />
            <Button size="sm" variant="secondary" onClick={() => openStripe(true)}>
              Manage in Stripe
            </Button>
            <Button
              size="sm"
              variant="ghost"
              onClick={() => dispatch({ type: "disconnect-asked" })}
            >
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
              onChange={(value) => chooseCountry(value === UNSET ? "" : value)}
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
              onClick={() => openStripe(false)}
            >
              {busy === "card" ? "Opening Stripe…" : "Connect Stripe"}
            </Button>
          </div>
        )
      }
    />
  );
}
