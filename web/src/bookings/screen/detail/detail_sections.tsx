// The detail pane's own sections: the shoot-done banner, the gallery prompt, a collaborator's
// galleries, restoring a cancelled booking and the no-access note.
import { useEffect, useState } from "react";
import {
  entityId,
  invalidateBookingCaches,
  listBookingEvents,
  setBookingDetail,
  updateBookingStatus,
  type Booking,
  type BookingEvent,
} from "../../../lib";
import { Button, Card, ConfirmDialog, EyeIcon, useToast, errorText } from "../../../ui";
import {
  bookingAmountPaid,
  BOOKING_GROUP_LABELS,
  daysSinceDate,
  PIPELINE_GROUPS,
  pipelineMoveLabel,
  restoreLabel,
  selectionStageHint,
  shootAgoText,
  type PipelineGroup,
} from "../../lib";
import { allowedEventIds, canOpenSharedGallery } from "./detail_rules";

/** Asks the service to put the booking in a group and stores the answer. */
async function moveToGroup(booking: Booking, group: PipelineGroup): Promise<Booking> {
  const id = booking._id as string;
  const answer = await updateBookingStatus(id, group);
  const updated = answer.booking ?? { ...booking, status: answer.status };
  setBookingDetail(id, updated);
  invalidateBookingCaches(id, { retainDetail: true });
  return updated;
}

export function MarkShootDoneBanner({
  booking,
  onBookingUpdated,
}: {
  booking: Booking;
  onBookingUpdated: (booking: Booking) => void;
}) {
  const { showToast } = useToast();
  const [busy, setBusy] = useState(false);
  const markDone = async () => {
    setBusy(true);
    try {
      onBookingUpdated(await moveToGroup(booking, "in_progress"));
      showToast("Moved to In progress");
    } catch (failure) {
      showToast(errorText(failure, "Could not update booking"), "error");
    } finally {
      setBusy(false);
    }
  };
  return (
    <div className="flex items-center gap-3 rounded-[12px] bg-nobra-yellow-soft px-4 py-3 text-[13px] text-nobra-fg">
      <span className="flex-1">{shootAgoText(daysSinceDate(booking.eventDate))}</span>
      <Button size="sm" disabled={busy} onClick={() => void markDone()}>
        {busy ? "Updating…" : pipelineMoveLabel(booking.status, "in_progress")}
      </Button>
    </div>
  );
}

export function GalleryPromptBanner({
  booking,
  onOpenGalleryCreate,
}: {
  booking: Booking;
  onOpenGalleryCreate?: (booking: Booking) => void;
}) {
  const hint = selectionStageHint(booking);
  if (!hint) return null;
  return (
    <div className="flex items-center gap-3 rounded-[12px] bg-nobra-surface-2 px-4 py-3 text-[13px] ring-1 ring-nobra-border">
      {hint.createGallery ? null : <EyeIcon className="text-nobra-gray-400" />}
      <span className="flex-1">{hint.message}</span>
      {hint.createGallery && onOpenGalleryCreate ? (
        <Button size="sm" onClick={() => onOpenGalleryCreate(booking)}>
          Create gallery
        </Button>
      ) : null}
    </div>
  );
}

export function BookingGalleriesSection({
  booking,
  onOpenSelection,
}: {
  booking: Booking;
  onOpenSelection?: (eventId: string, bookingId: string, isShared: boolean) => void;
}) {
  const { showToast } = useToast();
  const [events, setEvents] = useState<BookingEvent[] | null>(null);
  const bookingId = booking._id as string;
  useEffect(() => {
    let live = true;
    listBookingEvents(bookingId).then(
      (list) => {
        if (live) setEvents(list);
      },
      () => {
        if (!live) return;
        setEvents([]);
        showToast("Could not load galleries", "error");
      },
    );
    return () => {
      live = false;
    };
  }, [bookingId, showToast]);
  const allowed = allowedEventIds(booking);
  const shown = (events ?? []).filter(
    (event) => allowed.length === 0 || allowed.includes(entityId(event)),
  );
  const canOpen = onOpenSelection !== undefined && canOpenSharedGallery(booking);
  return (
    <Card className="flex flex-col gap-2 p-4">
      <h3 className="text-[13px] font-semibold">Galleries</h3>
      {events !== null && shown.length === 0 ? (
        <p className="text-[12px] text-nobra-gray-400">No galleries yet.</p>
      ) : null}
      {shown.map((event) => (
        <div key={entityId(event)} className="flex items-center gap-3 py-1">
          <span className="flex-1 truncate text-[13px]">
            {event.title?.trim() || "Untitled gallery"}
          </span>
          {canOpen ? (
            <Button
              size="sm"
              variant="secondary"
              onClick={() => onOpenSelection?.(entityId(event), bookingId, true)}
            >
              Open
            </Button>
          ) : null}
        </div>
      ))}
    </Card>
  );
}

export function RestoreBookingSection({
  booking,
  onBookingUpdated,
}: {
  booking: Booking;
  onBookingUpdated: (booking: Booking) => void;
}) {
  const { showToast } = useToast();
  const [choice, setChoice] = useState<PipelineGroup | null>(null);
  const [running, setRunning] = useState(false);
  const restore = async () => {
    if (!choice) return;
    setRunning(true);
    try {
      onBookingUpdated(await moveToGroup(booking, choice));
      showToast(restoreLabel(choice));
      setChoice(null);
    } catch (failure) {
      showToast(errorText(failure, "Could not restore booking"), "error");
    } finally {
      setRunning(false);
    }
  };
  return (
    <Card className="flex flex-col gap-3 p-4" data-testid="restore-section">
      <h3 className="text-[13px] font-semibold">Restore</h3>
      <p className="text-[12px] text-nobra-gray-400">
        {bookingAmountPaid(booking) > 0
          ? "Client access stays off until you restore. Payment history is unchanged."
          : "Bring this booking back to a pipeline stage."}
      </p>
      <div className="flex flex-wrap gap-2">
        {PIPELINE_GROUPS.map((group) => (
          <Button
            key={group}
            size="sm"
            variant="secondary"
            disabled={running}
            onClick={() => setChoice(group)}
          >
            {running && choice === group ? "Restoring…" : restoreLabel(group)}
          </Button>
        ))}
      </div>
      <ConfirmDialog
        open={choice !== null}
        title="Restore this booking?"
        description={
          choice
            ? `This un-cancels the booking and moves it back to "${BOOKING_GROUP_LABELS[choice]}". The client's access is restored too.`
            : null
        }
        confirmLabel="Restore"
        confirming={running}
        cancelLabel="Keep cancelled"
        widthClass="w-[360px]"
        onClose={() => setChoice(null)}
        onConfirm={restore}
      />
    </Card>
  );
}

export function NoAccessNote() {
  return (
    <p className="rounded-[12px] bg-nobra-surface-2 px-4 py-3 text-[13px] text-nobra-gray-400">
      You don't have access to view this booking's content — ask the studio owner to grant you
      gallery access.
    </p>
  );
}
