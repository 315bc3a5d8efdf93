// One booking of the schedule's day or of its undated list.
import type { BookingCalendarEntry } from "../../../lib";
import { ChevronRightIcon, joinClassNames, Spinner } from "../../../ui";
import { BookingStatusBadge } from "../parts/status_badge";
import { scheduleEntrySubtitle, scheduleEntryTitle } from "./schedule_days";

export function ScheduleEntryRow({
  entry,
  opening,
  compact = false,
  onOpen,
}: {
  entry: BookingCalendarEntry;
  opening: boolean;
  compact?: boolean;
  onOpen: () => void;
}) {
  return (
    <li>
      <button
        type="button"
        disabled={opening}
        onClick={onOpen}
        data-testid="schedule-entry"
        className={joinClassNames(
          "flex w-full items-center gap-3 rounded-[10px] px-3 text-left hover:bg-nobra-overlay-hover disabled:opacity-70",
          compact ? "py-1.5" : "py-2",
        )}
      >
        <span className="flex min-w-0 flex-1 flex-col">
          <span className="truncate text-[13px] font-semibold">{scheduleEntryTitle(entry)}</span>
          <span className="truncate text-[11px] text-nobra-gray-400">
            {scheduleEntrySubtitle(entry)}
          </span>
        </span>
        <BookingStatusBadge status={entry.status} />
        {opening ? <Spinner /> : <ChevronRightIcon className="text-nobra-gray-400" />}
      </button>
    </li>
  );
}
