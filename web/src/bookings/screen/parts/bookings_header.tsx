// The Bookings screen's header: the way back, the title and its line, the schedule and refresh.
import { Button, CalendarIcon, ChevronLeftIcon, IconButton, RefreshIcon } from "../../../ui";

export function BookingsHeader({
  subLine,
  onReturnToOrigin,
  returnOriginLabel,
  onSchedule,
  busy,
  onRefresh,
}: {
  subLine: string;
  onReturnToOrigin?: () => void;
  returnOriginLabel: string;
  /** Opens the schedule; without it the schedule is not offered. */
  onSchedule?: () => void;
  /** A refresh or a load is on its way. */
  busy: boolean;
  onRefresh: () => void;
}) {
  return (
    <header className="flex items-center gap-3">
      {onReturnToOrigin ? (
        <Button variant="ghost" size="sm" onClick={onReturnToOrigin}>
          <ChevronLeftIcon />
          {returnOriginLabel}
        </Button>
      ) : null}
      <span className="flex h-10 w-10 items-center justify-center rounded-[12px] bg-nobra-primary-soft text-nobra-primary">
        <CalendarIcon className="h-5 w-5" />
      </span>
      <div className="flex min-w-0 flex-1 flex-col">
        <h1 className="text-[20px] font-semibold text-nobra-fg">Bookings</h1>
        <p className="text-[12px] text-nobra-gray-400" data-testid="bookings-subline">
          {subLine}
        </p>
      </div>
      {onSchedule ? (
        <IconButton aria-label="See your schedules" title="Schedule" onClick={onSchedule}>
          <CalendarIcon />
        </IconButton>
      ) : null}
      <IconButton aria-label="Refresh bookings" title="Refresh" disabled={busy} onClick={onRefresh}>
        <RefreshIcon className={busy ? "animate-spin" : undefined} />
      </IconButton>
    </header>
  );
}
