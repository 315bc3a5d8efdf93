// Choosing the booking an expense is charged to: searched and paged from the service.
import { useEffect, useState } from "react";
import {
  bookingClientName,
  bookingTitle,
  entityId,
  isSharedRecord,
  listBookings,
  listMembershipBookings,
  type Booking,
} from "../../lib";
import {
  Button,
  ChevronDownIcon,
  PICKER_LAYER_Z,
  PickerEmpty,
  PickerFooter,
  PickerRow,
  SearchPicker,
  usePagedSearch,
  usePickerState,
} from "../../ui";
import { useDebouncedCallback } from "../hooks/use_debounced_callback";
import { bookingPickLabel } from "./expense_form";

export const BOOKING_PICKER_PAGE = 20;
const SEARCH_DEBOUNCE_MS = 250;

export interface BookingSearchPickerProps {
  value: string;
  onChange: (id: string, booking: Booking | null) => void;
  /** The label of a value that is not among the loaded bookings. */
  displayLabel?: string;
  placeholder?: string;
  disabled?: boolean;
  membershipId?: string | null;
}

async function loadPage(membershipId: string | null | undefined, search: string, skip: number) {
  const query = { search: search || undefined, limit: BOOKING_PICKER_PAGE, skip };
  const page = membershipId
    ? await listMembershipBookings(membershipId, query)
    : await listBookings({ ...query, ownedOnly: true });
  const usable = page.filter(
    (booking) => booking.status !== "cancelled" && (membershipId || !isSharedRecord(booking)),
  );
  return { returned: page.length, rows: usable };
}

export function BookingSearchPicker({
  value,
  onChange,
  displayLabel,
  placeholder = "Select a booking…",
  disabled = false,
  membershipId,
}: BookingSearchPickerProps) {
  const picker = usePickerState();
  const [remembered, setRemembered] = useState("");
  const pages = usePagedSearch({
    fetchPage: (text: string, skip: number) => loadPage(membershipId, text, skip),
    pageSize: BOOKING_PICKER_PAGE,
    failureText: "Could not load bookings",
  });
  const { rows: bookings, loading, error, hasMore } = pages;
  const searchLater = useDebouncedCallback(
    (text: string) => void pages.load(text),
    SEARCH_DEBOUNCE_MS,
  );

  useEffect(() => {
    if (picker.open) void pages.load("");
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [picker.open]);

  useEffect(() => {
    if (!value) setRemembered("");
  }, [value]);

  const loaded = bookings.find((booking) => entityId(booking) === value);
  const shownLabel =
    (value && (remembered || displayLabel || (loaded && bookingPickLabel(loaded)))) || "";

  const choose = (booking: Booking) => {
    onChange(entityId(booking), booking);
    setRemembered(bookingPickLabel(booking));
    picker.close();
  };

  const search = picker.search;
  return (
    <SearchPicker
      picker={picker}
      disabled={disabled}
      label="Booking"
      minWidth={280}
      zIndex={PICKER_LAYER_Z}
      search={{
        placeholder: "Search bookings…",
        entryCount: bookings.length,
        autoFocus: true,
        onSearch: (text) => searchLater(text.trim()),
      }}
      listLabel="Bookings"
      trigger={
        <>
          <span className={`flex-1 truncate ${shownLabel ? "" : "text-nobra-gray-500"}`}>
            {shownLabel || placeholder}
          </span>
          <ChevronDownIcon className="text-nobra-gray-500" />
        </>
      }
      footer={
        hasMore &&
        !error && (
          <PickerFooter>
            <Button
              size="sm"
              variant="ghost"
              fullWidth
              disabled={loading}
              onClick={() => void pages.loadMore(search.trim())}
            >
              {loading ? "Loading…" : "Load more"}
            </Button>
          </PickerFooter>
        )
      }
    >
      {error ? (
        <p className="px-3 py-3 text-[12px] text-nobra-red">{error}</p>
      ) : bookings.length === 0 ? (
        !loading && <PickerEmpty>{search.trim() ? "No matches" : "No bookings yet"}</PickerEmpty>
      ) : (
        bookings.map((booking) => (
          <PickerRow
            key={entityId(booking)}
            chosen={entityId(booking) === value}
            primary={bookingTitle(booking)}
            secondary={bookingClientName(booking) ?? undefined}
            onSelect={() => choose(booking)}
          />
        ))
      )}
    </SearchPicker>
  );
}
