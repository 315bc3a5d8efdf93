// Blocks one date on some calendars or on all of them, or changes or lifts its block.
import { useEffect, useState } from "react";
import { Button, ConfirmDialog } from "../../ui";
import { blocksAllCalendars, type BlockedOverride } from "../lib/blocked_dates";
import type { TimesheetCalendar } from "../lib/calendars";
import { shortDateWithYear } from "../lib/date_texts";
import { ColourDot, LockIcon } from "./timesheet_icons";

export interface BlockDateDialogProps {
  date: string | null;
  existing: BlockedOverride | null;
  calendars: TimesheetCalendar[];
  saving: boolean;
  onClose: () => void;
  onSave: (calendarIds: string[] | null) => void;
  onUnblock: () => void;
}

export function BlockDateDialog({
  date,
  existing,
  calendars,
  saving,
  onClose,
  onSave,
  onUnblock,
}: BlockDateDialogProps) {
  const [all, setAll] = useState(true);
  const [ticked, setTicked] = useState<Set<string>>(new Set());
  useEffect(() => {
    if (date === null) return;
    setAll(!existing || blocksAllCalendars(existing));
    setTicked(new Set(existing?.calendarIds ?? []));
  }, [date, existing]);

  const noneTicked = !all && ticked.size === 0;
  const confirm = () => {
    if (noneTicked) return;
    onSave(all ? null : calendars.filter((c) => ticked.has(c.id)).map((c) => c.id));
  };
  const toggle = (id: string) =>
    setTicked((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  return (
    <ConfirmDialog
      open={date !== null}
      title={existing ? "Blocked date" : "Block this date"}
      description={date ? shortDateWithYear(date) : undefined}
      illustration={
        <span className="flex h-10 w-10 items-center justify-center rounded-full bg-nobra-red-soft text-nobra-red">
          <LockIcon className="h-5 w-5" />
        </span>
      }
      widthClass="w-[400px]"
      confirmLabel={existing ? "Save" : "Block date"}
      confirmingLabel="Saving…"
      confirming={saving}
      onConfirm={confirm}
      onClose={onClose}
    >
      <div className="flex flex-col gap-2 text-[13px]">
        <label className="flex items-start gap-2">
          <input
            type="checkbox"
            checked={all}
            onChange={(e) => setAll(e.target.checked)}
            className="mt-0.5"
          />
          <span>
            All calendars
            <span className="block text-[12px] text-nobra-gray-400">
              Also closes your public booking page for the day.
            </span>
          </span>
        </label>
        {!all && (
          <div className="flex flex-col gap-1.5 pl-5">
            {calendars.map((calendar) => (
              <label key={calendar.id} className="flex items-start gap-2">
                <input
                  type="checkbox"
                  checked={ticked.has(calendar.id)}
                  onChange={() => toggle(calendar.id)}
                  className="mt-0.5"
                />
                <ColourDot colour={calendar.color.solid} />
                <span>
                  {calendar.name}
                  {calendar.isDefault && (
                    <span className="block text-[12px] text-nobra-gray-400">
                      Default calendar — self-serve bookings land here.
                    </span>
                  )}
                </span>
              </label>
            ))}
          </div>
        )}
        {noneTicked && <p className="text-[12px] text-nobra-red">Pick at least one calendar.</p>}
        <p className="text-[12px] text-nobra-gray-400">
          Blocking only stops new bookings — events already on this day stay.
        </p>
        {existing && (
          <Button variant="secondary" size="sm" disabled={saving} onClick={onUnblock}>
            Unblock this date
          </Button>
        )}
      </div>
    </ConfirmDialog>
  );
}
