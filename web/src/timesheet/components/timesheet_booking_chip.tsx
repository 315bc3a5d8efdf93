// One entry on the grid: its calendar's bar, time, title and the people on it.
import type { MouseEvent } from "react";
import { Avatar, formatTime12h, joinClassNames } from "../../ui";
import type { TimesheetCalendar } from "../lib/calendars";
import type { TimesheetEntry } from "../lib/entries";
import type { TimesheetMember } from "../lib/studios";

export interface TimesheetBookingChipProps {
  entry: TimesheetEntry;
  calendar: TimesheetCalendar | undefined;
  members: TimesheetMember[];
  compact?: boolean;
  onOpen: (entry: TimesheetEntry, anchor: HTMLElement) => void;
}

export const isAllDay = (entry: TimesheetEntry) => entry.allDay || !entry.startTime;

export function chipLabel(entry: TimesheetEntry, calendarName: string | undefined): string {
  const when = isAllDay(entry)
    ? "All day"
    : [entry.startTime, entry.endTime].filter(Boolean).join(" to ");
  return [entry.title, entry.clientName, calendarName, when].filter(Boolean).join(", ");
}

export function TimesheetBookingChip({
  entry,
  calendar,
  members,
  compact = false,
  onOpen,
}: TimesheetBookingChipProps) {
  const allDay = isAllDay(entry);
  const people = entry.memberIds
    .map((id) => members.find((m) => m.id === id))
    .filter((m): m is TimesheetMember => m !== undefined);
  const maxAvatars = compact ? 3 : 6;
  const tooltip = calendar
    ? calendar.isDefault
      ? `${calendar.name} — your default studio calendar`
      : calendar.name
    : undefined;
  const time = allDay ? null : formatTime12h(entry.startTime);
  const open = (event: MouseEvent<HTMLButtonElement>) => onOpen(entry, event.currentTarget);

  return (
    <button
      type="button"
      title={tooltip}
      aria-label={chipLabel(entry, calendar?.name)}
      data-booking-id={entry.bookingId}
      onClick={open}
      className={joinClassNames(
        "flex w-full min-w-0 items-center gap-1.5 rounded-md border-l-[3px] bg-nobra-overlay text-left hover:bg-nobra-overlay-hover",
        compact ? "px-1.5 py-0.5 text-[11px]" : "px-2.5 py-2 text-[13px]",
        !calendar && "border-nobra-border",
      )}
      style={calendar ? { borderLeftColor: calendar.color.solid } : undefined}
    >
      <span className="flex min-w-0 flex-1 flex-col">
        <span className="flex min-w-0 items-center gap-1">
          {(time || (!compact && calendar)) && (
            <span className="shrink-0 text-nobra-gray-400 tabular-nums">
              {[time, compact ? null : calendar?.name].filter(Boolean).join(" · ")}
            </span>
          )}
          <span className={joinClassNames("truncate", allDay && "font-semibold")}>
            {entry.title}
          </span>
        </span>
        {!compact && (people.length > 0 || entry.createdByName) && (
          <span className="truncate text-[12px] text-nobra-gray-400">
            {[
              people.map((p) => p.name).join(", "),
              entry.createdByName ? `created by ${entry.createdByName}` : "",
            ]
              .filter(Boolean)
              .join(" · ")}
          </span>
        )}
      </span>
      {people.length > 0 && (
        <span className="flex shrink-0 -space-x-1">
          {people.slice(0, maxAvatars).map((p) => (
            <Avatar
              key={p.id}
              name={p.name}
              src={p.avatarUrl}
              className="h-4 w-4 text-[8px] ring-1 ring-nobra-card"
            />
          ))}
          {people.length > maxAvatars && (
            <span className="pl-1.5 text-[10px] text-nobra-gray-400">
              +{people.length - maxAvatars}
            </span>
          )}
        </span>
      )}
    </button>
  );
}
