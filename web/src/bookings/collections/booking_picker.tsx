// Choosing one of a client's bookings for a new collection, or making a booking for them.
import { useEffect, useRef, useState } from "react";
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
  errorText,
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
  const [rows, setRows] = useState<Booking[]>([]);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [nextSkip, setNextSkip] = useState(0);
  const [hasMore, setHasMore] = useState(false);
  const [creating, setCreating] = useState(false);
  const latest = useRef(0);

  const load = async (search: string, skip: number) => {
    const call = ++latest.current;
    setLoading(true);
    try {
      const page = await listClientBookings(clientId, {
        search: search || undefined,
        limit: PAGE,
        skip,
      });
      if (call !== latest.current) return;
      const open = page.filter(isOpenForCollections);
      setRows((shown) => (skip > 0 ? [...shown, ...open] : open));
      setNextSkip(skip + page.length);
      setHasMore(page.length >= PAGE);
      setError(null);
    } catch (failure) {
      if (call !== latest.current) return;
      if (skip === 0) {
        const needle = search.toLowerCase();
        setRows(
          fallback
            .filter(isOpenForCollections)
            .filter((b) => !needle || bookingName(b).toLowerCase().includes(needle)),
        );
      }
      setHasMore(false);
      setError(errorText(failure, "Could not load bookings"));
    } finally {
      if (call === latest.current) setLoading(false);
    }
  };
  const searchLater = useDebouncedCallback((text: string) => void load(text, 0), 250);

  useEffect(() => {
    if (picker.open) void load("", 0);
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
                  onClick={() => void load(search, nextSkip)}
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
