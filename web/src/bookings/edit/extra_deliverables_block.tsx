// The booking's extra-deliverables invoices inside the edit form: the link that unlocks them,
// one row per invoice, and a small form for a new one.
import { useEffect, useState } from "react";
import {
  clipboard,
  createExtraDeliverableInvoice,
  extraDeliverablesShareUrl,
  invalidateBookingCaches,
  type Booking,
  type ExtraDeliverableInvoice,
} from "../../lib";
import { Button, MoneyInput, TextField, parseAmountInput, useToast } from "../../ui";
import { messageOr } from "../form/lib/error_message";
import { ExtraInvoiceRow } from "../invoice/lazy";

const invoiceId = (invoice: ExtraDeliverableInvoice) => String(invoice._id ?? invoice.id ?? "");

/** The price typed into "Price (0 = free)": blank is free; null when it is not a price. */
export function extraInvoicePrice(text: string): number | null {
  if (text.trim() === "") return 0;
  const value = parseAmountInput(text);
  return value !== null && Number.isFinite(value) && value >= 0 ? value : null;
}

export function ExtraDeliverablesBlock({ booking }: { booking: Booking }) {
  const { showToast } = useToast();
  const bookingId = booking._id as string;
  const [invoices, setInvoices] = useState<ExtraDeliverableInvoice[]>(
    booking.extraDeliverableInvoices ?? [],
  );
  useEffect(() => setInvoices(booking.extraDeliverableInvoices ?? []), [booking]);
  const [adding, setAdding] = useState(false);
  const [label, setLabel] = useState("");
  const [price, setPrice] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  const closeForm = () => {
    setAdding(false);
    setLabel("");
    setPrice("");
    setError(null);
  };

  const copyLink = async () => {
    const code = String(booking.bookingCode ?? booking.booking_code ?? "").trim();
    if (!code) {
      showToast("This booking doesn't have a gallery link yet", "error");
      return;
    }
    try {
      await clipboard.writeText(extraDeliverablesShareUrl(code));
      showToast("Extra deliverables link copied");
    } catch {
      showToast("Could not copy link", "error");
    }
  };

  const create = async () => {
    const value = extraInvoicePrice(price);
    if (value === null) {
      setError("Enter a valid price");
      return;
    }
    setError(null);
    setSaving(true);
    try {
      const answer = await createExtraDeliverableInvoice(bookingId, {
        price: value,
        label: label.trim() || undefined,
      });
      setInvoices((list) => [...list, answer.invoice]);
      invalidateBookingCaches(bookingId);
      closeForm();
      showToast(value > 0 ? "Invoice added" : "Unlocked for free");
    } catch (failure) {
      setError(messageOr(failure, "Could not add invoice"));
    } finally {
      setSaving(false);
    }
  };

  return (
    <section className="flex flex-col gap-2" data-testid="edit-extra-deliverables">
      <div className="flex items-center justify-between gap-2">
        <h3 className="text-[13px] font-semibold">Extra deliverables</h3>
        {invoices.length > 0 && (
          <button
            type="button"
            className="text-[12px] font-medium text-nobra-primary hover:underline"
            onClick={() => void copyLink()}
          >
            Copy link
          </button>
        )}
      </div>
      <p className="text-[12px] text-nobra-gray-400">
        Independent of the invoice above — raw/original files sold separately, paid or free.
      </p>
      {invoices.length > 0 && (
        <div className="flex flex-col divide-y divide-nobra-border">
          {invoices.map((invoice) => (
            <ExtraInvoiceRow
              key={invoiceId(invoice)}
              bookingId={bookingId}
              invoice={invoice}
              onUpdated={(updated) => {
                setInvoices((list) =>
                  list.map((item) => (invoiceId(item) === invoiceId(updated) ? updated : item)),
                );
                invalidateBookingCaches(bookingId);
              }}
              onDeleted={(id) => {
                setInvoices((list) => list.filter((item) => invoiceId(item) !== id));
                invalidateBookingCaches(bookingId);
              }}
            />
          ))}
        </div>
      )}
      {adding ? (
        <div
          className="flex flex-col gap-2 rounded-[12px] bg-nobra-overlay p-3 ring-1 ring-nobra-border"
          data-testid="new-extra-invoice"
        >
          <TextField
            label="Label (optional)"
            placeholder="e.g. Reception raw files"
            autoFocus
            value={label}
            onChange={(event) => setLabel(event.target.value)}
          />
          <MoneyInput label="Price (0 = free)" value={price} onChange={setPrice} />
          {error && <p className="text-[12px] text-nobra-red">{error}</p>}
          <div className="flex justify-end gap-2">
            <Button size="sm" variant="secondary" disabled={saving} onClick={closeForm}>
              Cancel
            </Button>
            <Button size="sm" loading={saving} loadingText="Saving…" onClick={() => void create()}>
              Create invoice
            </Button>
          </div>
        </div>
      ) : (
        <div>
          <Button size="sm" variant="secondary" onClick={() => setAdding(true)}>
            New invoice
          </Button>
        </div>
      )}
    </section>
  );
}
