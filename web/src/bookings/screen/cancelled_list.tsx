// The own cancelled bookings, searchable; a row opens the booking to restore it.
import { useEffect, useRef, useState } from "react";
import {
  bookingClientName,
  bookingTitle,
  fetchBookingGroup,
  peekBookingGroup,
  setBookingGroup,
  withoutSharedRecords,
  type Booking,
} from "../../lib";
import { ChevronRightIcon, EmptyState, Spinner, useToast, XCircleIcon } from "../../ui";
import { BookingStatusBadge } from "./parts/status_badge";
import { onListArrowKeys } from "./parts/list_keys";
import { openBooking } from "./parts/open_booking";
import { RowPlaceholders } from "./parts/row_placeholders";

export interface CancelledBookingsListProps {
  onSelectBooking: (booking: Booking) => void;
  refreshToken: number;
  searchQuery: string;
}

export function filterCancelledBookings(bookings: Booking[], query: string): Booking[] {
  const needle = query.trim().toLowerCase();
  if (!needle) return bookings;
  return bookings.filter((booking) =>
    [bookingTitle(booking), bookingClientName(booking), booking.title, booking.eventTitle]
      .filter((part) => typeof part === "string")
      .join(" ")
      .toLowerCase()
      .includes(needle),
  );
}

export function CancelledBookingsList({
  onSelectBooking,
  refreshToken,
  searchQuery,
}: CancelledBookingsListProps) {
  const { showToast } = useToast();
  const cached = peekBookingGroup("cancelled");
  const [bookings, setBookings] = useState<Booking[]>(() =>
    cached ? withoutSharedRecords(cached) : [],
  );
  const [loading, setLoading] = useState(!cached);
  const [openingId, setOpeningId] = useState<string | null>(null);
  const shown = useRef(cached !== undefined);

  useEffect(() => {
    let live = true;
    const silent = shown.current;
    fetchBookingGroup("cancelled", 100)
      .then(
        (list) => {
          setBookingGroup("cancelled", list);
          if (!live) return;
          setBookings(withoutSharedRecords(list));
          shown.current = true;
        },
        () => {
          if (live && !silent) showToast("Could not load cancelled bookings", "error");
        },
      )
      .finally(() => {
        if (live) setLoading(false);
      });
    return () => {
      live = false;
    };
  }, [refreshToken, showToast]);

  const open = (booking: Booking) => {
    const id = booking._id as string;
    setOpeningId(id);
    void openBooking(id, onSelectBooking, (hadCached) => {
      if (!hadCached) onSelectBooking(booking);
    }).finally(() => setOpeningId(null));
  };

  if (loading && bookings.length === 0) return <RowPlaceholders />;
  if (bookings.length === 0) {
    return (
      <EmptyState
        icon={<XCircleIcon className="h-6 w-6" />}
        title="No cancelled bookings"
        description="Cancelled bookings appear here. You can restore them anytime."
      />
    );
  }
  const matches = filterCancelledBookings(bookings, searchQuery);
  if (matches.length === 0) {
    return <EmptyState title="No matches" description="Try a different search term." />;
  }
  return (
    <ul className="flex flex-col gap-1" onKeyDown={onListArrowKeys} data-testid="cancelled-list">
      {matches.map((booking) => {
        const id = booking._id as string;
        const client = bookingClientName(booking);
        return (
          <li key={id}>
            <button
              type="button"
              disabled={openingId === id}
              onClick={() => open(booking)}
              data-testid="cancelled-row"
              className="flex w-full items-center gap-3 rounded-[12px] px-3 py-2.5 text-left hover:bg-nobra-overlay-hover"
            >
              <span className="flex min-w-0 flex-1 flex-col">
                <span className="truncate text-[13px] font-semibold text-nobra-gray-400 line-through">
                  {bookingTitle(booking)}
                </span>
                {client ? (
                  <span className="truncate text-[12px] text-nobra-gray-400">{client}</span>
                ) : null}
              </span>
              <BookingStatusBadge group="cancelled" />
              {openingId === id ? (
                <Spinner />
              ) : (
                <ChevronRightIcon className="text-nobra-gray-400" />
              )}
            </button>
          </li>
        );
      })}
    </ul>
  );
}
