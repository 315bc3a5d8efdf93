// Renaming a collection and picking the booking it belongs to.
import { useEffect, useState } from "react";
import {
  bookingClientName,
  bookingTitle,
  getBooking,
  listBookings,
  renameBookingEvent,
  type Booking,
  type BookingEvent,
} from "../../../lib";
import {
  ActionDialog,
  Button,
  PanelRow,
  SearchPickerPanel,
  Spinner,
  TextField,
  usePagedSearch,
  useToast,
} from "../../../ui";
import { ATTACH_PAGE_SIZE, ATTACH_SEARCH_DEBOUNCE_MS, isAttachableBooking } from "../lib/attach";

const messageOf = (error: unknown, fallback: string) =>
  (error instanceof Error && error.message) || fallback;

export interface RenameCollectionDialogProps {
  open: boolean;
  bookingId: string;
  eventId: string;
  currentTitle: string;
  onRenamed: (event: BookingEvent) => void;
  onClose: () => void;
}

export function RenameCollectionDialog({
  open,
  bookingId,
  eventId,
  currentTitle,
  onRenamed,
  onClose,
}: RenameCollectionDialogProps) {
  const { showToast } = useToast();
  const [name, setName] = useState(currentTitle);
  const [error, setError] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  useEffect(() => {
    if (open) {
      setName(currentTitle);
      setError(null);
    }
  }, [open, currentTitle]);

  const submit = async () => {
    const trimmed = name.trim();
    if (!trimmed) {
      setError("Enter a collection name");
      return;
    }
    setBusy(true);
    try {
      const event = await renameBookingEvent(bookingId, eventId, trimmed);
      onRenamed(event);
      showToast("Collection renamed");
      onClose();
    } catch (failure) {
      setError(messageOf(failure, "Failed to rename collection"));
    } finally {
      setBusy(false);
    }
  };

  return (
    <ActionDialog
      open={open}
      title="Rename Collection"
      onClose={onClose}
      primaryLabel={busy ? "Renaming…" : "Rename"}
      primaryDisabled={name.trim() === "" || busy}
      primaryLoading={busy}
      onPrimary={() => void submit()}
    >
      <TextField
        autoFocus
        aria-label="Collection name"
        placeholder="e.g. Bridal shower, Henna night"
        value={name}
        error={error ?? undefined}
        onChange={(event) => {
          setName(event.target.value);
          setError(null);
        }}
      />
    </ActionDialog>
  );
}

export interface AttachBookingDialogProps {
  open: boolean;
  onClose: () => void;
  onAttach: (booking: Booking) => Promise<void>;
  attaching?: boolean;
  currentBookingId?: string | null;
}

export function AttachBookingDialog({
  open,
  onClose,
  onAttach,
  attaching = false,
  currentBookingId = null,
}: AttachBookingDialogProps) {
  const [query, setQuery] = useState("");
  const [search, setSearch] = useState("");
  const [current, setCurrent] = useState<Booking | null>(null);
  const [pickedId, setPickedId] = useState<string | null>(null);
  const pages = usePagedSearch({
    fetchPage: async (text: string, skip: number) => {
      const page = await listBookings({
        ownedOnly: true,
        search: text || undefined,
        limit: ATTACH_PAGE_SIZE,
        skip,
      });
      return { rows: page.filter(isAttachableBooking), returned: page.length };
    },
    pageSize: ATTACH_PAGE_SIZE,
    failureText: "Could not load bookings",
  });
  const { rows: bookings, loading, error, hasMore } = pages;

  useEffect(() => {
    if (open) return;
    setQuery("");
    setSearch("");
    setPickedId(null);
    setCurrent(null);
  }, [open]);

  useEffect(() => {
    const timer = setTimeout(() => setSearch(query.trim()), ATTACH_SEARCH_DEBOUNCE_MS);
    return () => clearTimeout(timer);
  }, [query]);

  useEffect(() => {
    if (!open || !currentBookingId) return;
    let live = true;
    getBooking(currentBookingId).then(
      (booking) => live && setCurrent(booking),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [open, currentBookingId]);

  useEffect(() => {
    // A new search or a new opening starts from the first page.
    if (open) void pages.load(search);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, search]);

  const pick = async (booking: Booking) => {
    if (pickedId !== null || attaching) return;
    setPickedId(String(booking._id));
    try {
      await onAttach(booking);
    } finally {
      setPickedId(null);
    }
  };

  const showCurrent = current !== null && search === "";
  const rest = showCurrent ? bookings.filter((b) => b._id !== current?._id) : bookings;
  const shown = showCurrent && current ? [current, ...rest] : rest;

  return (
    <ActionDialog
      open={open}
      title="Attach a booking"
      description="Pick an existing booking to link this collection to."
      onClose={onClose}
      primaryLabel="Cancel"
      onPrimary={onClose}
      footer={
        <Button variant="secondary" fullWidth disabled={attaching} onClick={onClose}>
          Cancel
        </Button>
      }
    >
      <SearchPickerPanel
        search={{
          value: query,
          onChange: setQuery,
          placeholder: "Search bookings…",
          label: "Search bookings",
          autoFocus: true,
        }}
        error={error}
        empty={!loading && (search ? "No matches" : "No bookings yet")}
        rowCount={shown.length}
        footer={
          (hasMore || loading) && (
            <Button
              variant="ghost"
              size="sm"
              disabled={loading}
              onClick={() => void pages.loadMore(search)}
            >
              {loading ? (
                <>
                  <Spinner /> Loading…
                </>
              ) : (
                "Load more"
              )}
            </Button>
          )
        }
      >
        {shown.map((booking) => {
          const id = String(booking._id);
          const isCurrent = showCurrent && booking === current;
          return (
            <PanelRow
              key={id}
              primary={bookingTitle(booking)}
              secondary={bookingClientName(booking) ?? ""}
              pressed={isCurrent}
              disabled={attaching || pickedId !== null}
              onSelect={() => void pick(booking)}
              trailing={
                pickedId === id ? (
                  <span className="text-nobra-gray-400">Attaching…</span>
                ) : isCurrent ? (
                  <span className="text-nobra-primary">Current</span>
                ) : null
              }
            />
          );
        })}
      </SearchPickerPanel>
    </ActionDialog>
  );
}
