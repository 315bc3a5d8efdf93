// The People area: the leads inbox, archive and spam, the client list, and the pages and
// dialogs they open.
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState } from "react";
import {
  getLead,
  invalidateClientCaches,
  invalidateLeadCaches,
  type Booking,
  type Client,
  type Lead,
} from "../../lib";
import { useBookings } from "../../bookings";
import { useToast } from "../../ui";
import {
  clientsFromBookings,
  filterClients,
  mergeClientLists,
  prepareClientSearch,
  withClientFirst,
  withClientReplaced,
} from "../lib/clients";
import { leadTabActions, toggledSelection } from "../lib/lead_actions";
import { withLeadOnTop, type LeadChannelChoice, type LeadTab } from "../lib/leads";
import { ClientDetail } from "../components/client_detail";
import { EditClientDialog } from "../components/edit_client_dialog";
import { LeadDetail } from "../components/lead_detail";
import { NewLeadDialog, type LeadStudio } from "../components/new_lead_dialog";
import { ClientsTab } from "./clients_tab";
import { LeadsTab } from "./leads_tab";
import { PeopleHeader, type PeopleTab } from "./people_header";
import { StartBookingDialog } from "./start_booking_dialog";
import { useClientList } from "./use_client_list";
import { useLeadConversions } from "./use_lead_conversions";
import { useLeadList } from "./use_lead_list";
import { useLeadStatusChanges } from "./use_lead_status_changes";

export interface PendingClientOpen {
  id: string;
  name?: string;
}

export interface PeopleScreenProps {
  bookings?: Booking[];
  pendingOpenClient?: PendingClientOpen | null;
  onPendingOpenClientHandled?: () => void;
  pendingOpenLeadId?: string | null;
  onPendingOpenLeadHandled?: () => void;
  onDeepLinkedLeadClosed?: () => void;
  refreshNonce?: number;
  /** Opens a booking made here (a converted lead's) in its detail. */
  onOpenBooking?: (booking: Booking) => void;
  onReturnToOrigin?: () => void;
  returnOriginLabel?: string;
  /** Set when the active workspace is a studio the user works in for someone else. */
  leadStudio?: LeadStudio | null;
}

const NO_BOOKINGS: Booking[] = [];

