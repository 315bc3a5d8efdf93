// Warns, while a booking's date and times are chosen, that the slot is taken or the date is
// blocked. Checks wait 400 ms for typing to settle and are not repeated for the same inputs.
import { useCallback, useEffect, useRef, useState } from "react";
import { checkBookingConflicts, type ServiceRecord } from "../../../lib";
import { useDebouncedCallback } from "../../hooks";
import { conflictSummaryTitle, type CalendarConflict } from "../../lib";

export interface ConflictInputs {
  calendarId: string | null;
  eventDate: string;
  eventTime: string;
  eventEndTime: string;
  isAllDay: boolean;
  bookingType: "shoot" | "event";
  excludeBookingId?: string | null;
  studioMembershipId?: string | null;
  eventEndDate?: string;
}

export function useBookingConflicts(inputs: ConflictInputs) {
  const [conflicts, setConflicts] = useState<ServiceRecord[]>([]);
  const [blocked, setBlocked] = useState(false);
  const [loading, setLoading] = useState(false);
  const lastKey = useRef<string | null>(null);
  const latest = useRef(inputs);
  latest.current = inputs;

  const run = useCallback(async (force: boolean) => {
    const check = latest.current;
    if (!check.calendarId || !check.eventDate) {
      lastKey.current = null;
      setConflicts([]);
      setBlocked(false);
      return;
    }
    const key = JSON.stringify([
      check.calendarId,
      check.eventDate,
      check.eventEndDate ?? "",
      check.eventTime,
      check.eventEndTime,
      check.isAllDay,
      check.excludeBookingId ?? null,
      check.studioMembershipId ?? null,
    ]);
    if (!force && key === lastKey.current) return;
    lastKey.current = key;
    setLoading(true);
    try {
      const answer = await checkBookingConflicts({
        calendarId: check.calendarId,
        eventDate: check.eventDate,
        eventEndDate: check.eventEndDate || null,
        eventTime: check.eventTime || null,
        eventEndTime: check.eventEndTime || null,
        isAllDay: check.isAllDay,
        bookingType: check.bookingType,
        excludeBookingId: check.excludeBookingId ?? undefined,
        studioMembershipId: check.studioMembershipId ?? undefined,
      });
      if (lastKey.current !== key) return;
      setConflicts(Array.isArray(answer.conflicts) ? answer.conflicts : []);
      setBlocked(answer.blockedDate === true);
    } catch {
      // A failed check warns of nothing; the service still refuses a clash on save.
      if (lastKey.current !== key) return;
      setConflicts([]);
      setBlocked(false);
    } finally {
      setLoading(false);
    }
  }, []);

  const scheduled = useDebouncedCallback(() => void run(false), 400);
  const { calendarId, eventDate, eventEndDate, eventTime, eventEndTime, isAllDay } = inputs;
  const { excludeBookingId, studioMembershipId, bookingType } = inputs;
  useEffect(() => {
    scheduled();
  }, [
    scheduled,
    calendarId,
    eventDate,
    eventEndDate,
    eventTime,
    eventEndTime,
    isAllDay,
    excludeBookingId,
    studioMembershipId,
    bookingType,
  ]);

  const refresh = useCallback(() => void run(true), [run]);
  const warning = conflictSummaryTitle(conflicts as CalendarConflict[], blocked);
  return { conflicts, loading, warning, refresh };
}
