// One entry on the grid: its calendar's bar, time, title and the people on it.
import { memo, type MouseEvent } from "react";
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

function Avatars({ people, max }: { people: TimesheetMember[]; max: number }) {
  if (people.length === 0) return null;
  return (
    <span className="flex shrink-0 -space-x-1">
      {people.slice(0, max).map((p) => (
        <Avatar
          key={p.id}
          name={p.name}
          src={p.avatarUrl}
          className="h-4 w-4 text-[8px] ring-1 ring-nobra-card"
        />
      ))}
      {people.length > max && (
        <span className="pl-1.5 text-[10px] text-nobra-gray-400">+{people.length - max}</span>
      )}
    </span>
  );
}

export const TimesheetBookingChip = memo(function TimesheetBookingChip({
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
  const tooltip = calendar
    ? calendar.isDefault
      ? `${calendar.name} — your default studio calendar`
      : calendar.name
    : undefined;
  const time = allDay ? null : formatTime12h(entry.startTime);
  const open = (event: MouseEvent<HTMLButtonElement>) => onOpen(entry, event.currentTarget);
  const button = {
    type: "button" as const,
    title: tooltip,
    "aria-label": chipLabel(entry, calendar?.name),
    "data-booking-id": entry.bookingId,
    onClick: open,
    style: calendar ? { borderLeftColor: calendar.color.solid } : undefined,
  };
  const frame = joinClassNames(
    "flex w-full min-w-0 items-center gap-1.5 rounded-md border-l-[3px] bg-nobra-overlay text-left hover:bg-nobra-overlay-hover",
    !calendar && "border-nobra-border",
  );

  // The month shows up to four of these a day: kept to a few nodes.
  if (compact) {
    return (
      <button {...button} className={joinClassNames(frame, "px-1.5 py-0.5 text-[11px]")}>
        {time && <span className="shrink-0 text-nobra-gray-400 tabular-nums">{time}</span>}
        <span className={joinClassNames("min-w-0 flex-1 truncate", allDay && "font-semibold")}>
          {entry.title}
        </span>
        <Avatars people={people} max={3} />
      </button>
    );
  }

  const byline = [
    people.map((p) => p.name).join(", "),
    entry.createdByName ? `created by ${entry.createdByName}` : "",
  ]
    .filter(Boolean)
    .join(" · ");
  return (
    <button {...button} className={joinClassNames(frame, "px-2.5 py-2 text-[13px]")}>
      <span className="flex min-w-0 flex-1 flex-col">
        <span className="flex min-w-0 items-center gap-1">
          <span className="shrink-0 text-nobra-gray-400 tabular-nums">
            {[time, calendar?.name].filter(Boolean).join(" · ")}
          </span>
          <span className={joinClassNames("truncate", allDay && "font-semibold")}>
            {entry.title}
          </span>
        </span>
        {byline && <span className="truncate text-[12px] text-nobra-gray-400">{byline}</span>}
      </span>
      <Avatars people={people} max={6} />
    </button>
  );
});
