// New bookings start here: choose a client (or type a new one's name), then fill in the booking.
import { useEffect, useState } from "react";
import {
  createClient,
  createMembershipClient,
  getMembershipEventSetup,
  type Booking,
  type Client,
} from "../../../lib";
import { ActionDialog, CalendarIcon, useToast } from "../../../ui";
import { useClients } from "../../hooks";
import type { BookingIntent } from "../../form/lib/draft";
import { messageOr } from "../../form/lib/error_message";
import { ClientPicker } from "./client_picker";
import { CreateBookingDialog } from "./create_booking_dialog";

export interface NewBookingDialogProps {
  open: boolean;
  onClose: () => void;
  onCreated: (booking: Booking) => void;
  initialClient?: Client | null;
  leadId?: string | null;
  skipClientPicker?: boolean;
  intent?: BookingIntent;
  /** Booking on behalf of another studio the user belongs to. */
  studioMembershipId?: string | null;
  studioName?: string | null;
}

/** The other studio's clients, from its event set-up; an empty list when that fails. */
function useStudioClients(open: boolean, membershipId: string | null) {
  const [clients, setClients] = useState<Client[]>([]);
  const [loading, setLoading] = useState(false);
  const [epoch, setEpoch] = useState(0);
  useEffect(() => {
    if (!open || !membershipId) return;
    let live = true;
    setLoading(true);
    getMembershipEventSetup(membershipId)
      .then((setup) => live && setClients((setup.clients as Client[] | undefined) ?? []))
      .catch(() => live && setClients([]))
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [open, membershipId, epoch]);
  return { clients, setClients, loading, refresh: () => setEpoch((n) => n + 1) };
}

export function NewBookingDialog({
  open,
  onClose,
  onCreated,
  initialClient = null,
  leadId = null,
  skipClientPicker = false,
  intent = "photography",
  studioMembershipId = null,
  studioName = null,
}: NewBookingDialogProps) {
  const { showToast } = useToast();
  const ownClients = useClients();
  const studio = useStudioClients(open, studioMembershipId);
  const [selected, setSelected] = useState<Client | null>(null);
  const [manualName, setManualName] = useState("");
  const [formOpen, setFormOpen] = useState(false);
  const [adding, setAdding] = useState(false);
  // A client made here is reused when the user comes back, never created twice.
  const [madeClient, setMadeClient] = useState<Client | null>(null);

  useEffect(() => {
    if (!open) {
      setFormOpen(false);
      setSelected(null);
      setManualName("");
      setMadeClient(null);
      return;
    }
    if (initialClient) {
      setSelected(initialClient);
      if (skipClientPicker) setFormOpen(true);
    }
  }, [open, initialClient, skipClientPicker]);

  const clients = studioMembershipId ? studio.clients : ownClients.clients;
  const loading = studioMembershipId ? studio.loading : ownClients.isLoading;

  const selectClient = (client: Client | null) => {
    setSelected(client);
    if (client && studioMembershipId && !studio.clients.some((c) => c._id === client._id)) {
      studio.setClients([...studio.clients, client]);
    }
  };

  const proceed = async () => {
    if (selected) {
      setFormOpen(true);
      return;
    }
    const name = manualName.trim();
    if (name === "") return;
    if (madeClient && madeClient.name?.trim() === name) {
      setSelected(madeClient);
      setFormOpen(true);
      return;
    }
    setAdding(true);
    try {
      const client = studioMembershipId
        ? await createMembershipClient(studioMembershipId, { name })
        : await createClient({ name });
      setMadeClient(client);
      if (studioMembershipId) studio.setClients([...studio.clients, client]);
      else void ownClients.refresh();
      setSelected(client);
      setManualName("");
      setFormOpen(true);
      showToast(`Client "${name}" added`);
    } catch (failure) {
      showToast(messageOr(failure, "Could not create client"), "error");
    } finally {
      setAdding(false);
    }
  };

  const closeForm = () => {
    setFormOpen(false);
    if (skipClientPicker) {
      onClose();
      return;
    }
    setSelected(null);
    setManualName("");
  };

  if (!open) return null;
  return (
    <>
      <ActionDialog
        open={!formOpen}
        title={intent === "studio_event" ? "New studio event" : "New booking"}
        description="Choose a client or type a new name"
        icon={<CalendarIcon className="h-4 w-4" />}
        onClose={onClose}
        primaryLabel={adding ? "Adding client…" : "Continue"}
        primaryDisabled={!selected && manualName.trim() === ""}
        primaryLoading={adding}
        onPrimary={() => void proceed()}
        wide
      >
        <ClientPicker
          clients={clients}
          isLoading={loading}
          selectedClient={selected}
          manualName={manualName}
          onSelectClient={selectClient}
          onManualNameChange={setManualName}
          onRefresh={studioMembershipId ? studio.refresh : () => void ownClients.refresh()}
          studioMembershipId={studioMembershipId}
          studioName={studioName}
        />
      </ActionDialog>
      <CreateBookingDialog
        open={formOpen}
        clientId={selected?._id ?? null}
        clientName={selected?.name ?? null}
        leadId={leadId}
        intent={intent}
        studioMembershipId={studioMembershipId}
        onClose={closeForm}
        onCreated={(booking) => {
          setFormOpen(false);
          onCreated(booking);
          onClose();
        }}
      />
    </>
  );
}
