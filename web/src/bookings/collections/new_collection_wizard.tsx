// Starting a gallery: pick or name the client, pick one of their bookings (or skip it), then
// open one of the booking's galleries or name a new one.
import { useEffect, useRef, useState } from "react";
import {
  createBookingEvent,
  createStandaloneCollection,
  entityId,
  listBookingEvents,
  type Booking,
  type BookingEvent,
  type Client,
} from "../../lib";
import { ActionDialog, Button, TextField, useToast, errorText } from "../../ui";
import { useBookings, useClientBookings, useClients } from "../hooks/use_booking_lists";
import { ClientPicker } from "../create/components/client_picker";
import { BookingPicker } from "./booking_picker";
import { CollectionPicker } from "./collection_picker";
import { bookingName, collectionTitle, wizardHeading, type WizardStep } from "./wizard_text";

export interface NewCollectionResult {
  eventId: string;
  bookingId: string;
  eventTitle: string;
  bookingName: string;
  clientName: string;
}

export interface NewCollectionWizardProps {
  open: boolean;
  onClose: () => void;
  initialBooking?: Booking | null;
  initialClient?: Client | null;
  onCreated: (result: NewCollectionResult) => void;
}

function useBookingEvents(booking: Booking | null, enabled: boolean) {
  const [events, setEvents] = useState<BookingEvent[]>([]);
  const [loaded, setLoaded] = useState(false);
  const id = booking ? entityId(booking) : "";
  useEffect(() => {
    setEvents([]);
    setLoaded(false);
    if (!enabled || !id) return;
    let live = true;
    listBookingEvents(id)
      .then((list) => live && setEvents(list))
      .catch(() => undefined)
      .finally(() => live && setLoaded(true));
    return () => {
      live = false;
    };
  }, [id, enabled]);
  return { events, loaded };
}