export function PeopleScreen({
  bookings: givenBookings,
  pendingOpenClient = null,
  onPendingOpenClientHandled,
  pendingOpenLeadId = null,
  onPendingOpenLeadHandled,
  onDeepLinkedLeadClosed,
  refreshNonce = 0,
  onOpenBooking,
  onReturnToOrigin,
  returnOriginLabel = "Back",
  leadStudio = null,
}: PeopleScreenProps) {
  const { showToast } = useToast();
  // The user's own bookings feed the derived clients, unless the host hands them over.
  const ownBookings = useBookings(givenBookings === undefined);
  const bookings = givenBookings ?? ownBookings.bookings ?? NO_BOOKINGS;
  const [tab, setTab] = useState<PeopleTab>("inbox");
  const [search, setSearch] = useState("");
  const [channel, setChannel] = useState<LeadChannelChoice>("all");
  const [selecting, setSelecting] = useState(false);
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [openLead, setOpenLead] = useState<Lead | null>(null);
  const [deepLinkedLeadId, setDeepLinkedLeadId] = useState<string | null>(null);
  const [openClient, setOpenClient] = useState<Client | null>(null);
  const [addingLead, setAddingLead] = useState(false);
  const [addingClient, setAddingClient] = useState(false);
  const [refreshing, setRefreshing] = useState(false);
  const leadTab: LeadTab | null = tab === "clients" ? null : tab;
  const leadList = useLeadList(leadTab);
  const { setLeads } = leadList;
  const derived = useMemo(() => clientsFromBookings(bookings), [bookings]);
  const clientList = useClientList(tab === "clients", derived.length > 0);
  const { setClients } = clientList;
  const mergedClients = useMemo(
    () => mergeClientLists(clientList.clients, derived),
    [clientList.clients, derived],
  );
  // The search texts are built while the user reads the list, not on the first keystroke.
  useEffect(() => prepareClientSearch(mergedClients), [mergedClients]);
  const shownClients = useMemo(
    () => (tab === "clients" ? filterClients(mergedClients, search) : []),
    [tab, mergedClients, search],
  );

  const changeTab = (next: PeopleTab) => {
    setTab(next);
    setSearch("");
    setChannel("all");
    setSelecting(false);
    setSelected(new Set());
  };

  // The open client follows the list when its name or picture changed there.
  useEffect(() => {
    if (!openClient) return;
    const listed = mergedClients.find((client) => client._id === openClient._id);
    if (listed && (listed.name !== openClient.name || listed.avatarUrl !== openClient.avatarUrl)) {
      setOpenClient(listed);
    }
  }, [mergedClients, openClient]);

  const closeLead = useCallback(() => {
    setOpenLead((lead) => {
      if (lead && lead._id === deepLinkedLeadId) {
        setDeepLinkedLeadId(null);
        onDeepLinkedLeadClosed?.();
      }
      return null;
    });
  }, [deepLinkedLeadId, onDeepLinkedLeadClosed]);

  const closeLeadIf = (ids: ReadonlySet<string>) =>
    setOpenLead((lead) => (lead && ids.has(lead._id ?? "") ? null : lead));

  const putClientFirst = (client: Client) =>
    setClients((clients) => withClientFirst(clients, client));
  const endSelection = () => {
    setSelecting(false);
    setSelected(new Set());
  };
  const { changeStatus, bulkChange } = useLeadStatusChanges({
    leadList,
    selected,
    endSelection,
    closeLeadIf,
  });
  const conversions = useLeadConversions({
    leadList,
    closeLeadIf,
    putClientFirst,
    onBookingMade: () => {
      if (tab === "clients") void clientList.reload();
    },
    onOpenBooking,
  });
  const { bookingDraft, setBookingDraft, convertLeadToBooking } = conversions;

  // ----- refresh and requests from the frame -----

  const refresh = async () => {
    if (refreshing) return;
    setRefreshing(true);
    invalidateLeadCaches();
    invalidateClientCaches();
    try {
      const failure = await (tab === "clients" ? clientList.reload() : leadList.reload());
      // A failed client load speaks for itself (or the clients from bookings stand in).
      if (failure === null) showToast("People refreshed", "success");
      else if (tab !== "clients") showToast(failure, "error");
    } finally {
      setTimeout(() => setRefreshing(false), 600);
    }
  };

  const lastNonce = useRef(refreshNonce);
  // The lead asked for last; an earlier request's late answer opens nothing.
  const requestedLeadId = useRef<string | null>(null);
  useEffect(() => {
    if (refreshNonce === 0 || refreshNonce === lastNonce.current) return;
    lastNonce.current = refreshNonce;
    invalidateLeadCaches();
    invalidateClientCaches();
    void leadList.reload();
    void clientList.reload();
  }, [refreshNonce, leadList, clientList]);

  useLayoutEffect(() => {
    if (!pendingOpenClient) return;
    changeTab("clients");
    setOpenLead(null);
    setOpenClient(
      mergedClients.find((client) => client._id === pendingOpenClient.id) ?? {
        _id: pendingOpenClient.id,
        name: pendingOpenClient.name || "Client",
      },
    );
    onPendingOpenClientHandled?.();
    // One-shot request.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [pendingOpenClient]);

  useLayoutEffect(() => {
    if (!pendingOpenLeadId) return;
    const id = pendingOpenLeadId;
    changeTab("inbox");
    setOpenClient(null);
    setDeepLinkedLeadId(id);
    requestedLeadId.current = id;
    const loaded = leadList.leads.find((lead) => lead._id === id);
    if (loaded) setOpenLead(loaded);
    else {
      getLead(id)
        .then((lead) => {
          if (requestedLeadId.current !== id) return;
          setOpenLead(lead);
          setLeads((leads) => (leads.some((entry) => entry._id === id) ? leads : [lead, ...leads]));
        })
        .catch(() => {
          if (requestedLeadId.current === id) showToast("Could not open lead", "error");
        });
    }
    onPendingOpenLeadHandled?.();
    // One-shot request.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [pendingOpenLeadId]);

  // ----- what each lead tab offers -----

  const leadActions = (lead: Lead) => {
    const offered = leadTabActions(tab);
    return {
      onBook: offered.book ? () => void convertLeadToBooking(lead) : undefined,
      onArchive: offered.archive ? () => void changeStatus(lead, "archive") : undefined,
      onUnarchive: offered.unarchive ? () => void changeStatus(lead, "restore") : undefined,
      onMarkSpam: offered.markSpam ? () => void changeStatus(lead, "spam") : undefined,
      onNotSpam: offered.notSpam ? () => void changeStatus(lead, "notSpam") : undefined,
    };
  };

  const listLoading =
    tab === "clients" ? clientList.loading && mergedClients.length === 0 : leadList.loading;

  return (
    <div className="relative flex h-full min-h-0 flex-col" data-testid="people-screen">
      <PeopleHeader
        tab={tab}
        onTabChange={changeTab}
        inboxCount={
          tab === "inbox"
            ? leadList.leads.length +
              leadList.inquiries.filter((inquiry) => !inquiry.convertedBookingId).length
            : null
        }
        onReturnToOrigin={onReturnToOrigin}
        returnOriginLabel={returnOriginLabel}
        onAddLead={() => setAddingLead(true)}
        onNewClient={() => setAddingClient(true)}
        onRefresh={() => void refresh()}
        refreshDisabled={refreshing || listLoading}
        refreshing={refreshing}
      />
      {tab === "clients" ? (
        <ClientsTab
          clients={shownClients}
          search={search}
          onSearch={setSearch}
          loading={clientList.loading}
          error={derived.length === 0 ? clientList.error : null}
          onOpen={setOpenClient}
          onNewClient={() => setAddingClient(true)}
        />
      ) : (
        <LeadsTab
          tab={tab}
          list={leadList}
          search={search}
          onSearch={setSearch}
          channel={channel}
          onChannel={setChannel}
          selecting={selecting}
          selected={selected}
          onSelecting={(on) => {
            setSelecting(on);
            setSelected(new Set());
          }}
          onToggle={(id) => setSelected((now) => toggledSelection(now, id))}
          onBulk={(kind) => void bulkChange(kind)}
          onOpenLead={setOpenLead}
          leadActions={leadActions}
          onAddLead={() => setAddingLead(true)}
          onConvertInquiry={(inquiry) => void conversions.convertInquiryToBooking(inquiry)}
          convertingInquiry={conversions.convertingInquiry}
        />
      )}
      {openLead ? (
        <LeadDetail
          // Another lead opened over this one starts without the older messages paged in here.
          key={openLead._id}
          lead={openLead}
          archived={tab === "archive"}
          onClose={closeLead}
          backLabel={
            openLead._id === deepLinkedLeadId && onDeepLinkedLeadClosed ? returnOriginLabel : "Back"
          }
          {...leadActions(openLead)}
          onBook={() => void convertLeadToBooking(openLead)}
        />
      ) : openClient ? (
        <ClientDetail
          // Another client opened over this one closes its edit dialog instead of handing it over.
          key={openClient._id}
          client={openClient}
          allBookings={bookings}
          onClose={() => setOpenClient(null)}
          onCreateBooking={(client) => setBookingDraft({ client, leadId: null })}
          onClientUpdated={(client) => {
            invalidateClientCaches(client._id);
            setClients((clients) => withClientReplaced(clients, client));
            setOpenClient(client);
          }}
          onClientDeleted={(client) => {
            invalidateClientCaches(client._id);
            setClients((clients) => clients.filter((entry) => entry._id !== client._id));
            setOpenClient(null);
          }}
        />
      ) : null}
      <NewLeadDialog
        open={addingLead}
        studio={leadStudio}
        onClose={() => setAddingLead(false)}
        onCreated={(lead, { forStudio }) => {
          invalidateLeadCaches();
          if (forStudio) return;
          changeTab("inbox");
          setLeads((leads) => withLeadOnTop(leads, lead));
          setOpenLead(lead);
        }}
      />
      {addingClient && (
        <EditClientDialog
          open
          client={{ name: "" }}
          onClose={() => setAddingClient(false)}
          onSaved={(client) => {
            invalidateClientCaches();
            putClientFirst(client);
            setOpenClient(client);
          }}
        />
      )}
      {bookingDraft && (
        <StartBookingDialog
          key={`${bookingDraft.client._id}-${bookingDraft.leadId}`}
          open
          client={bookingDraft.client}
          leadId={bookingDraft.leadId}
          onClose={() => setBookingDraft(null)}
          onCreated={(booking) => void conversions.bookingCreated(booking)}
        />
      )}
    </div>
  );
}
