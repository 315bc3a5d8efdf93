import { useState, type KeyboardEvent } from "react";
import { balanceTextClass, bookingStatusLabel } from "../../bookings";
import { Card, ChevronDownIcon, joinClassNames } from "../../ui";
import type { ClientReceivable, ReceivableBooking } from "../lib/dashboard";
import { clientInitials } from "../lib/figures";
import { openBalanceCountLabel } from "../lib/open_balances";
import type { AmountFormatter } from "./money_text";

export interface OutstandingClientGroupProps {
  group: ClientReceivable;
  fmt: AmountFormatter;
  /** Opens one of the group's bookings; without it the rows only show. */
  onOpenBooking?: (bookingId: string) => void;
}

/** Up and Down move between the rows of a list. */
function moveBetweenRows(event: KeyboardEvent<HTMLElement>) {
  if (event.key !== "ArrowDown" && event.key !== "ArrowUp") return;
  const rows = [
    ...(event.currentTarget.parentElement?.querySelectorAll<HTMLElement>("[data-row]") ?? []),
  ];
  const next = rows[rows.indexOf(event.currentTarget) + (event.key === "ArrowDown" ? 1 : -1)];
  if (next) {
    event.preventDefault();
    next.focus();
  }
}

export function OutstandingClientGroup({ group, fmt, onOpenBooking }: OutstandingClientGroupProps) {
  const [open, setOpen] = useState(false);
  const overdue = group.overdueAmount > 0;
  return (
    <Card className="overflow-hidden" data-testid="money-client-group">
      <button
        type="button"
        aria-expanded={open}
        className="flex w-full items-center gap-3 px-4 py-3 text-left hover:bg-nobra-card-hover"
        onClick={() => setOpen((was) => !was)}
      >
        <span className="flex h-8 w-8 shrink-0 items-center justify-center rounded-full bg-nobra-primary-soft text-[12px] font-semibold text-nobra-primary">
          {clientInitials(group.clientName)}
        </span>
        <span className="min-w-0 flex-1">
          <span className="block truncate text-[13px] font-medium">{group.clientName}</span>
          <span className="block truncate text-[12px] text-nobra-gray-400">
            {openBalanceCountLabel(group)}
          </span>
        </span>
        <span className="text-right">
          <span
            className={joinClassNames(
              "block text-[13px] font-semibold tabular-nums",
              balanceTextClass(group.totalDue, overdue),
            )}
          >
            {fmt(group.totalDue)}
          </span>
          {overdue && (
            <span className="block text-[11px] text-nobra-red tabular-nums">
              {fmt(group.overdueAmount)} overdue
            </span>
          )}
        </span>
        <ChevronDownIcon
          className={joinClassNames(
            "h-4 w-4 text-nobra-gray-400 transition-transform",
            open && "rotate-180",
          )}
        />
      </button>
      {open && (
        <div className="border-t border-nobra-border">
          {group.bookings.map((booking) => (
            <ReceivableBookingRow
              key={booking.id}
              booking={booking}
              fmt={fmt}
              onOpen={onOpenBooking && (() => onOpenBooking(booking.id))}
            />
          ))}
        </div>
      )}
    </Card>
  );
}

export function ReceivableBookingRow({
  booking,
  fmt,
  onOpen,
}: {
  booking: ReceivableBooking;
  fmt: AmountFormatter;
  onOpen?: () => void;
}) {
  const status = bookingStatusLabel(booking.status);
  const onKeyDown = (event: KeyboardEvent<HTMLElement>) => {
    if (onOpen && (event.key === "Enter" || event.key === " ")) {
      event.preventDefault();
      onOpen();
      return;
    }
    moveBetweenRows(event);
  };
  return (
    <div
      data-row
      tabIndex={0}
      role={onOpen ? "button" : undefined}
      onClick={onOpen}
      onKeyDown={onKeyDown}
      className={joinClassNames(
        "flex items-center gap-3 px-4 py-2.5 pl-[60px] outline-none focus-visible:bg-nobra-card-hover",
        onOpen && "cursor-pointer hover:bg-nobra-card-hover",
      )}
      data-testid="money-receivable-booking"
    >
      <span className="min-w-0 flex-1">
        <span className="block truncate text-[13px]">
          {booking.bookingLabel?.trim() || "Booking"}
        </span>
        <span className="block truncate text-[12px] text-nobra-gray-400">
          {status}
          {booking.isOverdue ? " · Overdue" : ""}
        </span>
      </span>
      <span
        className={joinClassNames(
          "text-[13px] font-medium tabular-nums",
          balanceTextClass(booking.amountDue, booking.isOverdue),
        )}
      >
        {fmt(booking.amountDue)}
      </span>
    </div>
  );
}
