// A client's page over the People screen: contact details, money, bookings, edit and delete.
import { useEffect, useState } from "react";
import {
  bookingClientId,
  bookingTitle,
  deleteClient,
  fetchClientBookings,
  fetchClientDetail,
  invalidateClientCaches,
  peekClientBookings,
  peekClientDetail,
  setClientBookings,
  setClientDetail,
  type Booking,
  type Client,
} from "../../lib";
import { bookingStatusLabel, overdueTextClass } from "../../bookings";
import {
  Avatar,
  Button,
  Card,
  ConfirmDialog,
  formatAmount,
  PageHeader,
  SectionLabel,
  StatusPill,
  useToast,
  errorText,
} from "../../ui";
import { isSharedClient, withoutLeadingAt } from "../lib/clients";
import { activateOnKeys } from "./card_keys";
import { EditClientDialog } from "./edit_client_dialog";
import { personAvatarClassName } from "../lib/person_avatar";
import { useEscapeToClose } from "./use_escape_to_close";

export interface ClientDetailProps {
  client: Client;
  onClose: () => void;
  onClientUpdated?: (client: Client) => void;
  onClientDeleted?: (client: Client) => void;
  onSelectBooking?: (booking: Booking) => void;
  onCreateBooking?: (client: Client) => void;
  allBookings?: Booking[];
  backLabel?: string;
}

const NO_BOOKINGS: Booking[] = [];

