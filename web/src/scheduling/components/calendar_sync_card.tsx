// The calendar connections: one row per calendar platform.
import { Button, Card, Switch, useNow } from "../../ui";
import { useCalendarRow } from "../hooks/use_calendar_row";
import {
  CALENDAR_PLATFORM_LABELS,
  CALENDAR_PLATFORMS,
  calendarStatusText,
  type CalendarPlatform,
} from "../lib/calendar_sync";

export function CalendarSyncCard() {
  return (
    <Card className="flex flex-col gap-3 p-4" data-testid="calendar-sync-card">
      <p className="text-[13px] text-nobra-gray-400">
        Connect a calendar so events on it also block your self-serve booking slots — nobody can
        book you for a time you&apos;re already busy elsewhere. Entirely optional; scheduling works
        fine without it.
      </p>
      {CALENDAR_PLATFORMS.map((platform) => (
        <CalendarSyncRow key={platform} platform={platform} />
      ))}
    </Card>
  );
}

export function CalendarSyncRow({ platform }: { platform: CalendarPlatform }) {
  const row = useCalendarRow(platform);
  // "synced 2m ago" moves on while the row stays open.
  const now = useNow(30_000);
  const label = CALENDAR_PLATFORM_LABELS[platform];
  const connected = row.integration?.isConnected === true;
  return (
    <div className="flex items-center gap-3" data-testid={`calendar-row-${platform}`}>
      <div className="min-w-0 flex-1">
        <div className="text-[13px] font-medium text-nobra-fg">{label}</div>
        <div className="text-[12px] text-nobra-gray-400" data-testid="calendar-status">
          {calendarStatusText(row.integration, row.syncOn, row.waiting, now)}
        </div>
      </div>
      {connected ? (
        <>
          <Switch
            size="sm"
            checked={row.syncOn}
            disabled={row.switching}
            aria-label={`${label} sync`}
            onChange={(on) => void row.setSync(on)}
          />
          <Button
            variant="secondary"
            size="sm"
            disabled={row.busy}
            onClick={() => void row.disconnect()}
          >
            {row.busy ? "…" : "Disconnect"}
          </Button>
        </>
      ) : row.waiting ? (
        <Button variant="secondary" size="sm" onClick={() => void row.checkNow()}>
          Check now
        </Button>
      ) : (
        <Button size="sm" disabled={row.busy} onClick={() => void row.connect()}>
          {row.busy ? "Opening…" : "Connect"}
        </Button>
      )}
    </div>
  );
}