export function NewCollectionWizard({
  open,
  onClose,
  initialBooking = null,
  initialClient = null,
  onCreated,
}: NewCollectionWizardProps) {
  const { showToast } = useToast();
  const clients = useClients();
  const ownBookings = useBookings(open);
  const [step, setStep] = useState<WizardStep>("client");
  const [client, setClient] = useState<Client | null>(null);
  const [typedName, setTypedName] = useState("");
  const [booking, setBooking] = useState<Booking | null>(null);
  const [chosen, setChosen] = useState<BookingEvent | null>(null);
  const [naming, setNaming] = useState(false);
  const [name, setName] = useState("");
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const submitting = useRef(false);
  const clientBookings = useClientBookings(client ? entityId(client) : "");
  const { events, loaded } = useBookingEvents(booking, open && step === "collection");
  const startedWithBooking = initialBooking !== null;

  useEffect(() => {
    if (!open) return;
    setName("");
    setChosen(null);
    setNaming(false);
    setError(null);
    setTypedName("");
    setClient(initialBooking ? initialClient : null);
    setBooking(initialBooking);
    setStep(initialBooking ? "collection" : "client");
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open]);

  // A booking without galleries goes straight to naming its first one.
  useEffect(() => {
    if (step === "collection" && loaded && !chosen && !naming && events.length === 0)
      setNaming(true);
  }, [step, loaded, chosen, naming, events.length]);

  const clientName = client?.name?.trim() || typedName.trim();
  const heading = wizardHeading(step, naming, clientName, booking);
  const creating = step === "standalone" || naming;
  const actionEnabled =
    !busy && (creating ? name.trim() !== "" : step === "collection" && chosen !== null);

  const finish = (result: NewCollectionResult) => {
    onCreated(result);
    onClose();
  };

  const openExisting = () => {
    if (!chosen) {
      setError("Select a gallery");
      return;
    }
    const eventId = entityId(chosen);
    const bookingId = booking ? entityId(booking) : "";
    if (!eventId || !bookingId) {
      setError("Could not open gallery");
      return;
    }
    finish({
      eventId,
      bookingId,
      eventTitle: collectionTitle(chosen),
      bookingName: bookingName(booking),
      clientName,
    });
  };

  const create = async () => {
    if (submitting.current) return;
    const title = name.trim();
    if (!title) {
      setError("Enter a collection name");
      return;
    }
    if (step !== "standalone" && !booking) {
      setError("Select a booking first");
      return;
    }
    submitting.current = true;
    setBusy(true);
    setError(null);
    try {
      let result: NewCollectionResult;
      if (step === "standalone") {
        const answer = await createStandaloneCollection(title, client ? entityId(client) : null);
        result = {
          eventId: answer.eventId,
          bookingId: answer.bookingId,
          eventTitle: answer.eventTitle,
          bookingName: answer.eventTitle,
          clientName,
        };
      } else {
        const bookingId = entityId(booking!);
        const eventId = entityId(await createBookingEvent(bookingId, { title }));
        if (!eventId) throw new Error("Gallery created but no id returned");
        result = {
          eventId,
          bookingId,
          eventTitle: title,
          bookingName: bookingName(booking),
          clientName,
        };
      }
      showToast(`"${title}" gallery created`);
      finish(result);
    } catch (failure) {
      setError(errorText(failure, "Failed to create gallery"));
    } finally {
      submitting.current = false;
      setBusy(false);
    }
  };

  const primary = () => {
    if (step === "client") {
      if (client || typedName.trim()) setStep("booking");
    } else if (step === "booking") {
      if (booking) setStep("collection");
    } else if (actionEnabled) {
      if (creating) void create();
      else openExisting();
    }
  };

  const back = () => {
    setError(null);
    if (step === "standalone") {
      setName("");
      setStep("booking");
    } else if (step === "collection") {
      setBooking(null);
      setChosen(null);
      setNaming(false);
      setName("");
      setStep("booking");
    } else if (step === "booking") {
      setClient(null);
      setBooking(null);
      setTypedName("");
      setStep("client");
    }
  };

  return (
    <ActionDialog
      open={open}
      wide
      title={heading.title}
      description={heading.description ?? undefined}
      stepLabel={heading.stepLabel ?? undefined}
      onClose={() => !busy && onClose()}
      primaryLabel=""
      onPrimary={primary}
      footer={
        <div className="flex gap-2">
          {step !== "client" && !startedWithBooking && (
            <Button variant="ghost" disabled={busy} onClick={back}>
              Back
            </Button>
          )}
          <span className="flex-1" />
          <Button variant="secondary" disabled={busy} onClick={onClose}>
            Cancel
          </Button>
          {(step === "collection" || step === "standalone") && (
            <Button
              disabled={!actionEnabled}
              loading={busy}
              loadingText="Creating…"
              onClick={primary}
            >
              {creating ? "Create" : "Open"}
            </Button>
          )}
        </div>
      }
    >
      <div className="flex flex-col gap-3" data-testid="new-collection-wizard">
        {step === "client" && (
          <ClientPicker
            clients={clients.clients}
            isLoading={clients.isLoading}
            selectedClient={client}
            manualName={typedName}
            onSelectClient={(picked) => {
              setClient(picked);
              setTypedName("");
              if (picked) setStep("booking");
            }}
            onManualNameChange={setTypedName}
            onRefresh={() => {
              void clients.refresh();
              void ownBookings.refresh();
            }}
          />
        )}
        {step === "booking" && client && (
          <>
            <BookingPicker
              bookings={clientBookings.bookings}
              isLoading={clientBookings.isLoading}
              selectedBooking={booking}
              clientId={entityId(client)}
              clientName={clientName}
              onSelectBooking={(picked) => {
                setBooking(picked);
                setStep("collection");
              }}
              onRefresh={() => void clientBookings.refresh()}
            />
            <Button
              variant="ghost"
              size="sm"
              onClick={() => {
                setError(null);
                setName("");
                setStep("standalone");
              }}
            >
              Skip — just create a collection
            </Button>
          </>
        )}
        {step === "collection" && booking && (
          <>
            <CollectionPicker
              events={events}
              isLoading={!loaded}
              selectedEvent={chosen}
              createNewMode={naming}
              onSelectEvent={(event) => {
                setChosen(event);
                setNaming(false);
                setName("");
                setError(null);
              }}
              onCreateNew={() => {
                setChosen(null);
                setNaming(true);
              }}
            />
            {naming && (
              <TextField
                label="Collection name"
                placeholder="e.g. Wedding — RAW"
                autoFocus
                value={name}
                onChange={(event) => setName(event.target.value)}
              />
            )}
          </>
        )}
        {step === "standalone" && (
          <TextField
            label="Collection name"
            placeholder="e.g. Portfolio shoot"
            autoFocus
            value={name}
            onChange={(event) => setName(event.target.value)}
          />
        )}
        {error && (
          <p role="alert" className="text-[12px] text-nobra-red">
            {error}
          </p>
        )}
      </div>
    </ActionDialog>
  );
}
