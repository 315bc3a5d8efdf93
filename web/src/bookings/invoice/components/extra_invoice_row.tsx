// One extra-deliverables invoice of a booking: its state and price, sharing, payment, its
// files, and editing or deleting it while that is still allowed.
import { useState } from "react";
import {
  confirmNative,
  deleteExtraDeliverableInvoice,
  updateExtraDeliverableInvoice,
  type ExtraDeliverableInvoice,
} from "../../../lib";
import {
  Button,
  formatAmount,
  MoneyInput,
  parseAmountInput,
  Spinner,
  TextField,
  useToast,
} from "../../../ui";
import { extraInvoiceLabel, type ShareInvoice } from "../lib/share_texts";
import { ExtraInvoiceDownloadButton, RecordInvoicePaymentButton } from "./extra_invoice_buttons";
import { failureText } from "./failure_text";
import { InvoiceShareMenu } from "./invoice_share_menu";

export function shareInvoiceOf(invoice: ExtraDeliverableInvoice): ShareInvoice {
  return {
    id: String(invoice._id ?? invoice.id ?? ""),
    label: invoice.label ?? null,
    price: Number(invoice.price) || 0,
    paid: invoice.paid === true,
  };
}

export interface ExtraInvoiceRowProps {
  bookingId: string;
  invoice: ExtraDeliverableInvoice;
  onUpdated: (invoice: ExtraDeliverableInvoice) => void;
  onDeleted: (id: string) => void;
}

const LINK = "text-[12px] font-medium text-nobra-primary hover:underline disabled:opacity-50";

export function ExtraInvoiceRow({
  bookingId,
  invoice,
  onUpdated,
  onDeleted,
}: ExtraInvoiceRowProps) {
  const { showToast } = useToast();
  const share = shareInvoiceOf(invoice);
  const [editing, setEditing] = useState(false);
  const [label, setLabel] = useState(share.label ?? "");
  const [price, setPrice] = useState(share.price > 0 ? String(share.price) : "");
  const [saving, setSaving] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const editable = !share.paid || share.price === 0;
  const name = extraInvoiceLabel(share.label);

  const save = async () => {
    const value = price.trim() === "" ? 0 : parseAmountInput(price);
    if (value === null || !Number.isFinite(value) || value < 0) {
      showToast("Enter a valid price", "error");
      return;
    }
    setSaving(true);
    try {
      const answer = await updateExtraDeliverableInvoice(bookingId, share.id, {
        price: value,
        label: label.trim(),
      });
      onUpdated(answer.invoice);
      setEditing(false);
      showToast("Invoice updated");
    } catch (failure) {
      showToast(failureText(failure, "Could not update invoice"), "error");
    } finally {
      setSaving(false);
    }
  };

  const remove = async () => {
    const confirmed = await confirmNative(`Delete "${name}"?`, {
      title: "Delete invoice",
      kind: "warning",
    });
    if (!confirmed) return;
    setDeleting(true);
    try {
      await deleteExtraDeliverableInvoice(bookingId, share.id);
      onDeleted(share.id);
      showToast("Invoice deleted");
    } catch (failure) {
      showToast(failureText(failure, "Could not delete invoice"), "error");
    } finally {
      setDeleting(false);
    }
  };

  if (editing) {
    return (
      <div className="flex flex-col gap-2 py-2">
        <TextField
          label="Label (optional)"
          placeholder="e.g. Reception raw files"
          value={label}
          onChange={(event) => setLabel(event.target.value)}
        />
        <MoneyInput label="Price (0 = free)" value={price} onChange={setPrice} />
        <div className="flex justify-end gap-2">
          <Button size="sm" variant="secondary" disabled={saving} onClick={() => setEditing(false)}>
            Cancel
          </Button>
          <Button size="sm" disabled={saving} onClick={() => void save()}>
            {saving ? "Saving…" : "Save"}
          </Button>
        </div>
      </div>
    );
  }

  return (
    <div className="flex flex-col gap-1.5 py-2" data-testid="extra-invoice-row">
      <div className="flex items-center gap-3 text-[13px]">
        <span className="min-w-0 flex-1 truncate font-medium">{name}</span>
        <span
          className={share.paid ? "text-[12px] text-nobra-green" : "text-[12px] text-nobra-yellow"}
        >
          {share.paid ? "Unlocked" : "Awaiting payment"}
        </span>
        <span className="tabular-nums">{share.price > 0 ? formatAmount(share.price) : "Free"}</span>
      </div>
      <div className="flex flex-wrap items-center gap-3">
        {share.price > 0 ? <InvoiceShareMenu bookingId={bookingId} invoice={share} /> : null}
        <RecordInvoicePaymentButton bookingId={bookingId} invoice={share} onPaid={onUpdated} />
        <ExtraInvoiceDownloadButton bookingId={bookingId} invoice={share} />
        {editable ? (
          <>
            <button type="button" className={LINK} onClick={() => setEditing(true)}>
              Edit
            </button>
            <button
              type="button"
              className="text-[12px] font-medium text-nobra-red hover:underline disabled:opacity-50"
              disabled={deleting}
              onClick={() => void remove()}
            >
              {deleting ? <Spinner /> : "Delete"}
            </button>
          </>
        ) : null}
      </div>
    </div>
  );
}
