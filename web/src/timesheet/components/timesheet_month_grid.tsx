// The month: seven columns of days, up to four chips a day, and each day's lock for blocking.
import { memo } from "react";
import { joinClassNames, monthGridCells } from "../../ui";
import { blocksAllCalendars, type BlockedOverride } from "../lib/blocked_dates";
import type { TimesheetCalendar } from "../lib/calendars";
import { longDate } from "../lib/date_texts";
import { splitForCell, type TimesheetEntry } from "../lib/entries";
import type { TimesheetMember } from "../lib/studios";
import { TimesheetBookingChip } from "./timesheet_booking_chip";
import { LockIcon } from "./timesheet_icons";

export const WEEKDAY_HEADINGS = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"];

export interface DayGridProps {
  days: Map<string, TimesheetEntry[]>;
  calendarsById: Map<string, TimesheetCalendar>;
  members: TimesheetMember[];
  todayKey: string;
  selectedKey: string;
  onSelectDay: (key: string, hasEntries: boolean) => void;
  onOpenEntry: (entry: TimesheetEntry, anchor: HTMLElement) => void;
}

export interface TimesheetMonthGridProps extends DayGridProps {
  month: Date;
  onShowDay: (key: string) => void;
  /** Blocking is offered only with these (the own studio, availability loaded). */
  blocked?: Map<string, BlockedOverride>;
  onLockDay?: (key: string) => void;
}

const NO_ENTRIES: TimesheetEntry[] = [];

export const TimesheetMonthGrid = memo(function TimesheetMonthGrid(props: TimesheetMonthGridProps) {
  const cells = monthGridCells(props.month);
  return (
    <div
      role="grid"
      aria-label="Month"
      className="grid grid-cols-7 overflow-hidden rounded-xl ring-1 ring-nobra-border"
    >
      {WEEKDAY_HEADINGS.map((name) => (
        <div
          key={name}
          role="columnheader"
          className="bg-nobra-surface-2 px-2 py-1.5 text-[11px] font-semibold text-nobra-gray-400"
        >
          {name}
        </div>
      ))}
      {cells.map((cell) =>
        cell.date ? (
          <DayCell
            key={cell.key}
            dayKey={cell.key}
            day={cell.day ?? 0}
            entries={props.days.get(cell.key) ?? NO_ENTRIES}
            isToday={cell.key === props.todayKey}
            selected={cell.key === props.selectedKey}
            block={props.blocked?.get(cell.key)}
            calendarsById={props.calendarsById}
            members={props.members}
            onSelectDay={props.onSelectDay}
            onOpenEntry={props.onOpenEntry}
            onShowDay={props.onShowDay}
            onLockDay={props.onLockDay}
          />
        ) : (
          <div
            key={cell.key}
            className="min-h-[100px] border-t border-nobra-border bg-nobra-surface"
          />
        ),
      )}
    </div>
  );
});

interface DayCellProps {
  dayKey: string;
  day: number;
  entries: TimesheetEntry[];
  isToday: boolean;
  selected: boolean;
  block: BlockedOverride | undefined;
  calendarsById: Map<string, TimesheetCalendar>;
  members: TimesheetMember[];
  onSelectDay: (key: string, hasEntries: boolean) => void;
  onOpenEntry: (entry: TimesheetEntry, anchor: HTMLElement) => void;
  onShowDay: (key: string) => void;
  onLockDay?: (key: string) => void;
}

const sameEntries = (a: TimesheetEntry[], b: TimesheetEntry[]) =>
  a.length === b.length && a.every((entry, i) => entry === b[i]);

/** A day draws again only when its own entries or marks changed: a keystroke touches few. */
const sameDay = (before: DayCellProps, after: DayCellProps) =>
  (Object.keys(after) as (keyof DayCellProps)[]).every((key) =>
    key === "entries" ? sameEntries(before.entries, after.entries) : before[key] === after[key],
  );

const DayCell = memo(function DayCell(props: DayCellProps) {
  const { dayKey, day, entries, calendarsById, members, block, onLockDay } = props;
  const { shown, more } = splitForCell(entries);
  const { isToday, selected } = props;
  const calendarsText = block
    ? blocksAllCalendars(block)
      ? "all calendars"
      : (block.calendarIds ?? []).map((id) => calendarsById.get(id)?.name ?? id).join(", ")
    : "";

  return (
    <div
      role="gridcell"
      data-day={dayKey}
      className={joinClassNames(
        "group relative flex min-h-[100px] min-w-0 flex-col gap-0.5 border-t border-l border-nobra-border p-1",
        block && blocksAllCalendars(block) && "bg-nobra-red-soft/40",
      )}
    >
      <button
        type="button"
        aria-label={longDate(dayKey)}
        aria-current={isToday ? "date" : undefined}
        aria-pressed={selected}
        onClick={() => props.onSelectDay(dayKey, entries.length > 0)}
        className={joinClassNames(
          "flex h-6 w-6 items-center justify-center rounded-full text-[12px] tabular-nums",
          isToday && "font-bold",
          selected ? "bg-nobra-primary text-white" : "hover:bg-nobra-overlay",
        )}
      >
        {day}
      </button>
      {onLockDay && (
        <button
          type="button"
          onClick={() => onLockDay(dayKey)}
          aria-label={
            block ? `Blocked: ${longDate(dayKey)}. Edit block` : `Block ${longDate(dayKey)}`
          }
          title={block ? `Blocked — ${calendarsText}` : "Block this date"}
          className={joinClassNames(
            "absolute top-1 right-1 flex h-5 w-5 items-center justify-center rounded-full",
            block
              ? "text-nobra-red"
              : "text-nobra-gray-400 opacity-0 group-hover:opacity-100 focus-visible:opacity-100",
          )}
        >
          <LockIcon className="h-3 w-3" />
        </button>
      )}
      {shown.map((entry) => (
        <TimesheetBookingChip
          key={entry.bookingId}
          entry={entry}
          calendar={calendarsById.get(entry.calendarId)}
          members={members}
          compact
          onOpen={props.onOpenEntry}
        />
      ))}
      {more > 0 && (
        <button
          type="button"
          onClick={() => props.onShowDay(dayKey)}
          className="self-start px-1 text-[11px] text-nobra-gray-400 hover:text-nobra-fg"
        >
          +{more} more
        </button>
      )}
    </div>
  );
}, sameDay);