export function ClientDetail({
  client: given,
  onClose,
  onClientUpdated,
  onClientDeleted,
  onSelectBooking,
  onCreateBooking,
  allBookings = NO_BOOKINGS,
  backLabel = "Back to clients",
}: ClientDetailProps) {
  const { showToast } = useToast();
  const [client, setClient] = useState(given);
  const [bookings, setBookings] = useState<Booking[] | null>(null);
  const [editing, setEditing] = useState(false);
  const [confirmingDelete, setConfirmingDelete] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const clientId = given._id ?? "";
  useEscapeToClose(onClose, !editing && !confirmingDelete);

  useEffect(() => setClient(given), [given]);

  useEffect(() => {
    let cancelled = false;
    const cachedDetail = peekClientDetail(clientId);
    if (cachedDetail) setClient(cachedDetail);
    setBookings(peekClientBookings(clientId) ?? null);
    void Promise.all([
      fetchClientDetail(clientId).catch(() => given),
      fetchClientBookings(clientId).catch((): Booking[] => []),
    ]).then(([detail, fetched]) => {
      if (cancelled) return;
      setClientDetail(clientId, detail);
      setClient(detail);
      const shown =
        fetched.length > 0
          ? fetched
          : allBookings.filter((booking) => bookingClientId(booking) === clientId);
      setClientBookings(clientId, shown);
      setBookings(shown);
    });
    return () => {
      cancelled = true;
    };
  }, [clientId, given, allBookings]);

  const shared = isSharedClient(client);
  const name = client.name ?? "";
  const outstanding = client.outstanding ?? 0;
  const handle = withoutLeadingAt((client.instagramHandle ?? "").trim());
  const contactRows = [
    ["Email", (client.email ?? "").trim()],
    ["Phone", (client.phone ?? "").trim()],
    ["Instagram", handle === "" ? "" : `@${handle}`],
  ].filter(([, value]) => value !== "");

  const remove = async () => {
    setDeleting(true);
    try {
      await deleteClient(clientId);
      invalidateClientCaches(clientId);
      showToast("Client deleted", "success");
      setConfirmingDelete(false);
      onClientDeleted?.(client);
      onClose();
    } catch (failure) {
      showToast(errorText(failure, "Could not delete client"), "error");
    } finally {
      setDeleting(false);
    }
  };

  return (
    <div
      className="absolute inset-0 z-10 flex flex-col overflow-y-auto bg-nobra-bg"
      data-testid="client-detail"
    >
      <div className="mx-auto flex w-full max-w-[720px] flex-col gap-5 px-6 py-5">
        <PageHeader
          title={name}
          subtitle={shared ? "From a shared booking" : undefined}
          onBack={onClose}
          backLabel={backLabel}
          trailing={
            shared ? undefined : (
              <div className="flex gap-2">
                {onCreateBooking && (
                  <Button size="sm" variant="secondary" onClick={() => onCreateBooking(client)}>
                    New booking
                  </Button>
                )}
                <Button size="sm" onClick={() => setEditing(true)}>
                  Edit client
                </Button>
              </div>
            )
          }
        />
        <Card className="flex items-center gap-4 p-4">
          <Avatar
            name={name}
            src={client.avatarUrl}
            initialsRule="leading"
            className={personAvatarClassName("lg")}
          />
          <div className="grid flex-1 grid-cols-2 gap-4">
            <div>
              <p className="text-[11px] text-nobra-gray-400">Collected</p>
              <p className="text-[17px] font-semibold tabular-nums">
                {formatAmount(client.totalRevenue ?? 0)}
              </p>
            </div>
            <div>
              <p className="text-[11px] text-nobra-gray-400">Outstanding</p>
              <p
                className={`text-[17px] font-semibold tabular-nums ${overdueTextClass(outstanding)}`}
              >
                {formatAmount(outstanding)}
              </p>
            </div>
          </div>
        </Card>
        <section className="flex flex-col gap-2">
          <SectionLabel>Contact</SectionLabel>
          <Card className="flex flex-col divide-y divide-nobra-border p-0">
            {contactRows.length === 0 ? (
              <p className="px-4 py-3 text-[12px] text-nobra-gray-400">No contact details yet</p>
            ) : (
              contactRows.map(([label, value]) => (
                <div key={label} className="flex justify-between gap-4 px-4 py-2.5 text-[13px]">
                  <span className="text-nobra-gray-400">{label}</span>
                  <span className="truncate select-text">{value}</span>
                </div>
              ))
            )}
          </Card>
        </section>
        <section className="flex flex-col gap-2">
          <SectionLabel>Bookings</SectionLabel>
          <ClientBookings bookings={bookings} onSelectBooking={onSelectBooking} />
        </section>
        {!shared && (
          <section className="flex flex-col items-start gap-1">
            <button
              type="button"
              className="text-[12px] font-medium text-nobra-red hover:underline"
              onClick={() => setConfirmingDelete(true)}
            >
              Delete client
            </button>
            <p className="text-[11px] text-nobra-gray-500">
              Only possible when the client has no bookings.
            </p>
          </section>
        )}
      </div>
      {editing && (
        <EditClientDialog
          open
          client={client}
          onClose={() => setEditing(false)}
          onSaved={(saved) => {
            setClient(saved);
            onClientUpdated?.(saved);
          }}
        />
      )}
      <ConfirmDialog
        open={confirmingDelete}
        title="Delete client?"
        description={`Remove ${name} from your roster? This can't be undone.`}
        confirmLabel="Delete client"
        confirmVariant="destructive"
        confirming={deleting}
        onConfirm={remove}
        onClose={() => setConfirmingDelete(false)}
      />
    </div>
  );
}

function ClientBookings({
  bookings,
  onSelectBooking,
}: {
  bookings: Booking[] | null;
  onSelectBooking?: (booking: Booking) => void;
}) {
  if (bookings === null) {
    return (
      <div className="flex flex-col gap-2" aria-label="Loading bookings">
        {[0, 1].map((i) => (
          <div key={i} className="h-11 animate-pulse rounded-[12px] bg-nobra-overlay" />
        ))}
      </div>
    );
  }
  if (bookings.length === 0) {
    return <p className="text-[12px] text-nobra-gray-400">No bookings yet for this client.</p>;
  }
  return (
    <Card className="flex flex-col divide-y divide-nobra-border p-0">
      {bookings.map((booking, i) => {
        const open = onSelectBooking ? () => onSelectBooking(booking) : undefined;
        return (
          <div
            key={booking._id ?? i}
            data-testid="client-booking-row"
            {...(open
              ? { role: "button", tabIndex: 0, onClick: open, onKeyDown: activateOnKeys(open) }
              : {})}
            className="flex items-center justify-between gap-3 px-4 py-2.5 text-[13px]"
          >
            <span className="truncate">{bookingTitle(booking)}</span>
            <StatusPill tone="neutral">{bookingStatusLabel(booking.status)}</StatusPill>
          </div>
        );
      })}
    </Card>
  );
}
