// The stored payment plan of a booking whose price is locked: each installment with its share,
// amount and due day, shown as it is, since a locked booking saves its session alone.
import type { Booking } from "../../lib";
import { formatAmount } from "../../ui";
import {
  bookingPaymentSchedule,
  formatShortDate,
  hasPaymentSchedule,
  roundShare,
  scheduleRowsFromBooking,
} from "../lib";

export function LockedPlan({ booking }: { booking: Booking }) {
  if (!hasPaymentSchedule(booking)) return null;
  const shares = scheduleRowsFromBooking(booking.paymentSchedule);
  const rows = bookingPaymentSchedule(booking);
  if (rows.length === 0) return null;
  return (
    <section
      className="flex flex-col gap-1.5 rounded-[12px] p-3 ring-1 ring-nobra-border"
      aria-label="Payment plan"
      data-testid="edit-booking-locked-plan"
    >
      <span className="text-[12px] font-medium text-nobra-gray-300">Payment plan</span>
      <ol className="flex flex-col gap-1.5">
        {rows.map((row, index) => {
          const share = shares[index]?.percent;
          return (
            <li
              key={row.id ?? index}
              className="flex items-baseline justify-between gap-2 text-[12px]"
            >
              <span className="flex min-w-0 flex-col">
                <span className="truncate">{row.label}</span>
                <span className="text-[11px] text-nobra-gray-400">
                  {row.dueDate ? `Due ${formatShortDate(row.dueDate)}` : "No due date"}
                </span>
              </span>
              <span className="shrink-0 text-right tabular-nums">
                {typeof share === "number" && share > 0 ? (
                  <span className="mr-2 text-nobra-gray-400">{roundShare(share)}%</span>
                ) : null}
                {formatAmount(row.amount)}
              </span>
            </li>
          );
        })}
      </ol>
    </section>
  );
}
