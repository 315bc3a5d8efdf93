// One booking in a list: avatar, title, channel and meta line, status, payment and date.
import type { ReactNode } from "react";
import { Avatar, joinClassNames } from "../../../ui";
import { bookingTitle, isSharedRecord, type Booking } from "../../../lib";
import {
  formatEventDateRange,
  formatShortDate,
  isMultiDayEvent,
  isRealDate,
  titleCaseWords,
} from "../../lib";
import { BookingChannelGlyph } from "./channel_glyph";
import { onCardKeyDown } from "./list_keys";
import { PaymentProgressBadge } from "./payment_progress_badge";
import { BookingStatusBadge } from "./status_badge";

export interface BookingRowProps {
  booking: Booking;
  meta?: string | null;
  avatarUrl?: string | null;
  avatarName?: string | null;
  trailing?: ReactNode;
  compact?: boolean;
  onClick?: () => void;
}

const text = (value: unknown) => (typeof value === "string" ? value : null);

export function bookingRowDate(booking: Booking): string | null {
  const start = text(booking.eventDate);
  const end = text(booking.eventEndDate);
  if (!isRealDate(start)) return null;
  return isMultiDayEvent(start, end) ? formatEventDateRange(start, end) : formatShortDate(start);
}

export function BookingRow({
  booking,
  meta,
  avatarUrl,
  avatarName,
  trailing,
  compact = false,
  onClick,
}: BookingRowProps) {
  const total = typeof booking.totalAmount === "number" ? booking.totalAmount : 0;
  const date = bookingRowDate(booking);
  const interactive = onClick !== undefined;
  return (
    <div
      role={interactive ? "button" : undefined}
      tabIndex={interactive ? 0 : undefined}
      onClick={onClick}
      onKeyDown={interactive ? (event) => onCardKeyDown(event, onClick) : undefined}
      className={joinClassNames(
        "@container flex items-center gap-3 rounded-[12px] px-3 text-left",
        compact ? "py-2" : "py-2.5",
        interactive &&
          "cursor-pointer outline-none hover:bg-nobra-overlay-hover focus-visible:ring-2 focus-visible:ring-nobra-primary",
      )}
      data-testid="booking-row"
    >
      {avatarName !== undefined ? (
        <Avatar name={avatarName ?? ""} src={avatarUrl} shape="square" className="h-9 w-9" />
      ) : null}
      <div className="flex min-w-0 flex-1 flex-col gap-0.5">
        <div className="flex min-w-0 items-center gap-2">
          <span className="truncate text-[13px] font-semibold text-nobra-fg">
            {titleCaseWords(bookingTitle(booking))}
          </span>
          <BookingStatusBadge status={booking.status} />
        </div>
        <div className="flex min-w-0 items-center gap-1.5 text-[12px] text-nobra-gray-400">
          <BookingChannelGlyph booking={booking} size="xs" />
          {meta ? <span className="truncate">{meta}</span> : null}
        </div>
        {total > 0 && !isSharedRecord(booking) ? (
          <div className="mt-1 max-w-[260px]">
            <PaymentProgressBadge
              booking={booking}
              totalAmount={booking.totalAmount}
              amountPaid={booking.amountPaid}
              size={compact ? "sm" : "md"}
            />
          </div>
        ) : null}
      </div>
      {date ? (
        <span className="hidden shrink-0 text-[12px] text-nobra-gray-400 @[420px]:inline">
          {date}
        </span>
      ) : null}
      {trailing}
    </div>
  );
}
