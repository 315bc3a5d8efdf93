// The bookings other studios shared with the user, filtered as the user types.
import { bookingAvatarUrl, bookingTitle, isSharedRecord, type Booking } from "../../lib";
import { Button, EmptyState, UsersIcon } from "../../ui";
import { bookingAvatarName, bookingOwnerLabel } from "../lib";
import { BookingRow } from "./parts/booking_row";
import { onListArrowKeys } from "./parts/list_keys";
import { RowPlaceholders } from "./parts/row_placeholders";
import { VirtualList } from "./parts/virtual_list";

export function filterSharedBookings(bookings: Booking[], query: string): Booking[] {
  const needle = query.trim().toLowerCase();
  if (!needle) return bookings;
  return bookings.filter((booking) =>
    [booking.title, booking.eventTitle, bookingOwnerLabel(booking, true)]
      .filter((part) => typeof part === "string")
      .join(" ")
      .toLowerCase()
      .includes(needle),
  );
}

export interface SharedBookingsListProps {
  bookings: Booking[];
  loading: boolean;
  error: string | null;
  query: string;
  email: string | null;
  onOpen: (booking: Booking) => void;
  onLeave: (booking: Booking) => void;
}

export function SharedBookingsList({
  bookings,
  loading,
  error,
  query,
  email,
  onOpen,
  onLeave,
}: SharedBookingsListProps) {
  const errorBox = error ? (
    <div
      className="rounded-[12px] bg-nobra-red-soft px-4 py-3 text-[13px] text-nobra-red"
      role="alert"
    >
      {error}
    </div>
  ) : null;
  if (loading && bookings.length === 0) return <RowPlaceholders />;
  if (bookings.length === 0) {
    if (errorBox) return errorBox;
    return (
      <EmptyState
        icon={<UsersIcon className="h-6 w-6" />}
        title="No shared bookings yet"
        description={
          email
            ? `Ask a studio owner to invite you at ${email}. You'll upload from the Gallery tab once you're added.`
            : "Ask a studio owner to invite you. You'll upload from the Gallery tab once you're added."
        }
      />
    );
  }
  const matches = filterSharedBookings(bookings, query);
  return (
    <div className="flex min-h-0 flex-1 flex-col gap-3">
      {errorBox}
      {matches.length === 0 ? (
        <EmptyState title="No matches" description="Try a different search term." />
      ) : (
        <VirtualList
          items={matches}
          itemKey={(booking) => booking._id as string}
          estimatePx={72}
          onKeyDown={onListArrowKeys}
          testId="shared-list"
          renderItem={(booking) => {
            const shared = isSharedRecord(booking);
            return (
              <BookingRow
                booking={booking}
                meta={bookingOwnerLabel(booking, shared)}
                avatarUrl={bookingAvatarUrl(booking, shared)}
                avatarName={bookingAvatarName(booking, shared)}
                onClick={() => onOpen(booking)}
                trailing={
                  <Button
                    size="sm"
                    variant="secondary"
                    aria-label={`Leave ${bookingTitle(booking)}`}
                    onClick={(event) => {
                      event.stopPropagation();
                      onLeave(booking);
                    }}
                    onKeyDown={(event) => event.stopPropagation()}
                  >
                    Leave
                  </Button>
                }
              />
            );
          }}
        />
      )}
    </div>
  );
}
