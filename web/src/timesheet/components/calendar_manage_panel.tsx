// One calendar's settings: who can use it, then its removal (archived when it holds bookings).
import { useState } from "react";
import { deleteCalendar, type Calendar } from "../../lib";
import { Button, ConfirmDialog, errorText, useToast } from "../../ui";
import { CalendarAccessEditor } from "./calendar_access_editor";

export interface CalendarManagePanelProps {
  calendar: Calendar;
  onCalendarChange: (calendar: Calendar) => void;
  onRemoved: () => void;
}

/** "3 bookings are on this calendar. …" or the note that an empty one is deleted. */
export function removalText(bookings: number): string {
  if (bookings <= 0)
    return "Nothing is booked on it, so it will be deleted. This cannot be undone.";
  return `${bookings} booking${bookings === 1 ? " is" : "s are"} on this calendar. They stay where they are, but the calendar is hidden from the timesheet and can no longer be picked for new bookings.`;
}

/** What the owner is told once the service has archived or deleted the calendar. */
export function removedText(
  name: string,
  answer: { archived?: boolean; bookings?: number },
): string {
  const bookings = Number(answer.bookings ?? 0);
  if (answer.archived !== true) return `${name} removed`;
  if (bookings > 0) {
    return `${name} archived. Its ${bookings} booking${bookings > 1 ? "s" : ""} stay put.`;
  }
  return `${name} archived`;
}

export function CalendarManagePanel({
  calendar,
  onCalendarChange,
  onRemoved,
}: CalendarManagePanelProps) {
  const { showToast } = useToast();
  const [confirming, setConfirming] = useState(false);
  const [removing, setRemoving] = useState(false);
  const name = calendar.name;

  const remove = async () => {
    setRemoving(true);
    try {
      const answer = (await deleteCalendar(calendar.id)) as {
        archived?: boolean;
        bookings?: number;
      };
      showToast(removedText(name, answer ?? {}));
      onRemoved();
    } catch (failure) {
      showToast(errorText(failure, "Could not remove that calendar"), "error");
    } finally {
      setRemoving(false);
      setConfirming(false);
    }
  };

  return (
    <div className="flex flex-col gap-4">
      <CalendarAccessEditor calendar={calendar} onCalendarChange={onCalendarChange} />
      {calendar.is_default ? (
        <p className="text-[12px] text-nobra-gray-400">
          This is your default calendar. Bookings with no calendar of their own land here.
        </p>
      ) : (
        <Button
          variant="destructive"
          loading={removing}
          loadingText="Removing"
          onClick={() => setConfirming(true)}
        >
          {`Remove ${name}`}
        </Button>
      )}
      <ConfirmDialog
        open={confirming}
        title={`Remove ${name}?`}
        description={removalText(Number(calendar.booking_count ?? 0))}
        confirmVariant="destructive"
        confirmLabel="Remove"
        confirmingLabel="Removing"
        confirming={removing}
        onConfirm={remove}
        onClose={() => !removing && setConfirming(false)}
      />
    </div>
  );
}
