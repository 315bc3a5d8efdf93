// The week: seven columns, Sunday first, each day with all its entries.
import { joinClassNames, toLocalDateKey } from "../../ui";
import { weekDays } from "../lib/periods";
import { TimesheetBookingChip } from "./timesheet_booking_chip";
import type { DayGridProps } from "./timesheet_month_grid";
import { WEEKDAY_HEADINGS } from "./timesheet_month_grid";

export function TimesheetWeekGrid(props: DayGridProps & { selected: Date }) {
  return (
    <div className="overflow-x-auto">
      <div role="grid" aria-label="Week" className="grid min-w-[640px] grid-cols-7 gap-1">
        {weekDays(props.selected).map((date) => {
          const key = toLocalDateKey(date);
          const entries = props.days.get(key) ?? [];
          return (
            <div
              key={key}
              role="gridcell"
              data-day={key}
              className="flex min-h-[280px] flex-col gap-1 rounded-lg bg-nobra-surface p-1.5"
            >
              <button
                type="button"
                aria-pressed={key === props.selectedKey}
                onClick={() => props.onSelectDay(key, false)}
                className={joinClassNames(
                  "flex items-center gap-1 rounded-md px-1 py-0.5 text-[12px]",
                  key === props.todayKey && "font-bold",
                  key === props.selectedKey && "bg-nobra-primary-soft",
                )}
              >
                <span className="text-nobra-gray-400">{WEEKDAY_HEADINGS[date.getDay()]}</span>
                <span className="tabular-nums">{date.getDate()}</span>
              </button>
              {entries.map((entry) => (
                <TimesheetBookingChip
                  key={entry.bookingId}
                  entry={entry}
                  calendar={props.calendarsById.get(entry.calendarId)}
                  members={props.members}
                  compact
                  onOpen={props.onOpenEntry}
                />
              ))}
            </div>
          );
        })}
      </div>
    </div>
  );
}

export function TimesheetDayList(props: Omit<DayGridProps, "onSelectDay">) {
  const entries = props.days.get(props.selectedKey) ?? [];
  if (entries.length === 0) {
    return (
      <div className="flex flex-col items-center gap-2 py-16 text-[13px] text-nobra-gray-400">
        <span className="h-10 w-10 rounded-full bg-nobra-surface-2" aria-hidden="true" />
        No events this day.
      </div>
    );
  }
  return (
    <div className="flex flex-col gap-2" aria-label="Day">
      {entries.map((entry) => (
        <TimesheetBookingChip
          key={entry.bookingId}
          entry={entry}
          calendar={props.calendarsById.get(entry.calendarId)}
          members={props.members}
          onOpen={props.onOpenEntry}
        />
      ))}
    </div>
  );
}
