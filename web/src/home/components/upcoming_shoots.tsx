// The next shoots on the calendar, each a button that opens its booking.
import type { CSSProperties } from "react";
import { bookingClientName, bookingTitle, entityId, isSharedRecord, ownerName } from "../../lib";
import type { Booking, Calendar } from "../../lib";
import { bookingWhenSummary } from "../../bookings";
import { SharedBookingIcon } from "../../team";
import { Button, joinClassNames, LocationIcon } from "../../ui";
import { dateTile, relativeDay, upcomingShoots } from "../lib/home_texts";

export interface UpcomingShootsProps {
  bookings: readonly Booking[];
  loading: boolean;
  calendars: readonly Calendar[];
  defaultCalendarId: string | null;
  onSelectBooking?: (booking: Booking) => void;
  onNavigateToBookings?: () => void;
}

function calendarOf(booking: Booking, props: UpcomingShootsProps): Calendar | undefined {
  const id = typeof booking.calendarId === "string" ? booking.calendarId : props.defaultCalendarId;
  return id ? props.calendars.find((calendar) => calendar.id === id) : undefined;
}

function DateTile({
  booking,
  calendar,
  highlighted,
}: {
  booking: Booking;
  calendar: Calendar | undefined;
  highlighted: boolean;
}) {
  const tile = dateTile(booking.eventDate);
  const colors = calendar?.color;
  const style: CSSProperties | undefined = colors
    ? { backgroundColor: colors.soft, color: colors.ink }
    : undefined;
  const title = calendar
    ? calendar.is_default
      ? `${calendar.name} — your default studio calendar`
      : calendar.name
    : undefined;
  return (
    <span
      title={title}
      style={style}
      className={joinClassNames(
        "flex h-12 w-12 shrink-0 flex-col items-center justify-center rounded-[12px]",
        !colors &&
          (highlighted ? "bg-nobra-primary text-white" : "text-nobra-fg ring-1 ring-nobra-border"),
      )}
    >
      <span className="text-[17px] leading-none font-semibold">{tile?.day ?? "–"}</span>
      <span className="text-[10px] font-semibold tracking-wide">{tile?.month ?? ""}</span>
    </span>
  );
}

function ShootRow({
  booking,
  first,
  props,
}: {
  booking: Booking;
  first: boolean;
  props: UpcomingShootsProps;
}) {
  const when = bookingWhenSummary(booking);
  const relative = first ? relativeDay(booking.eventDate) : null;
  const shared = isSharedRecord(booking);
  const owner = shared ? ownerName(booking) : null;
  const client = bookingClientName(booking);
  return (
    <button
      type="button"
      data-testid="upcoming-shoot"
      onClick={() => props.onSelectBooking?.(booking)}
      className="flex w-full items-center gap-3 rounded-[12px] px-3 py-2.5 text-left transition-colors hover:bg-nobra-overlay-hover"
    >
      <DateTile
        booking={booking}
        calendar={calendarOf(booking, props)}
        highlighted={relative !== null}
      />
      <span className="flex min-w-0 flex-1 flex-col gap-0.5">
        {relative && (
          <span className="truncate text-[11px] font-semibold text-nobra-primary">
            {relative}
            {when.location ? ` · ${when.location}` : ""}
          </span>
        )}
        <span className="flex min-w-0 items-center gap-1.5 text-[13px] font-medium text-nobra-fg">
          <span className="truncate">{bookingTitle(booking)}</span>
          {shared && (
            <span
              title={owner ? `Shared by ${owner}` : "Shared booking"}
              className="text-nobra-gray-400"
            >
              <SharedBookingIcon className="h-3.5 w-3.5" />
            </span>
          )}
        </span>
        <span className="flex min-w-0 items-center gap-2 text-[12px] text-nobra-gray-400">
          {client && <span className="truncate">{client}</span>}
          {!relative && when.location && (
            <span className="flex min-w-0 items-center gap-1">
              <LocationIcon className="h-3 w-3" />
              <span className="truncate">{when.location}</span>
            </span>
          )}
        </span>
      </span>
      {when.time && (
        <span className="flex shrink-0 flex-col items-end text-[12px] text-nobra-gray-400">
          {when.time.split(" · ").map((part) => (
            <span key={part}>{part}</span>
          ))}
        </span>
      )}
    </button>
  );
}

export function UpcomingShoots(props: UpcomingShootsProps) {
  const list = upcomingShoots(props.bookings);
  return (
    <section className="flex min-w-0 flex-col gap-3" aria-label="Upcoming shoots">
      <div className="flex items-center justify-between">
        <h2 className="text-[15px] font-semibold text-nobra-fg">Upcoming shoots</h2>
        {list.length > 0 && props.onNavigateToBookings && (
          <button
            type="button"
            onClick={props.onNavigateToBookings}
            className="text-[12px] font-medium text-nobra-primary hover:underline"
          >
            All bookings
          </button>
        )}
      </div>
      <div className="h-[420px] overflow-y-auto rounded-card bg-nobra-card p-2 ring-1 ring-nobra-border">
        {props.loading && list.length === 0 ? (
          [0, 1, 2].map((i) => (
            <div
              key={i}
              data-testid="upcoming-shimmer"
              className="m-1 h-14 animate-pulse rounded-[12px] bg-nobra-surface-2"
            />
          ))
        ) : list.length === 0 ? (
          <div className="flex h-full flex-col items-center justify-center gap-2 text-center">
            <EmptyCalendar />
            <p className="text-[14px] font-semibold text-nobra-fg">Nothing on the calendar</p>
            <p className="text-[12px] text-nobra-gray-400">
              New bookings with a date show up here.
            </p>
            {props.onNavigateToBookings && (
              <Button size="sm" className="mt-2" onClick={props.onNavigateToBookings}>
                New booking
              </Button>
            )}
          </div>
        ) : (
          list.map((booking, index) => (
            <ShootRow key={entityId(booking)} booking={booking} first={index === 0} props={props} />
          ))
        )}
      </div>
    </section>
  );
}

function EmptyCalendar() {
  return (
    <svg
      aria-hidden="true"
      viewBox="0 0 64 64"
      className="h-14 w-14 text-nobra-gray-500"
      fill="none"
    >
      <rect x="10" y="14" width="44" height="40" rx="8" stroke="currentColor" strokeWidth="2.5" />
      <path
        d="M10 26h44M22 9v10M42 9v10"
        stroke="currentColor"
        strokeWidth="2.5"
        strokeLinecap="round"
      />
      <circle cx="32" cy="40" r="3" fill="currentColor" />
    </svg>
  );
}
