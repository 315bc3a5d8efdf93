// A booking's collections for the collections column, and their payment locks.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import {
  galleryPaymentLock,
  listBookingEvents,
  setDeliverablesPaymentOverride,
  type BookingEvent,
  type EventPaymentLock,
} from "../../../lib";

export interface BookingEventsState {
  events: BookingEvent[];
  isLoading: boolean;
  error: string | null;
  refresh: () => Promise<void>;
}

const messageOf = (error: unknown, fallback: string) =>
  (error instanceof Error ? error.message : String(error ?? "")) || fallback;

const NO_EVENTS: BookingEvent[] = [];

export function useBookingEvents(bookingId: string | null, refreshTrigger = 0): BookingEventsState {
  // The list with the booking it belongs to: another booking's list is never shown.
  const [listed, setListed] = useState({ bookingId, events: NO_EVENTS });
  const [isLoading, setIsLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const latest = useRef(0);

  const refresh = useCallback(async () => {
    const request = ++latest.current;
    if (!bookingId) {
      setListed({ bookingId, events: NO_EVENTS });
      setError(null);
      return;
    }
    setIsLoading(true);
    try {
      const list = await listBookingEvents(bookingId);
      if (request !== latest.current) return;
      setListed({ bookingId, events: list });
      setError(null);
    } catch (failure) {
      if (request !== latest.current) return;
      setListed({ bookingId, events: NO_EVENTS });
      setError(messageOf(failure, "Failed to load events"));
    } finally {
      if (request === latest.current) setIsLoading(false);
    }
  }, [bookingId]);

  useEffect(() => {
    void refresh();
  }, [refresh]);

  // Only a new counter value reloads; the booking's own load is above, also when the column
  // appears with a counter that earlier reloads of the gallery left above 0.
  const seenTrigger = useRef(refreshTrigger);
  useEffect(() => {
    if (refreshTrigger === seenTrigger.current) return;
    seenTrigger.current = refreshTrigger;
    if (refreshTrigger > 0) void refresh();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [refreshTrigger]);

  const events = listed.bookingId === bookingId ? listed.events : NO_EVENTS;
  return { events, isLoading, error, refresh };
}

const NO_LOCK: EventPaymentLock = {
  locked: false,
  eligible: false,
  override: false,
  outstandingBalance: 0,
};

export interface PaymentLocks {
  lockFor: (id: string) => EventPaymentLock;
  pendingId: string | null;
  setOverride: (id: string, override: boolean) => Promise<void>;
}

export function usePaymentLocks(
  bookingId: string | null,
  events: readonly BookingEvent[],
): PaymentLocks {
  const [changed, setChanged] = useState<Record<string, EventPaymentLock>>({});
  const [pendingId, setPendingId] = useState<string | null>(null);
  const fromEvents = useMemo(
    () => Object.fromEntries(events.map((e) => [e._id, galleryPaymentLock(e)])),
    [events],
  );
  // A new list of the booking's collections supersedes the states changed here.
  useEffect(() => {
    if (events.length > 0) setChanged({});
  }, [events]);

  const lockFor = useCallback(
    (id: string) => changed[id] ?? fromEvents[id] ?? NO_LOCK,
    [changed, fromEvents],
  );

  const setOverride = useCallback(
    async (id: string, override: boolean) => {
      if (!bookingId) return;
      setPendingId(id);
      try {
        const lock = await setDeliverablesPaymentOverride(bookingId, id, override);
        setChanged((now) => ({ ...now, [id]: lock }));
      } finally {
        setPendingId(null);
      }
    },
    [bookingId],
  );

  return { lockFor, pendingId, setOverride };
}
