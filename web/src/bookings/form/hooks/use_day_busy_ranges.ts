// The bookings already on a studio calendar's day, as busy ranges for the time pickers.
import { useEffect, useState } from "react";
import { fetchBookingsCalendar } from "../../../lib";
import type { BusyRange } from "../../../ui";
import { dayScheduleBlocks, type BookingCalendarMonth } from "../../lib";

export function useDayBusyRanges(
  enabled: boolean,
  calendarId: string,
  date: string,
  defaultCalendarId: string | null | undefined,
): BusyRange[] {
  const [ranges, setRanges] = useState<BusyRange[]>([]);
  useEffect(() => {
    if (!enabled || !calendarId || !date) {
      setRanges([]);
      return;
    }
    let live = true;
    fetchBookingsCalendar(date.slice(0, 7))
      .then(
        (month) =>
          live &&
          setRanges(
            dayScheduleBlocks(month as BookingCalendarMonth, calendarId, date, defaultCalendarId),
          ),
      )
      .catch(() => live && setRanges([]));
    return () => {
      live = false;
    };
  }, [enabled, calendarId, date, defaultCalendarId]);
  return ranges;
}
