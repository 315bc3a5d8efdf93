// A month of the studio's bookings, the chosen day's bookings under it, the undated ones, and
// blocking or unblocking a whole day for self-served bookings.
import { useEffect, useMemo, useState } from "react";
import {
  getAvailability,
  updateAvailability,
  ApiError,
  type Availability,
  type Booking,
  type BookingCalendarEntry,
} from "../../../lib";
import {
  Button,
  ChevronLeftIcon,
  ChevronRightIcon,
  IconButton,
  joinClassNames,
  monthGridCells,
  shiftMonth,
  startOfDay,
  StatusPill,
  toLocalDateKey,
  useToast,
} from "../../../ui";
import { openBooking } from "../parts/open_booking";
import { onListArrowKeys } from "../parts/list_keys";
import { blockConfirmationText, isBlockedDay, toggledOverrides } from "./schedule_days";
import { ScheduleEntryRow } from "./schedule_entry_row";
import { useScheduleMonth } from "./use_schedule_month";

const WEEKDAYS = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"];
const firstOfMonth = (date: Date) => shiftMonth(date, 0);

export interface ScheduleCalendarProps {
  onSelectBooking: (booking: Booking) => void;
  refreshToken: number;
}

export function ScheduleCalendar({ onSelectBooking, refreshToken }: ScheduleCalendarProps) {
  const { showToast } = useToast();
  const [month, setMonth] = useState(() => firstOfMonth(new Date()));
  const [selected, setSelected] = useState(() => startOfDay(new Date()));
  const { data, shownKey, loading } = useScheduleMonth(month, refreshToken);
  const [openingId, setOpeningId] = useState<string | null>(null);
  const [availability, setAvailability] = useState<Availability | null>(null);
  const [busy, setBusy] = useState(false);
  const [confirming, setConfirming] = useState(false);

  useEffect(() => {
    let live = true;
    getAvailability().then(
      (answer) => {
        if (live) setAvailability(answer);
      },
      () => {},
    );
    return () => {
      live = false;
    };
  }, []);

  const todayKey = toLocalDateKey(new Date());
  const selectedKey = toLocalDateKey(selected);
  const cells = useMemo(() => monthGridCells(month), [month]);
  const dayEntries = data?.days?.[selectedKey] ?? [];
  const unscheduled = data?.unscheduled ?? [];
  const overrides = availability?.dateOverrides;
  const blocked = isBlockedDay(overrides, selectedKey);

  const selectDay = (date: Date) => {
    setSelected(date);
    setConfirming(false);
  };

  const open = (entry: BookingCalendarEntry) => {
    setOpeningId(entry.id);
    void openBooking(entry.id, onSelectBooking, (hadCached) => {
      if (!hadCached) showToast("Could not open booking", "error");
    }).finally(() => setOpeningId(null));
  };

  const toggleBlock = async () => {
    setBusy(true);
    try {
      // Overrides may have changed elsewhere since the schedule opened; start from the latest.
      const latest = await getAvailability();
      // The button pressed says what the user wants; a day already changed that way elsewhere
      // stays as it is rather than being turned back.
      const wanted = !blocked;
      const answer =
        isBlockedDay(latest.dateOverrides, selectedKey) === wanted
          ? latest
          : await updateAvailability({
              dateOverrides: toggledOverrides(latest.dateOverrides, selectedKey),
            });
      setAvailability((was) => ({ ...(was ?? latest), dateOverrides: answer.dateOverrides ?? [] }));
      setConfirming(false);
    } catch (failure) {
      showToast(
        failure instanceof ApiError && failure.status === 403
          ? "Only the studio owner can block dates"
          : "Could not update this date",
        "error",
      );
    } finally {
      setBusy(false);
    }
  };

  const monthTitle = month.toLocaleDateString(undefined, { month: "long", year: "numeric" });
  const dayTitle = selected.toLocaleDateString(undefined, {
    weekday: "long",
    day: "numeric",
    month: "long",
  });

  return (
    <div
      className="flex flex-col gap-4"
      data-testid="schedule-calendar"
      data-shown-month={shownKey ?? undefined}
    >
      <div className="flex items-center gap-2">
        <h3 className="flex-1 text-[15px] font-semibold" data-testid="schedule-month-title">
          {monthTitle}
        </h3>
        <IconButton aria-label="Previous month" onClick={() => setMonth((m) => shiftMonth(m, -1))}>
          <ChevronLeftIcon />
        </IconButton>
        <IconButton aria-label="Next month" onClick={() => setMonth((m) => shiftMonth(m, 1))}>
          <ChevronRightIcon />
        </IconButton>
      </div>
      <div className="grid grid-cols-7 gap-1 text-center">
        {WEEKDAYS.map((day) => (
          <span key={day} className="pb-1 text-[11px] font-semibold text-nobra-gray-400">
            {day}
          </span>
        ))}
        {cells.map((cell) => {
          if (!cell.date) return <span key={cell.key} />;
          const date = cell.date;
          const key = cell.key;
          const isSelected = key === selectedKey;
          const isBlocked = isBlockedDay(overrides, key);
          const hasEntries = (data?.days?.[key]?.length ?? 0) > 0;
          return (
            <button
              key={key}
              type="button"
              data-date={key}
              data-has-bookings={hasEntries ? "true" : undefined}
              data-blocked={isBlocked ? "true" : undefined}
              title={isBlocked ? "Blocked \u2014 unavailable for bookings" : undefined}
              aria-pressed={isSelected}
              onClick={() => selectDay(date)}
              className={joinClassNames(
                "relative flex h-10 flex-col items-center justify-center rounded-[10px] text-[13px]",
                isSelected
                  ? "bg-nobra-primary font-semibold text-white"
                  : "hover:bg-nobra-overlay-hover",
                !isSelected && key === todayKey && "ring-1 ring-nobra-primary",
                isBlocked && "text-nobra-gray-400 line-through",
              )}
            >
              {cell.day}
              {hasEntries ? (
                <span
                  data-testid="schedule-day-dot"
                  className={joinClassNames(
                    "absolute bottom-1 h-1 w-1 rounded-full",
                    isSelected ? "bg-white" : "bg-nobra-primary",
                  )}
                />
              ) : null}
            </button>
          );
        })}
      </div>
      {loading && !data ? <p className="text-[12px] text-nobra-gray-400">Loading…</p> : null}
      <section className="flex flex-col gap-2 border-t border-nobra-border pt-3">
        <div className="flex items-center gap-2">
          <h4 className="text-[13px] font-semibold" data-testid="schedule-day-title">
            {dayTitle}
          </h4>
          {blocked ? <StatusPill tone="neutral">Blocked</StatusPill> : null}
          <span className="flex-1" />
          {availability && blocked ? (
            <Button
              size="sm"
              variant="secondary"
              disabled={busy}
              onClick={() => void toggleBlock()}
            >
              {busy ? "Unblocking…" : "Unblock day"}
            </Button>
          ) : null}
          {availability && !blocked && !confirming ? (
            <Button
              size="sm"
              variant="secondary"
              disabled={busy}
              onClick={() => (dayEntries.length > 0 ? setConfirming(true) : void toggleBlock())}
            >
              Block day
            </Button>
          ) : null}
        </div>
        {confirming ? (
          <div
            className="flex flex-col gap-2 rounded-[10px] bg-nobra-yellow-soft p-3 text-[12px]"
            data-testid="block-confirmation"
          >
            <p>{blockConfirmationText(dayEntries)}</p>
            <div className="flex gap-2">
              <Button
                size="sm"
                variant="destructive"
                disabled={busy}
                onClick={() => void toggleBlock()}
              >
                {busy ? "Blocking…" : "Block anyway"}
              </Button>
              <Button
                size="sm"
                variant="secondary"
                disabled={busy}
                onClick={() => setConfirming(false)}
              >
                Cancel
              </Button>
            </div>
          </div>
        ) : null}
        {dayEntries.length > 0 ? (
          <ul className="flex max-h-[140px] flex-col overflow-y-auto" onKeyDown={onListArrowKeys}>
            {dayEntries.map((entry) => (
              <ScheduleEntryRow
                key={entry.id}
                entry={entry}
                opening={openingId === entry.id}
                onOpen={() => open(entry)}
              />
            ))}
          </ul>
        ) : (
          <p className="text-[12px] text-nobra-gray-400">No bookings on this day</p>
        )}
      </section>
      {unscheduled.length > 0 ? (
        <section className="flex flex-col gap-1 border-t border-nobra-border pt-3">
          <h4 className="text-[13px] font-semibold">Unscheduled</h4>
          <p className="text-[11px] text-nobra-gray-400">Bookings without a shoot date</p>
          <ul className="flex max-h-[120px] flex-col overflow-y-auto" onKeyDown={onListArrowKeys}>
            {unscheduled.map((entry) => (
              <ScheduleEntryRow
                key={entry.id}
                entry={entry}
                compact
                opening={openingId === entry.id}
                onOpen={() => open(entry)}
              />
            ))}
          </ul>
        </section>
      ) : null}
    </div>
  );
}
