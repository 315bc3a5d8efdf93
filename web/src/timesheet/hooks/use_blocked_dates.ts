// The own studio's blocked dates. Every save starts from the availability as the service holds
// it now, not from the copy loaded when the timesheet opened: the scheduling screen (or another
// window) may have added overrides since, and the whole list is written back.
import { useCallback, useEffect, useRef, useState } from "react";
import { ApiError, getAvailability, updateAvailability, type DateOverride } from "../../lib";
import { useToast } from "../../ui";
import { withBlock, withoutBlock } from "../lib/blocked_dates";

export interface BlockedDates {
  /** Null until the availability has loaded (blocking is offered only then). */
  overrides: DateOverride[] | null;
  saving: boolean;
  unblockingDate: string | null;
  /** Null blocks every calendar. Resolves true once saved. */
  block: (date: string, calendarIds: string[] | null) => Promise<boolean>;
  unblock: (date: string) => Promise<boolean>;
}

const refused = (failure: unknown) => failure instanceof ApiError && failure.status === 403;

/** Reads the current overrides, rewrites them and keeps the service's answer. */
async function rewrite(change: (current: DateOverride[]) => DateOverride[]) {
  const fresh = await getAvailability();
  const answer = await updateAvailability({ dateOverrides: change(fresh.dateOverrides ?? []) });
  return answer.dateOverrides ?? [];
}

export function useBlockedDates(enabled: boolean): BlockedDates {
  const { showToast } = useToast();
  const [overrides, setOverrides] = useState<DateOverride[] | null>(null);
  const [saving, setSaving] = useState(false);
  const [unblockingDate, setUnblockingDate] = useState<string | null>(null);
  // Guards against a second save or unblock starting before React has re-rendered.
  const busy = useRef({ saving: false, unblocking: false });

  useEffect(() => {
    if (!enabled) {
      setOverrides(null);
      return;
    }
    let live = true;
    getAvailability().then(
      (availability) => live && setOverrides(availability.dateOverrides ?? []),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [enabled]);

  const block = useCallback(
    async (date: string, calendarIds: string[] | null) => {
      if (busy.current.saving) return false;
      busy.current.saving = true;
      setSaving(true);
      try {
        setOverrides(await rewrite((current) => withBlock(current, date, calendarIds)));
        showToast("Date blocked");
        return true;
      } catch (failure) {
        showToast(
          refused(failure) ? "Only the studio owner can block dates" : "Couldn't block this date",
          "error",
        );
        return false;
      } finally {
        busy.current.saving = false;
        setSaving(false);
      }
    },
    [showToast],
  );

  const unblock = useCallback(
    async (date: string) => {
      if (overrides === null || busy.current.unblocking) return false;
      busy.current.unblocking = true;
      setUnblockingDate(date);
      try {
        setOverrides(await rewrite((current) => withoutBlock(current, date)));
        showToast("Date unblocked");
        return true;
      } catch (failure) {
        showToast(
          refused(failure)
            ? "Only the studio owner can unblock dates"
            : "Couldn't unblock this date",
          "error",
        );
        return false;
      } finally {
        busy.current.unblocking = false;
        setUnblockingDate(null);
      }
    },
    [overrides, showToast],
  );

  return { overrides, saving, unblockingDate, block, unblock };
}
