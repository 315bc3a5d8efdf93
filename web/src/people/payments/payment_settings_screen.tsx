// The Payments page: where the studio works and charges, how clients pay, where payouts land,
// and the card-payment account. Quick choices are sent at once and undone when refused; the
// account fields are saved together, behind an e-mailed code when the service asks for one.
import type { ReactNode } from "react";
import type { PaymentSettings } from "../../lib";
import {
  Button,
  CardIcon,
  ChevronLeftIcon,
  CloseIcon,
  ConfirmDialog,
  IconButton,
  Spinner,
} from "../../ui";
import { useEscapeToClose } from "../components/use_escape_to_close";
import { paymentSetupStatus, paymentSetupSteps, paymentView } from "../lib/payment_screen";
import { PaymentCodeDialog } from "./payment_code_dialog";
import { PaymentSetupSteps } from "./payment_pieces";
import { BusinessSection, ClientsPaySection, type PaymentPage } from "./payment_sections";
import { CardsSection, PayoutsSection } from "./payout_sections";
import { usePaymentScreen } from "./use_payment_screen";

export { openExternalUrl } from "./use_payment_screen";

export interface PaymentSettingsScreenProps {
  onClose: () => void;
  onBack?: () => void;
  onSaved?: (settings: PaymentSettings) => void;
}

export function PaymentSettingsScreen({ onClose, onBack, onSaved }: PaymentSettingsScreenProps) {
  const screen = usePaymentScreen(onSaved);
  const { state, dispatch, load, confirmCode, resendCode, disconnect } = screen;
  const { settings, form, saved, loading, loadError, busy, inlineError } = state;
  useEscapeToClose(onClose, state.otp === null && !state.confirmingDisconnect);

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
    (view.payoutSaved && state.editingPayout) || (view.manualSaved && state.editingManual);
  const page: PaymentPage = {
    form,
    saved,
    settings,
    view,
    busy,
    state,
    dispatch,
    set: (changes) => dispatch({ type: "edited", changes }),
    save: () => void screen.save(),
    chooseRegion: screen.chooseRegion,
    chooseCurrency: screen.chooseCurrency,
    chooseCountry: screen.chooseCountry,
    chooseMode: screen.chooseMode,
    openStripe: (manage) => void screen.openStripe(manage),
  };

  const doneCount = steps.filter((step) => step.done).length;
  return frame(
    <>
      {header(
        view.canSave && !reEditingWithOwnSave ? (
          <Button size="sm" disabled={busy !== null} onClick={page.save}>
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
          <BusinessSection {...page} />
          <ClientsPaySection {...page} />
          {automatic && form.region !== "ROW" && <PayoutsSection {...page} />}
          {row && automatic && <CardsSection {...page} />}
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
      <PaymentCodeDialog
        pending={state.otp}
        code={state.code}
        codeError={state.codeError}
        busy={state.codeBusy}
        onCode={(code) => dispatch({ type: "code-typed", code })}
        onConfirm={() => void confirmCode()}
        onResend={() => void resendCode()}
        onClose={() => dispatch({ type: "code-closed" })}
      />
      <ConfirmDialog
        open={state.confirmingDisconnect}
        title="Disconnect Stripe?"
        description="Card payments will stop on your booking link."
        confirmLabel="Disconnect"
        confirmVariant="destructive"
        widthClass="w-[360px]"
        onConfirm={disconnect}
        onClose={() => dispatch({ type: "disconnect-closed" })}
      />
    </>,
  );
}
