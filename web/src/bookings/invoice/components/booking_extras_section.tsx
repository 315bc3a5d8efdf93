// The booking's extra-deliverables invoices, kept locally so edits show at once.
import { useEffect, useState } from "react";
import type { Booking, ExtraDeliverableInvoice } from "../../../lib";
import { Card } from "../../../ui";
import { ExtraInvoiceRow, shareInvoiceOf } from "./extra_invoice_row";

export function BookingExtrasSection({ booking }: { booking: Booking }) {
  const [invoices, setInvoices] = useState<ExtraDeliverableInvoice[]>(
    booking.extraDeliverableInvoices ?? [],
  );
  useEffect(() => setInvoices(booking.extraDeliverableInvoices ?? []), [booking]);
  const bookingId = booking._id as string;
  if (invoices.length === 0) return null;
  return (
    <Card className="flex flex-col p-4" data-testid="booking-extras-section">
      <h3 className="text-[13px] font-semibold">Extra deliverables</h3>
      <div className="flex flex-col divide-y divide-nobra-border">
        {invoices.map((invoice) => (
          <ExtraInvoiceRow
            key={shareInvoiceOf(invoice).id}
            bookingId={bookingId}
            invoice={invoice}
            onUpdated={(updated) =>
              setInvoices((list) =>
                list.map((item) =>
                  shareInvoiceOf(item).id === shareInvoiceOf(updated).id ? updated : item,
                ),
              )
            }
            onDeleted={(id) =>
              setInvoices((list) => list.filter((item) => shareInvoiceOf(item).id !== id))
            }
          />
        ))}
      </div>
    </Card>
  );
}
