// The booking whose summary is open. Its id lives in session storage, so leaving the timesheet
// and coming back in the same window session opens the same summary again (top right).
import { useCallback, useState } from "react";
import { popoverPosition, type PopoverPosition } from "../lib/popover";

export const OPEN_BOOKING_KEY = "nobra_timesheet_open_booking";

function readOpen(): string | null {
  try {
    return window.sessionStorage.getItem(OPEN_BOOKING_KEY);
  } catch {
    return null;
  }
}

function writeOpen(id: string | null): void {
  try {
    if (id === null) window.sessionStorage.removeItem(OPEN_BOOKING_KEY);
    else window.sessionStorage.setItem(OPEN_BOOKING_KEY, id);
  } catch {
    // The summary still opens for this visit.
  }
}

export interface OpenBooking {
  id: string | null;
  dayKey: string | null;
  position: PopoverPosition;
  /** The day whose list the summary was opened from; it opens again when the summary closes. */
  fromDayList: string | null;
}

const windowSize = () => ({ width: window.innerWidth, height: window.innerHeight });

export function useOpenBooking() {
  const [open, setOpen] = useState<OpenBooking>(() => ({
    id: readOpen(),
    dayKey: null,
    position: popoverPosition(null, windowSize()),
    fromDayList: null,
  }));

  const show = useCallback(
    (
      id: string,
      dayKey: string | null,
      anchor: HTMLElement | null,
      fromDayList: string | null = null,
    ) => {
      writeOpen(id);
      const box = anchor?.getBoundingClientRect();
      setOpen({
        id,
        dayKey,
        position: popoverPosition(box ? { top: box.top, right: box.right } : null, windowSize()),
        fromDayList,
      });
    },
    [],
  );

  /** Closes the summary; answers the day list to reopen, if it came from one. */
  const close = useCallback((): string | null => {
    writeOpen(null);
    setOpen((current) => ({ ...current, id: null, fromDayList: null }));
    return open.fromDayList;
  }, [open.fromDayList]);

  return { open, show, close };
}
