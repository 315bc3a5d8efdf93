// Adds one collection (a gallery) to a booking the user already has open: its name and, when
// known, the day and time it is shot.
import { useEffect, useState } from "react";
import { createBookingEvent, withEntityId, type BookingEvent } from "../../lib";
import { ActionDialog, AlertBanner, PlusIcon, TextField, TimePicker, useToast } from "../../ui";
import { EventDateFields } from "../form/components/event_fields";
import { messageOr } from "../form/lib/error_message";

export interface NewCollectionDialogProps {
  open: boolean;
  bookingId: string;
  bookingName: string;
  onCreated: (collection: BookingEvent) => void;
  onClose: () => void;
}

export function NewCollectionDialog({
  open,
  bookingId,
  bookingName,
  onCreated,
  onClose,
}: NewCollectionDialogProps) {
  const { showToast } = useToast();
  const [name, setName] = useState("");
  const [eventDate, setEventDate] = useState("");
  const [eventTime, setEventTime] = useState("");
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  useEffect(() => {
    if (!open) return;
    setName("");
    setEventDate("");
    setEventTime("");
    setError(null);
  }, [open]);

  const create = async () => {
    const title = name.trim();
    if (title === "") {
      setError("Enter a collection name");
      return;
    }
    setSaving(true);
    setError(null);
    try {
      const collection = withEntityId(
        await createBookingEvent(bookingId, {
          title,
          eventDate: eventDate.trim(),
          eventTime: eventTime.trim(),
        }),
      );
      onCreated(collection);
      showToast(`"${title}" gallery created`);
      onClose();
    } catch (failure) {
      setError(messageOr(failure, "Failed to create gallery"));
    } finally {
      setSaving(false);
    }
  };

  return (
    <ActionDialog
      open={open}
      title="New Collection"
      description={`Add a collection to ${bookingName} gallery`}
      icon={<PlusIcon className="h-4 w-4" />}
      onClose={onClose}
      primaryLabel={saving ? "Creating…" : "Create"}
      primaryDisabled={name.trim() === ""}
      primaryLoading={saving}
      onPrimary={() => void create()}
    >
      <div className="flex flex-col gap-3">
        <TextField
          autoFocus
          aria-label="Collection name"
          placeholder="e.g. Bridal shower, Henna night"
          value={name}
          onChange={(event) => {
            setName(event.target.value);
            setError(null);
          }}
        />
        <div className="grid grid-cols-2 gap-2">
          <EventDateFields eventDate={eventDate} onEventDateChange={setEventDate} />
          <TimePicker
            value={eventTime}
            onChange={setEventTime}
            placeholder="Start time"
            clearable
          />
        </div>
        {error && <AlertBanner tone="error" title={error} />}
      </div>
    </ActionDialog>
  );
}
