// The first booking of a client made from a lead or an inquiry: a title and a date; the rest is
// filled in on the booking afterwards.
import { useState } from "react";
import { createBooking, type Booking, type Client } from "../../lib";
import { ActionDialog, AlertBanner, CalendarIcon, TextField, errorText } from "../../ui";

export interface StartBookingDialogProps {
  open: boolean;
  client: Client | null;
  leadId: string | null;
  onCreated: (booking: Booking) => void;
  onClose: () => void;
}

const today = () => new Date().toLocaleDateString("en-CA");

export function StartBookingDialog({
  open,
  client,
  leadId,
  onCreated,
  onClose,
}: StartBookingDialogProps) {
  // Mounted afresh for each booking, so the fields start from the client given.
  const [title, setTitle] = useState(() => (client?.name ? `${client.name} — Shoot` : ""));
  const [date, setDate] = useState(today);
  const [error, setError] = useState<string | null>(null);
  const [saving, setSaving] = useState(false);

  const create = async () => {
    if (!client?._id || saving) return;
    setSaving(true);
    setError(null);
    try {
      const booking = await createBooking({
        clientId: client._id,
        leadId,
        title: title.trim() || null,
        eventDate: date || null,
      });
      onCreated(booking);
    } catch (failure) {
      setError(errorText(failure, "Could not create booking"));
    } finally {
      setSaving(false);
    }
  };

  return (
    <ActionDialog
      open={open && client !== null}
      title="New booking"
      description={client?.name ? `For ${client.name}` : undefined}
      icon={<CalendarIcon className="h-4 w-4" />}
      onClose={() => {
        if (!saving) onClose();
      }}
      primaryLabel={saving ? "Creating…" : "Create booking"}
      onPrimary={() => void create()}
      primaryDisabled={saving || title.trim() === ""}
      wide
    >
      <div className="flex flex-col gap-3">
        {error && <AlertBanner tone="error" title={error} />}
        <TextField
          label="Title"
          autoFocus
          value={title}
          onChange={(e) => setTitle(e.target.value)}
        />
        <TextField
          label="Date"
          type="date"
          value={date}
          onChange={(e) => setDate(e.target.value)}
        />
      </div>
    </ActionDialog>
  );
}
