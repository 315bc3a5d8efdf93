// Every entry of one day, searchable; choosing one opens its summary.
import { useEffect, useState } from "react";
import { Avatar, ConfirmDialog, formatTime12h } from "../../ui";
import type { TimesheetCalendar } from "../lib/calendars";
import { longDate } from "../lib/date_texts";
import { entrySearchText, type TimesheetEntry } from "../lib/entries";
import type { TimesheetMember } from "../lib/studios";
import { isAllDay } from "./timesheet_booking_chip";
import { TimesheetIllustration } from "./timesheet_icons";

export interface TimesheetDayDialogProps {
  dayKey: string | null;
  entries: TimesheetEntry[];
  calendarsById: Map<string, TimesheetCalendar>;
  members: TimesheetMember[];
  onClose: () => void;
  onOpenEntry: (entry: TimesheetEntry, anchor: HTMLElement) => void;
}

export function TimesheetDayDialog({
  dayKey,
  entries,
  calendarsById,
  members,
  onClose,
  onOpenEntry,
}: TimesheetDayDialogProps) {
  const [search, setSearch] = useState("");
  useEffect(() => setSearch(""), [dayKey]);
  const needle = search.trim().toLowerCase();
  const shown = needle
    ? entries.filter((e) =>
        entrySearchText(e, calendarsById.get(e.calendarId)?.name).includes(needle),
      )
    : entries;

  return (
    <ConfirmDialog
      open={dayKey !== null}
      title={dayKey ? longDate(dayKey) : ""}
      illustration={<TimesheetIllustration />}
      widthClass="w-[420px]"
      onClose={onClose}
    >
      <input
        type="search"
        aria-label="Search this day…"
        placeholder="Search this day…"
        value={search}
        onChange={(event) => setSearch(event.target.value)}
        className="mb-2 w-full rounded-md bg-nobra-select-bg px-2 py-1.5 text-[13px] ring-1 ring-nobra-select-border"
      />
      {shown.length === 0 ? (
        <div className="py-6 text-center text-[13px]">
          <p className="font-medium">No matches</p>
          <p className="text-nobra-gray-400">Try a different search on this day.</p>
        </div>
      ) : (
        <ul className="flex max-h-[360px] flex-col gap-1 overflow-y-auto">
          {shown.map((entry) => {
            const calendar = calendarsById.get(entry.calendarId);
            const people = entry.memberIds
              .map((id) => members.find((m) => m.id === id))
              .filter((m): m is TimesheetMember => m !== undefined);
            const when = isAllDay(entry) ? "All day" : formatTime12h(entry.startTime);
            return (
              <li key={entry.bookingId}>
                <button
                  type="button"
                  onClick={(event) => onOpenEntry(entry, event.currentTarget)}
                  className="flex w-full items-center gap-2 rounded-lg px-2 py-1.5 text-left hover:bg-nobra-overlay"
                >
                  <span className="flex min-w-0 flex-1 flex-col text-[13px]">
                    <span className="truncate font-medium">{entry.title}</span>
                    <span className="truncate text-[12px] text-nobra-gray-400">
                      {[when, calendar?.name].filter(Boolean).join(" · ")}
                    </span>
                    {(people.length > 0 || entry.createdByName) && (
                      <span className="truncate text-[12px] text-nobra-gray-400">
                        {[
                          people.length ? `With ${people.map((p) => p.name).join(", ")}` : "",
                          entry.createdByName ? `created by ${entry.createdByName}` : "",
                        ]
                          .filter(Boolean)
                          .join(" · ")}
                      </span>
                    )}
                  </span>
                  <span className="flex -space-x-1">
                    {people.slice(0, 6).map((p) => (
                      <Avatar
                        key={p.id}
                        name={p.name}
                        src={p.avatarUrl}
                        className="h-5 w-5 text-[9px]"
                      />
                    ))}
                  </span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </ConfirmDialog>
  );
}
