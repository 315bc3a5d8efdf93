// Renaming a collection and picking the booking it belongs to.
import { useEffect, useRef, useState } from "react";
import {
  bookingClientName,
  bookingTitle,
  getBooking,
  listBookings,
  renameBookingEvent,
  type Booking,
  type BookingEvent,
} from "../../../lib";
import { ActionDialog, Button, Spinner, TextField, useToast } from "../../../ui";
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
  const [bookings, setBookings] = useState<Booking[]>([]);
  const [current, setCurrent] = useState<Booking | null>(null);
  const [skip, setSkip] = useState(0);
  const [hasMore, setHasMore] = useState(false);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [pickedId, setPickedId] = useState<string | null>(null);
  const requests = useRef(0);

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

  const load = async (from: number) => {
    const request = ++requests.current;
    setLoading(true);
    setError(null);
    try {
      const page = await listBookings({
        ownedOnly: true,
        search: search || undefined,
        limit: ATTACH_PAGE_SIZE,
        skip: from,
      });
      if (request !== requests.current) return;
      const usable = page.filter(isAttachableBooking);
      setBookings((now) => (from === 0 ? usable : [...now, ...usable]));
      setSkip(from + page.length);
      setHasMore(page.length === ATTACH_PAGE_SIZE);
    } catch (failure) {
      if (request !== requests.current) return;
      setError(messageOf(failure, "Could not load bookings"));
      if (from === 0) setBookings([]);
    } finally {
      if (request === requests.current) setLoading(false);
    }
  };

  useEffect(() => {
    if (open) void load(0);
    // A new search or a new opening starts from the first page.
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
  const row = (booking: Booking, selected: boolean) => (
    <li key={String(booking._id)}>
      <button
        type="button"
        disabled={attaching || pickedId !== null}
        aria-pressed={selected}
        onClick={() => void pick(booking)}
        className="flex w-full items-center justify-between gap-2 rounded-[8px] px-2.5 py-2 text-left hover:bg-nobra-overlay-hover disabled:opacity-60"
      >
        <span className="min-w-0">
          <span className="block truncate text-[13px] font-medium">{bookingTitle(booking)}</span>
          <span className="block truncate text-[11px] text-nobra-gray-400">
            {bookingClientName(booking) ?? ""}
          </span>
        </span>
        {pickedId === booking._id ? (
          <span className="text-[11px] text-nobra-gray-400">Attaching…</span>
        ) : selected ? (
          <span className="text-[11px] text-nobra-primary">Current</span>
        ) : null}
      </button>
    </li>
  );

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
      <TextField
        autoFocus
        aria-label="Search bookings"
        placeholder="Search bookings…"
        value={query}
        onChange={(event) => setQuery(event.target.value)}
      />
      {error && <p className="mt-2 text-[12px] text-nobra-red">{error}</p>}
      <ul className="mt-3 flex max-h-[300px] flex-col gap-0.5 overflow-y-auto">
        {showCurrent && current && row(current, true)}
        {rest.map((booking) => row(booking, false))}
        {!loading && !showCurrent && rest.length === 0 && (
          <li className="px-2.5 py-4 text-center text-[12px] text-nobra-gray-400">
            {search ? "No matches" : "No bookings yet"}
          </li>
        )}
      </ul>
      {(hasMore || loading) && (
        <Button
          variant="ghost"
          size="sm"
          className="mt-2"
          disabled={loading}
          onClick={() => void load(skip)}
        >
          {loading ? (
            <>
              <Spinner /> Loading…
            </>
          ) : (
            "Load more"
          )}
        </Button>
      )}
    </ActionDialog>
  );
}
