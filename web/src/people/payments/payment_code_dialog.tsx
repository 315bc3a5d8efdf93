// The e-mailed code a payout change waits for: typed, confirmed, or sent again.
import { ActionDialog, TextField } from "../../ui";
import { otpDescription, otpDigits } from "../lib/payment_screen";
import type { PendingCode } from "./lib/payment_screen_state";

export interface PaymentCodeDialogProps {
  pending: PendingCode | null;
  code: string;
  codeError: string | null;
  busy: boolean;
  onCode: (code: string) => void;
  onConfirm: () => void;
  onResend: () => void;
  onClose: () => void;
}

export function PaymentCodeDialog(props: PaymentCodeDialogProps) {
  return (
    <ActionDialog
      open={props.pending !== null}
      title="Confirm it's you"
      description={otpDescription(props.pending?.hint ?? null)}
      maxWidthPx={400}
      onClose={props.onClose}
      primaryLabel="Confirm"
      primaryLoading={props.busy}
      onPrimary={props.onConfirm}
      secondaryLabel="Cancel"
    >
      <div className="flex flex-col gap-2">
        <TextField
          label="Code"
          inputMode="numeric"
          autoComplete="one-time-code"
          autoFocus
          maxLength={6}
          value={props.code}
          error={props.codeError ?? undefined}
          onChange={(e) => props.onCode(otpDigits(e.target.value))}
        />
        <button
          type="button"
          className="self-start text-[12px] font-medium text-nobra-primary hover:underline disabled:opacity-50"
          disabled={props.busy}
          onClick={props.onResend}
        >
          Resend code
        </button>
      </div>
    </ActionDialog>
  );
}
