// Turning leads and inquiries into bookings. A lead gets its client first, made once however
// often "Book" is pressed, then the booking dialog; the lead is converted once the booking is
// made. An inquiry is converted by the service, or, when it plainly refuses, becomes a client
// whose booking the user finishes.
import { useRef, useState } from "react";
import {
  convertInquiry,
  convertLead,
  createClient,
  invalidateBookingCaches,
  invalidateClientCaches,
  invalidateLeadCaches,
  type Booking,
  type Client,
  type Inquiry,
  type Lead,
} from "../../lib";
import { errorText, useToast } from "../../ui";
import { isDefiniteRefusal } from "../lib/conversion";
import { leadToClientBody, withoutLeads } from "../lib/leads";
import type { LeadListState } from "./use_lead_list";

export interface BookingDraft {
  client: Client;
  leadId: string | null;
}

export function useLeadConversions({
  leadList,
  closeLeadIf,
  putClientFirst,
  onBookingMade,
  onOpenBooking,
}: {
  leadList: LeadListState;
  closeLeadIf: (ids: ReadonlySet<string>) => void;
  /** A client made here heads the client list. */
  putClientFirst: (client: Client) => void;
  /** After a booking was made from a draft, e.g. to reload the clients. */
  onBookingMade: () => void;
  onOpenBooking?: (booking: Booking) => void;
}) {
  const { showToast } = useToast();
  const { setLeads, setInquiryList } = leadList;
  const [bookingDraft, setBookingDraft] = useState<BookingDraft | null>(null);
  const [convertingInquiry, setConvertingInquiry] = useState<string | null>(null);
  // The client made for each lead being converted: a cancelled or failed booking reuses it.
  const clientsForLeads = useRef(new Map<string, Client>());
  // Leads whose client is being made: a second click waits for the first instead of a duplicate.
  const leadsGettingClients = useRef(new Set<string>());

  const convertLeadToBooking = async (lead: Lead) => {
    const id = lead._id ?? "";
    let client = clientsForLeads.current.get(id);
    if (!client) {
      if (leadsGettingClients.current.has(id)) return;
      leadsGettingClients.current.add(id);
      try {
        client = await createClient(leadToClientBody(lead));
      } catch (failure) {
        showToast(errorText(failure, "Could not start booking"), "error");
        return;
      } finally {
        leadsGettingClients.current.delete(id);
      }
      clientsForLeads.current.set(id, client);
      invalidateClientCaches();
      invalidateLeadCaches();
      putClientFirst(client);
    }
    setBookingDraft({ client, leadId: id });
  };

  const bookingCreated = async (booking: Booking) => {
    const draft = bookingDraft;
    invalidateBookingCaches(booking._id, { retainDetail: true });
    if (draft?.leadId) {
      const leadId = draft.leadId;
      try {
        await convertLead(leadId, draft.client._id);
        invalidateLeadCaches();
        clientsForLeads.current.delete(leadId);
        setLeads((leads) => withoutLeads(leads, new Set([leadId])));
        closeLeadIf(new Set([leadId]));
      } catch {
        // The booking stands; the lead stays in the list until it is converted.
      }
    }
    setBookingDraft(null);
    onBookingMade();
    if (onOpenBooking) onOpenBooking(booking);
    else showToast(`Booking created for ${draft?.client.name ?? "your client"}`, "success");
  };

  const convertInquiryToBooking = async (inquiry: Inquiry) => {
    if (convertingInquiry) return;
    const name = inquiry.name ?? "";
    const drop = () =>
      setInquiryList((inquiries) => inquiries.filter((entry) => entry._id !== inquiry._id));
    setConvertingInquiry(inquiry._id ?? "");
    try {
      const answer = await convertInquiry(inquiry._id ?? "");
      invalidateLeadCaches();
      invalidateBookingCaches(answer.booking?._id, { retainDetail: true });
      invalidateClientCaches();
      drop();
      showToast(`Booking created for ${name}`, "success");
      if (answer.booking && onOpenBooking) onOpenBooking(answer.booking);
    } catch (failure) {
      // Only a plain refusal means nothing was made; after a time-out or a server error the
      // service may have converted it, and a second client would be a duplicate.
      if (!isDefiniteRefusal(failure)) {
        showToast("Could not convert inquiry", "error");
        return;
      }
      try {
        const client = await createClient({
          name,
          email: inquiry.email ?? undefined,
          phone: inquiry.phone ?? undefined,
        });
        invalidateClientCaches();
        invalidateLeadCaches();
        putClientFirst(client);
        drop();
        setBookingDraft({ client, leadId: null });
        showToast(`Client added — finish the booking for ${name}`, "success");
      } catch (fallbackFailure) {
        showToast(errorText(fallbackFailure, "Could not convert inquiry"), "error");
      }
    } finally {
      setConvertingInquiry(null);
    }
  };

  return {
    bookingDraft,
    setBookingDraft,
    convertingInquiry,
    convertLeadToBooking,
    bookingCreated,
    convertInquiryToBooking,
  };
}
