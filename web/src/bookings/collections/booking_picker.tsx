// Choosing one of a client's bookings for a new collection, or making a booking for them.
import { useEffect, useState } from "react";
import { listClientBookings, type Booking } from "../../lib";
import {
  Button,
  ChevronDownIcon,
  PickerEmpty,
  PickerFooter,
  PickerRow,
  PlusIcon,
  SearchPicker,
  SectionLabel,
  matchesSearch,
  usePagedSearch,
  usePickerState,
} from "../../ui";
import { useDebouncedCallback } from "../hooks/use_debounced_callback";
import { CreateBookingDialog } from "../create/components/create_booking_dialog";
import {
  bookingDateText,
  bookingName,
  bookingPickerLabel,
  idOf,
  isOpenForCollections,
} from "./wizard_text";

const PAGE = 20;

export interface BookingPickerProps {
  /** Shown when the service cannot be asked. */
  bookings: Booking[];
  isLoading: boolean;
  selectedBooking: Booking | null;
  clientId: string;
  clientName: string;
  onSelectBooking: (booking: Booking) => void;
  onRefresh: () => void;
  hideLabel?: boolean;
  variant?: "default" | "minimal";
}

export function BookingPicker({
  bookings: fallback,
  isLoading,
  selectedBooking,
  clientId,
  clientName,
  onSelectBooking,
  onRefresh,
  hideLabel = false,
}: BookingPickerProps) {
  const picker = usePickerState();
  const [creating, setCreating] = useState(false);
  // When the service cannot be asked, the bookings at hand stand in for its first page.
  const pages = usePagedSearch({
    fetchPage: async (search: string, skip: number) => {
      const page = await listClientBookings(clientId, {
        search: search || undefined,
        limit: PAGE,
        skip,
      });
      return { rows: page.filter(isOpenForCollections), returned: page.length };
    },
    pageSize: PAGE,
    failureText: "Could not load bookings",
    fallback: (search) =>
      fallback.filter((b) => isOpenForCollections(b) && matchesSearch(search, bookingName(b))),
  });
  const { rows, loading, error, hasMore } = pages;
  const searchLater = useDebouncedCallback((text: string) => void pages.load(text), 250);

  useEffect(() => {
    if (picker.open) void pages.load("");
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [picker.open, clientId]);

  const search = picker.search.trim();
  return (
    <>
      <SearchPicker
        picker={picker}
        className="flex flex-col gap-1.5"
        above={!hideLabel && <SectionLabel>Booking</SectionLabel>}
        label="Booking"
        minWidth={280}
        layerClassName="max-h-[300px] overflow-y-auto"
        search={{
          placeholder: "Search bookings…",
          entryCount: rows.length,
          autoFocus: true,
          onSearch: (text) => searchLater(text.trim()),
        }}
        listLabel="Bookings"
        trigger={
          <>
            <span className="flex-1 truncate">
              {isLoading && !selectedBooking
                ? "Loading…"
                : selectedBooking
                  ? bookingPickerLabel(selectedBooking)
                  : "Select a booking…"}
            </span>
            <ChevronDownIcon className="text-nobra-gray-500" />
          </>
        }
        footer={
          <>
            {hasMore && (
              <PickerFooter>
                <Button
                  size="sm"
                  variant="ghost"
                  fullWidth
                  disabled={loading}
                  onClick={() => void pages.loadMore(search)}
                >
                  {loading ? "Loading…" : "Load more"}
                </Button>
              </PickerFooter>
            )}
            <PickerFooter>
              <Button
                size="sm"
                variant="ghost"
                fullWidth
                onClick={() => {
                  picker.close();
                  setCreating(true);
                }}
              >
                <PlusIcon />
                {rows.length === 0 && !search
                  ? `Create a booking for ${clientName}`
                  : "Create new booking"}
              </Button>
            </PickerFooter>
          </>
        }
      >
        {rows.length === 0
          ? !loading && (
              <PickerEmpty>
                {error ?? (search ? "No matches" : "No bookings for this client")}
              </PickerEmpty>
            )
          : rows.map((booking) => (
              <PickerRow
                key={idOf(booking)}
                chosen={selectedBooking !== null && idOf(selectedBooking) === idOf(booking)}
                primary={bookingName(booking) || "Untitled"}
                secondary={bookingDateText(booking) || undefined}
                onSelect={() => {
                  onSelectBooking(booking);
                  picker.close();
                }}
              />
            ))}
      </SearchPicker>
      <CreateBookingDialog
        open={creating}
        clientId={clientId}
        clientName={clientName}
        onClose={() => setCreating(false)}
        onCreated={(booking) => {
          onSelectBooking(booking);
          onRefresh();
        }}
      />
    </>
  );
}
