// Asks for the amount, method and note of a payment the client made outside the application.
import { useId, useState } from "react";
import {
  Button,
  DialogOverlay,
  MoneyInput,
  parseAmountInput,
  TextField,
  useDialogKeys,
} from "../../../ui";
import { roundCents } from "../../lib";
import { MethodChips } from "./method_chips";
import type { PaymentMethod } from "./payment_methods";

export type RecordPaymentType = "deposit" | "balance";

export interface RecordPaymentDialogProps {
  mode: RecordPaymentType;
  amountDue: number;
  installmentLabel: string | null;
  saving: boolean;
  onClose: () => void;
  onConfirm: (amount: number, method: PaymentMethod, note: string) => void;
}

/** The amount to record: the typed one, or the amount due when the text is not an amount. */
export function recordedAmount(text: string, amountDue: number): number | null {
  const value = parseAmountInput(text) ?? roundCents(amountDue);
  return Number.isFinite(value) && value > 0 ? value : null;
}

export function RecordPaymentDialog({
  mode,
  amountDue,
  installmentLabel,
  saving,
  onClose,
  onConfirm,
}: RecordPaymentDialogProps) {
  const headingId = useId();
  // The due amount comes from subtractions whose binary leftovers (899.8199999…) the field would
  // cut to 899.81, leaving a cent unpaid: it is offered to the cent.
  const [amount, setAmount] = useState(String(roundCents(amountDue)));
  const [method, setMethod] = useState<PaymentMethod>("bank_transfer");
  const [note, setNote] = useState("");
  const label = installmentLabel?.trim() || "deposit";
  const confirm = () => {
    if (saving) return;
    const value = recordedAmount(amount, amountDue);
    if (value !== null) onConfirm(value, method, note.trim());
  };
  const close = () => {
    if (!saving) onClose();
  };
  useDialogKeys(true, close, confirm);
  return (
    <DialogOverlay onClose={close} labelledBy={headingId} panelClassName="w-[380px]">
      <div className="flex flex-col gap-4 p-5" data-testid="record-payment-dialog">
        <h2 id={headingId} className="text-[15px] font-semibold">
          {mode === "deposit" ? `Mark ${label} paid` : "Mark invoice paid"}
        </h2>
        <p className="text-[12px] text-nobra-gray-400">
          {mode === "deposit"
            ? `When the client paid the ${label.toLowerCase()} outside Nobra, mark it paid here.`
            : "When the client paid outside Nobra, mark the invoice paid here. Clears the balance and unlocks gallery downloads."}
        </p>
        <MoneyInput label="Amount" value={amount} onChange={setAmount} disabled={saving} />
        <MethodChips value={method} onChange={setMethod} disabled={saving} />
        <TextField
          label="Note (optional)"
          placeholder="e.g. Paid via GTBank"
          value={note}
          disabled={saving}
          onChange={(event) => setNote(event.target.value)}
        />
        <div className="flex justify-end gap-2">
          <Button variant="secondary" disabled={saving} onClick={close}>
            Cancel
          </Button>
          <Button disabled={saving} onClick={confirm}>
            {saving ? "Saving…" : "Confirm"}
          </Button>
        </div>
      </div>
    </DialogOverlay>
  );
}
