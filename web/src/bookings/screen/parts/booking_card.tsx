// The body of a pipeline card and of its floating copy while it is dragged.
import type { ReactNode } from "react";
import { ClockIcon } from "../../../ui";
import { bookingClientName, bookingTitle, isSharedRecord, ownerName } from "../../../lib";
import type { Booking, Calendar } from "../../../lib";
import { bookingWhenSummary } from "../../lib";
import { BookingChannelGlyph } from "./channel_glyph";
import { CalendarIcon, UsersIcon } from "../../../ui";
import { PaymentProgressBadge } from "./payment_progress_badge";
import { BookingStatusBadge } from "./status_badge";

export interface BookingCardProps {
  booking: Booking;
  menu?: ReactNode;
  calendarById: ReadonlyMap<string, Calendar>;
}

function CalendarChip({ calendar }: { calendar: Calendar }) {
  const tooltip = calendar.is_default
    ? `${calendar.name} \u2014 your default studio calendar`
    : calendar.name;
  return (
    <span className="inline-flex min-w-0 items-center gap-1" title={tooltip}>
      <span
        className="h-2 w-2 shrink-0 rounded-full"
        style={{ backgroundColor: calendar.color?.solid ?? "var(--color-nobra-gray-400)" }}
      />
      <span className="truncate">{calendar.name}</span>
    </span>
  );
}

export function BookingCard({ booking, menu, calendarById }: BookingCardProps) {
  const shared = isSharedRecord(booking);
  const owner = ownerName(booking);
  const client = bookingClientName(booking);
  const when = bookingWhenSummary(booking);
  const calendarId = typeof booking.calendarId === "string" ? booking.calendarId : null;
  const calendar = calendarId ? calendarById.get(calendarId) : undefined;
  const total = typeof booking.totalAmount === "number" ? booking.totalAmount : 0;
  const sharedLabel = owner ? `Shared by ${owner}` : "Shared booking";
  return (
    <div className="flex flex-col gap-1.5">
      <div className="flex items-start gap-2">
        <span className="line-clamp-2 min-w-0 flex-1 text-[13px] font-semibold text-nobra-fg">
          {bookingTitle(booking)}
        </span>
        {shared ? (
          <span
            role="img"
            aria-label={sharedLabel}
            title={sharedLabel}
            className="text-nobra-primary"
          >
            <UsersIcon />
          </span>
        ) : null}
        {menu}
      </div>
      {client ? (
        <div className="flex min-w-0 items-center gap-1.5 text-[12px] text-nobra-gray-400">
          <BookingChannelGlyph booking={booking} size="xs" />
          <span className="truncate">{client}</span>
        </div>
      ) : null}
      <BookingStatusBadge status={booking.status} preferStatusLabel />
      {when.date || when.time || calendar ? (
        <div className="flex flex-wrap items-center gap-x-3 gap-y-1 text-[11px] text-nobra-gray-400">
          {when.date ? (
            <span className="inline-flex items-center gap-1">
              <CalendarIcon className="h-3 w-3" />
              {when.date}
            </span>
          ) : null}
          {when.time ? (
            <span className="inline-flex items-center gap-1">
              <ClockIcon className="h-3 w-3" />
              {when.time}
            </span>
          ) : null}
          {calendar ? <CalendarChip calendar={calendar} /> : null}
        </div>
      ) : null}
      {total > 0 ? (
        <PaymentProgressBadge
          booking={booking}
          totalAmount={booking.totalAmount}
          amountPaid={booking.amountPaid}
        />
      ) : null}
    </div>
  );
}
