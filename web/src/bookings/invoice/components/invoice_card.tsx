// The booking detail's "Invoice" card: the live invoice with its controls, or, for a cancelled
// booking, the payment history that is kept.
import type { ReactNode } from "react";
import type { Booking } from "../../../lib";
import { Card } from "../../../ui";
import {
  bookingAmountPaid,
  bookingMoneySummary,
  CANCELLED_BOOKING_NOTICE,
  isCancellableStatus,
  isCancelledStatus,
} from "../../lib";
import { BookingInvoiceSection } from "./booking_invoice_section";
import { PaymentSummary } from "./payment_summary";

export interface InvoiceCardProps {
  booking: Booking;
  onBookingUpdated: (booking: Booking) => void;
  onBookingCancelled?: () => void;
  /** Controls in the card's heading (edit, book again), given by the detail pane. */
  actions?: ReactNode;
}

export function CancelledInvoiceSummary({ booking }: { booking: Booking }) {
  if (!(bookingMoneySummary(booking).total > 0) && !(bookingAmountPaid(booking) > 0)) return null;
  return (
    <div className="flex flex-col gap-3">
      <PaymentSummary booking={booking} />
      <p className="text-[12px] text-nobra-gray-400">{CANCELLED_BOOKING_NOTICE}</p>
    </div>
  );
}

export function InvoiceCard({
  booking,
  onBookingUpdated,
  onBookingCancelled,
  actions,
}: InvoiceCardProps) {
  const cancelled = isCancelledStatus(booking.status);
  return (
    <Card className="flex flex-col gap-3 p-4" data-testid="invoice-card">
      <div className="flex items-center gap-2">
        <h3 className="flex-1 text-[13px] font-semibold">Invoice</h3>
        {cancelled ? null : actions}
      </div>
      {cancelled ? (
        <CancelledInvoiceSummary booking={booking} />
      ) : (
        <BookingInvoiceSection
          booking={booking}
          onBookingUpdated={onBookingUpdated}
          showCancel={isCancellableStatus(booking.status)}
          onBookingCancelled={() => onBookingCancelled?.()}
        />
      )}
    </Card>
  );
}
