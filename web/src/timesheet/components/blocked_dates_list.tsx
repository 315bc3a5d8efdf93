// The "Time block" list in the timesheet panel: upcoming blocked dates, filtered and paged.
import { useEffect, useMemo, useState } from "react";
import { IconButton, Pagination, Spinner } from "../../ui";
import {
  blockPage,
  blocksAllCalendars,
  filterBlocks,
  namedCalendarIds,
  type BlockedOverride,
} from "../lib/blocked_dates";
import type { TimesheetCalendar } from "../lib/calendars";
import { shortDate, shortDateWithYear } from "../lib/date_texts";
import { ColourDot, LockIcon } from "./timesheet_icons";

export interface BlockedDatesListProps {
  blocks: BlockedOverride[];
  calendars: TimesheetCalendar[];
  unblockingDate: string | null;
  onUnblock: (date: string) => void;
  onEdit: (date: string) => void;
}

const ALL = "";

export function BlockedDatesList({
  blocks,
  calendars,
  unblockingDate,
  onUnblock,
  onEdit,
}: BlockedDatesListProps) {
  const [filter, setFilter] = useState(ALL);
  const [page, setPage] = useState(1);
  const choices = useMemo(
    () =>
      namedCalendarIds(
        blocks,
        calendars.map((c) => c.id),
      ),
    [blocks, calendars],
  );
  // A filter whose calendar no longer names any block goes back to all calendars.
  const activeFilter = filter !== ALL && !choices.includes(filter) ? ALL : filter;
  useEffect(() => {
    if (activeFilter !== filter) setFilter(activeFilter);
  }, [activeFilter, filter]);

  const shown = filterBlocks(blocks, activeFilter === ALL ? null : activeFilter);
  const current = blockPage(shown, page);
  const byId = new Map(calendars.map((c) => [c.id, c]));

  return (
    <section className="flex flex-col gap-2" aria-label="Time block">
      <h3 className="flex items-center gap-2 text-[12px] font-semibold text-nobra-gray-400">
        Time block
        <span aria-label={`${blocks.length} upcoming blocked dates`} className="tabular-nums">
          {blocks.length}
        </span>
      </h3>
      {choices.length > 0 && (
        <select
          aria-label="Filter blocked dates by calendar"
          value={activeFilter}
          onChange={(event) => {
            setFilter(event.target.value);
            setPage(1);
          }}
          className="rounded-md bg-nobra-select-bg px-2 py-1 text-[12px] ring-1 ring-nobra-select-border"
        >
          <option value={ALL}>All calendars</option>
          {choices.map((id) => (
            <option key={id} value={id}>
              {byId.get(id)?.name ?? id}
            </option>
          ))}
        </select>
      )}
      {shown.length === 0 ? (
        <p className="flex items-center gap-2 text-[12px] text-nobra-gray-400">
          <LockIcon />
          {blocks.length === 0
            ? "No blocked dates coming up. Hover a day and tap the lock to block it."
            : "No blocked dates on this calendar."}
        </p>
      ) : (
        <ul className="flex flex-col gap-0.5">
          {current.rows.map((block) => {
            const named = blocksAllCalendars(block)
              ? []
              : (block.calendarIds ?? []).map((id) => byId.get(id)).filter((c) => c !== undefined);
            const calendarsText = named.length
              ? named.map((c) => c.name).join(", ")
              : "All calendars";
            const unblocking = unblockingDate === block.date;
            return (
              <li key={block.date} className="group flex items-center gap-1">
                <button
                  type="button"
                  aria-label={`${shortDateWithYear(block.date)}, blocked on ${calendarsText}. Edit`}
                  onClick={() => onEdit(block.date)}
                  className="flex min-w-0 flex-1 items-center gap-2 rounded-md px-1.5 py-1 text-left text-[12px] hover:bg-nobra-overlay"
                >
                  <span className="text-nobra-red">
                    <LockIcon />
                  </span>
                  <span className="flex min-w-0 flex-col">
                    <span className="font-medium">{shortDate(block.date)}</span>
                    <span className="flex items-center gap-1 truncate text-nobra-gray-400">
                      {named.slice(0, 3).map((c) => (
                        <ColourDot key={c.id} colour={c.color.solid} />
                      ))}
                      <span className="truncate">{calendarsText}</span>
                    </span>
                  </span>
                </button>
                <IconButton
                  size="sm"
                  aria-label={`Unblock ${shortDate(block.date)}`}
                  title="Unblock"
                  disabled={unblocking}
                  onClick={() => onUnblock(block.date)}
                >
                  {unblocking ? <Spinner className="h-3 w-3" /> : <span aria-hidden="true">×</span>}
                </IconButton>
              </li>
            );
          })}
        </ul>
      )}
      {current.range && (
        <Pagination
          page={current.page - 1}
          pageCount={current.pageCount}
          onPageChange={(zeroBased) => setPage(zeroBased + 1)}
          rangeLabel={current.range}
        />
      )}
    </section>
  );
}
