// An extra invoice's own actions: mark it paid when the client paid outside the application,
// and download its files.
import { useState } from "react";
import {
  getExtraDeliverableDownloadUrls,
  recordExtraDeliverablePayment,
  type ExtraDeliverableInvoice,
} from "../../../lib";
import { ConfirmDialog, TextField, useDownloads, useToast } from "../../../ui";
import type { ShareInvoice } from "../lib/share_texts";
import { failureText } from "./failure_text";
import { MethodChips } from "./method_chips";
import type { PaymentMethod } from "./payment_methods";

const LINK = "text-[12px] font-medium text-nobra-primary hover:underline disabled:opacity-50";

export function RecordInvoicePaymentButton({
  bookingId,
  invoice,
  onPaid,
}: {
  bookingId: string;
  invoice: ShareInvoice;
  onPaid: (invoice: ExtraDeliverableInvoice) => void;
}) {
  const { showToast } = useToast();
  const [open, setOpen] = useState(false);
  const [method, setMethod] = useState<PaymentMethod>("bank_transfer");
  const [note, setNote] = useState("");
  const [saving, setSaving] = useState(false);
  if (invoice.paid || !(invoice.price > 0)) return null;
  const confirm = async () => {
    setSaving(true);
    try {
      const answer = await recordExtraDeliverablePayment(bookingId, invoice.id, { method, note });
      setOpen(false);
      setMethod("bank_transfer");
      setNote("");
      showToast("Invoice marked paid");
      onPaid(answer.invoice);
    } catch (failure) {
      showToast(failureText(failure, "Could not mark invoice paid"), "error");
    } finally {
      setSaving(false);
    }
  };
  return (
    <>
      <button type="button" className={LINK} onClick={() => setOpen(true)}>
        Mark as paid
      </button>
      <ConfirmDialog
        open={open}
        title="Mark invoice paid"
        description="When the client paid outside Nobra, mark this invoice paid here."
        confirmLabel="Confirm"
        confirming={saving}
        widthClass="w-[360px]"
        onClose={() => {
          if (!saving) setOpen(false);
        }}
        onConfirm={confirm}
      >
        <div className="flex flex-col gap-3">
          <MethodChips value={method} onChange={setMethod} disabled={saving} />
          <TextField
            label="Note (optional)"
            placeholder="e.g. Paid via GTBank"
            value={note}
            disabled={saving}
            onChange={(event) => setNote(event.target.value)}
          />
        </div>
      </ConfirmDialog>
    </>
  );
}

export function ExtraInvoiceDownloadButton({
  bookingId,
  invoice,
}: {
  bookingId: string;
  invoice: ShareInvoice;
}) {
  const { showToast } = useToast();
  const { startDownload, isDownloading } = useDownloads();
  const [fetching, setFetching] = useState(false);
  const download = async () => {
    setFetching(true);
    try {
      const files = await getExtraDeliverableDownloadUrls(bookingId, invoice.id);
      setFetching(false);
      await startDownload(
        files.map((file, index) => ({
          url: file.url,
          file_name: file.file_name || `file-${index + 1}`,
        })),
      );
    } catch (failure) {
      showToast(failureText(failure, "Could not download files"), "error");
    } finally {
      setFetching(false);
    }
  };
  return (
    <button
      type="button"
      className={LINK}
      disabled={fetching || isDownloading}
      onClick={() => void download()}
    >
      Download
    </button>
  );
}
