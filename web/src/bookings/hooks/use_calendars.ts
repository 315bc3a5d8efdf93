// The studio's calendars, the default one, and which team members a calendar may be given to.
import { useCallback, useEffect, useRef, useState } from "react";
import { listCalendarMembers, listCalendars, type Calendar } from "../../lib";
import { errorText } from "../../ui";

export interface CalendarsState {
  calendars: Calendar[];
  loading: boolean;
  error: string | null;
  refresh(): Promise<void>;
  defaultCalendarId: string | null;
}

/** The first default calendar that is not archived. */
export function defaultCalendarOf(calendars: Calendar[]): string | null {
  return calendars.find((calendar) => calendar.is_default && !calendar.archived)?.id ?? null;
}

export function useCalendars(enabled = true): CalendarsState {
  const [calendars, setCalendars] = useState<Calendar[]>([]);
  const [loading, setLoading] = useState(enabled);
  const [error, setError] = useState<string | null>(null);
  // Each load has a number; only the latest load's answer is kept.
  const generation = useRef(0);
  const dropPendingAnswer = useCallback(() => {
    generation.current += 1;
  }, []);

  const load = useCallback(async () => {
    const mine = ++generation.current;
    setLoading(true);
    setError(null);
    try {
      const answer = await listCalendars();
      if (mine === generation.current) setCalendars(answer);
    } catch (failure) {
      if (mine === generation.current) setError(errorText(failure, "Could not load calendars"));
    } finally {
      if (mine === generation.current) setLoading(false);
    }
  }, []);

  useEffect(() => {
    if (!enabled) {
      dropPendingAnswer();
      setCalendars([]);
      setLoading(false);
      setError(null);
      return;
    }
    void load();
    return dropPendingAnswer;
  }, [enabled, load, dropPendingAnswer]);

  const defaultCalendarId = defaultCalendarOf(calendars);
  return { calendars, loading, error, refresh: load, defaultCalendarId };
}

/** Ids of the team members the calendar may be given to; null when unknown or unrestricted. */
export function useAssignableMembers(calendarId: string): {
  assignableIds: string[] | null;
  loading: boolean;
} {
  const [assignableIds, setAssignableIds] = useState<string[] | null>(null);
  const [loading, setLoading] = useState(calendarId !== "");

  useEffect(() => {
    setAssignableIds(null);
    if (!calendarId) {
      setLoading(false);
      return;
    }
    let live = true;
    setLoading(true);
    listCalendarMembers(calendarId).then(
      (answer) => {
        if (!live) return;
        const ids = answer?.assignable_team_member_ids;
        setAssignableIds(Array.isArray(ids) ? ids : null);
        setLoading(false);
      },
      () => {
        if (!live) return;
        setAssignableIds(null);
        setLoading(false);
      },
    );
    return () => {
      live = false;
    };
  }, [calendarId]);

  return { assignableIds, loading };
}
