// Leads (conversations from the studio's channels) and website inquiries. Lead ids are always
// encoded in paths.
import { getJson, send, sendJson } from "./json";
import { buildQuery, nonBlank, path, withoutAt } from "./query";
import type { Booking } from "./bookings";
import type { ServiceRecord } from "./records";

export interface LeadMessage {
  text: string;
  /** Seconds or milliseconds. */
  timestamp: number;
  fromPhotographer: boolean;
}

export interface Lead extends ServiceRecord {
  name?: string;
  handle?: string | null;
  email?: string | null;
  phone?: string | null;
  location?: string | null;
  channel?: string;
  status?: string;
  threadState?: string;
  lastMessages?: LeadMessage[];
  lastMessage?: string | null;
  notes?: string | null;
  updatedAt?: string;
  avatarUrl?: string | null;
  detectedServiceIds?: string[];
  convertedBookingId?: string | null;
}

export interface LeadMessagePage {
  messages: LeadMessage[];
  nextCursor: string | null;
}

export interface BookingSuggestion extends ServiceRecord {
  detectedServiceIds?: string[];
  detectedAddOnIds?: string[];
  suggestedTitle?: string | null;
  suggestedDate?: string | null;
  suggestedTime?: string | null;
  suggestedLocation?: string | null;
  depositType?: string | null;
  depositAmount?: number | null;
  depositPercent?: number | null;
  discountType?: string | null;
  discountAmount?: number | null;
  discountPercent?: number | null;
}

export interface Inquiry extends ServiceRecord {
  name?: string;
  email?: string | null;
  phone?: string | null;
  message?: string | null;
  convertedBookingId?: string | null;
}

export interface LeadsQuery {
  status?: string;
  channel?: string;
  limit?: number;
  skip?: number;
}

export async function listLeads(query: LeadsQuery = {}): Promise<Lead[]> {
  const params = buildQuery({
    status: query.status,
    channel: query.channel,
    limit: query.limit ?? 50,
    skip: query.skip ?? 0,
  });
  const answer = await getJson<unknown>(`/leads${params}`);
  return Array.isArray(answer) ? (answer as Lead[]) : [];
}

const lead = (leadId: string) => path`/leads/${leadId}`;

export async function getLead(leadId: string): Promise<Lead> {
  return getJson(lead(leadId));
}

/** `before` is the paging cursor of an earlier answer. */
export async function listLeadMessages(leadId: string, before?: string): Promise<LeadMessagePage> {
  return getJson(`${lead(leadId)}/messages${buildQuery({ before })}`);
}

export interface NewLead {
  name: string;
  handle?: string | null;
  email?: string | null;
  phone?: string | null;
  notes?: string | null;
}

function newLeadBody(input: NewLead): Record<string, unknown> {
  const handle = nonBlank(input.handle);
  return {
    name: input.name,
    handle: handle === undefined ? undefined : withoutAt(handle),
    email: nonBlank(input.email),
    phone: nonBlank(input.phone),
    notes: nonBlank(input.notes),
  };
}

export function createLead(input: NewLead): Promise<Lead> {
  return sendJson("POST", "/leads", newLeadBody(input));
}

/** A lead in a studio the user works for. */
export async function createMembershipLead(membershipId: string, input: NewLead): Promise<Lead> {
  return sendJson(
    "POST",
    path`/team-members/memberships/${membershipId}/leads`,
    newLeadBody(input),
  );
}

export async function updateLead(leadId: string, status: string): Promise<Lead> {
  return sendJson("PATCH", lead(leadId), { status });
}

export const archiveLead = (leadId: string): Promise<Lead> => updateLead(leadId, "lost");
export const restoreLead = (leadId: string): Promise<Lead> => updateLead(leadId, "new");
export const markLeadAsSpam = (leadId: string): Promise<Lead> => updateLead(leadId, "spam");
export const unmarkLeadSpam = (leadId: string): Promise<Lead> => updateLead(leadId, "new");

/** Makes the lead a client (a new one, or the given client). */
export async function convertLead(leadId: string, clientId?: string | null): Promise<void> {
  return send("POST", `${lead(leadId)}/convert`, clientId ? { clientId } : {});
}

export async function getLeadBookingSuggestion(leadId: string): Promise<BookingSuggestion | null> {
  return (await getJson<BookingSuggestion | null>(`${lead(leadId)}/booking-suggestion`)) ?? null;
}

/** The inquiries inbox; never fails (an error reads as an empty inbox). */
export async function listInquiries(): Promise<Inquiry[]> {
  try {
    const answer = await getJson<unknown>("/inquiries");
    if (Array.isArray(answer)) return answer as Inquiry[];
    const inquiries = (answer as { inquiries?: unknown } | null)?.inquiries;
    return Array.isArray(inquiries) ? (inquiries as Inquiry[]) : [];
  } catch {
    return [];
  }
}

export async function convertInquiry(
  inquiryId: string,
  options: Record<string, unknown> = {},
): Promise<{ booking: Booking }> {
  return sendJson("POST", path`/inquiries/${inquiryId}/convert`, options);
}
