// The schedule's month data: the cached month at once, then a load that is silent when that
// month is already shown.
import { useEffect, useRef, useState } from "react";
import {
  fetchBookingsCalendar,
  peekBookingsCalendar,
  type BookingCalendarMonth,
} from "../../../lib";
import { toMonthKey, useToast } from "../../../ui";

export function useScheduleMonth(month: Date, refreshToken: number) {
  const { showToast } = useToast();
  const key = toMonthKey(month);
  const [shown, setShown] = useState<{ key: string; data: BookingCalendarMonth } | null>(() => {
    const cached = peekBookingsCalendar(key);
    return cached ? { key, data: cached } : null;
  });
  const [loading, setLoading] = useState(false);
  const shownKey = useRef(shown?.key ?? null);

  useEffect(() => {
    let live = true;
    const cached = peekBookingsCalendar(key);
    if (cached) {
      shownKey.current = key;
      setShown({ key, data: cached });
    } else {
      setLoading(true);
    }
    const silent = shownKey.current === key;
    fetchBookingsCalendar(key)
      .then(
        (data) => {
          if (!live) return;
          shownKey.current = key;
          setShown({ key, data });
        },
        () => {
          if (live && !silent) showToast("Could not load schedule", "error");
        },
      )
      .finally(() => {
        if (live) setLoading(false);
      });
    return () => {
      live = false;
    };
  }, [key, refreshToken, showToast]);

  // A month in the cache shows in the same paint as its title, not one render later.
  const cached = shown?.key === key ? undefined : peekBookingsCalendar(key);
  const current = cached ? { key, data: cached } : shown;
  return { data: current?.data ?? null, shownKey: current?.key ?? null, loading };
}
