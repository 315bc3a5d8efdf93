// Leads as the inbox shows them: rank, activity, labels, search, inbox order and the client a
// lead becomes. Pure functions; `now` is passed in so tables can fix the clock.
import {
  normalizeChannel,
  type Channel,
  type Inquiry,
  type Lead,
  type LeadMessage,
  type NewClient,
} from "../../lib";
import type { StatusTone } from "../../ui";
import { withoutLeadingAt } from "./clients";

export type LeadTab = "inbox" | "archive" | "spam";
export type LeadChannelChoice = "all" | Channel;

/** A lead counts as new for 48 hours after its last activity. */
export const NEW_LEAD_WINDOW_MS = 172_800_000;
/** Message timestamps above this are milliseconds, below it seconds. */
const MILLISECONDS_FROM = 1e12;

export const THREAD_STATE_RANK: Readonly<Record<string, number>> = {
  BOOKED: 5,
  BOOKING_SENT: 5,
  READY_TO_BOOK: 5,
  QUALIFIED: 4,
  WARM_LEAD: 3,
  POTENTIAL_LEAD: 2,
  CASUAL: 0,
  NON_BUSINESS: 0,
};

export function leadStatusForTab(tab: string): string {
  if (tab === "archive") return "lost";
  if (tab === "spam") return "spam";
  return "active";
}

export function leadChannel(lead: Lead): Channel {
  return normalizeChannel(lead.channel) ?? "manual";
}

const trimmed = (value: string | null | undefined) => (value ?? "").trim();
const handleOf = (lead: Lead) => withoutLeadingAt(trimmed(lead.handle));

export function leadContactLine(lead: Lead): string {
  const handle = handleOf(lead);
  if (leadChannel(lead) === "instagram" && handle !== "") return `@${handle}`;
  const phone = trimmed(lead.phone);
  if (phone !== "") return phone;
  const email = trimmed(lead.email);
  if (email !== "") return email;
  return handle !== "" ? `@${handle}` : "No contact info";
}

export function messageTimeMs(timestamp: number): number {
  return timestamp > MILLISECONDS_FROM ? timestamp : timestamp * 1000;
}

function newestMessage(lead: Lead): LeadMessage | null {
  let newest: LeadMessage | null = null;
  for (const message of lead.lastMessages ?? []) {
    if (!newest || messageTimeMs(message.timestamp) > messageTimeMs(newest.timestamp)) {
      newest = message;
    }
  }
  return newest;
}

/** The newest message's text; an empty newest message falls through to the stored preview. */
export function leadPreviewText(lead: Lead): string {
  const newest = trimmed(newestMessage(lead)?.text);
  if (newest !== "") return newest;
  return trimmed(lead.lastMessage) || trimmed(lead.notes);
}

export function leadLastActivity(lead: Lead): Date | null {
  const newest = newestMessage(lead);
  if (newest) return new Date(messageTimeMs(newest.timestamp));
  if (lead.updatedAt) {
    const updated = new Date(lead.updatedAt);
    if (!Number.isNaN(updated.getTime())) return updated;
  }
  return null;
}

const MINUTE_MS = 60_000;

export function relativeTimeShort(lead: Lead, now: number = Date.now()): string {
  const activity = leadLastActivity(lead);
  if (!activity) return "";
  const minutes = Math.floor((now - activity.getTime()) / MINUTE_MS);
  if (minutes < 1) return "Now";
  if (minutes < 60) return `${minutes}m`;
  const hours = Math.floor(minutes / 60);
  if (hours < 24) return `${hours}h`;
  const days = Math.floor(hours / 24);
  if (days < 7) return `${days}d`;
  return activity.toLocaleDateString(undefined, { month: "short", day: "numeric" });
}

export function isNewLead(lead: Lead, now: number = Date.now()): boolean {
  if ((lead.status ?? "new").toLowerCase() !== "new") return false;
  const activity = leadLastActivity(lead);
  return activity === null || now - activity.getTime() <= NEW_LEAD_WINDOW_MS;
}

export function leadThreadRank(lead: Lead): number {
  const state = (lead.threadState ?? "").toUpperCase();
  return THREAD_STATE_RANK[state] ?? 1;
}

export function isLowSignalLead(lead: Lead): boolean {
  return leadChannel(lead) !== "manual" && leadThreadRank(lead) === 0;
}

export function leadStatusBadge(lead: Lead): { label: string; tone: StatusTone } | null {
  switch ((lead.threadState ?? "").toUpperCase()) {
    case "BOOKED":
    case "BOOKING_SENT":
    case "READY_TO_BOOK":
      return { label: "Ready to book", tone: "ready" };
    case "QUALIFIED":
      return { label: "Qualified", tone: "shared" };
    case "WARM_LEAD":
    case "POTENTIAL_LEAD":
      return { label: "Warm", tone: "pending" };
    default:
      return null;
  }
}

/** Rank first; equal ranks by last activity, newest first, leads without activity last. */
export function sortLeadsForInbox(leads: readonly Lead[]): Lead[] {
  const activity = (lead: Lead) => leadLastActivity(lead)?.getTime() ?? 0;
  return [...leads].sort(
    (a, b) => leadThreadRank(b) - leadThreadRank(a) || activity(b) - activity(a),
  );
}

/** `term` is already trimmed and lower-cased. */
export function leadMatchesSearch(lead: Lead, term: string): boolean {
  if (term === "") return true;
  return [
    lead.name,
    lead.handle,
    lead.email,
    lead.phone,
    lead.location,
    leadPreviewText(lead),
  ].some((field) => (field ?? "").toLowerCase().includes(term));
}

export function formatLeadDate(value: string): string | null {
  const date = /^\d{4}-\d{2}-\d{2}$/.test(value) ? new Date(`${value}T00:00:00`) : new Date(value);
  if (Number.isNaN(date.getTime())) return null;
  return date.toLocaleDateString(undefined, { year: "numeric", month: "long", day: "numeric" });
}

const DETAIL_FIELDS: readonly { key: string; label: string; date?: boolean }[] = [
  { key: "role", label: "Role" },
  { key: "instagramHandle", label: "Instagram" },
  { key: "weddingDate", label: "Event date", date: true },
  { key: "weddingLocation", label: "Event location" },
  { key: "receptionDate", label: "Reception date", date: true },
  { key: "receptionLocation", label: "Reception location" },
  { key: "weddingDetails", label: "About the event" },
  { key: "coupleDetails", label: "About the couple" },
  { key: "whatDrawsYou", label: "What draws them to your work" },
];

export function leadDetailFields(lead: Lead): { label: string; value: string }[] {
  const rows: { label: string; value: string }[] = [];
  for (const field of DETAIL_FIELDS) {
    const raw = lead[field.key];
    const value = typeof raw === "string" ? raw.trim() : "";
    if (value === "") continue;
    const shown = field.date ? formatLeadDate(value) : value;
    if (shown !== null) rows.push({ label: field.label, value: shown });
  }
  return rows;
}

export function sortMessagesByTime(messages: readonly LeadMessage[]): LeadMessage[] {
  return [...messages].sort((a, b) => messageTimeMs(a.timestamp) - messageTimeMs(b.timestamp));
}

/** The client a lead becomes: name, and only the contact details it has. */
export function leadToClientBody(lead: Lead): NewClient {
  const body: NewClient = { name: trimmed(lead.name) };
  const email = trimmed(lead.email);
  const phone = trimmed(lead.phone);
  const handle = handleOf(lead);
  if (email !== "") body.email = email;
  if (phone !== "") body.phone = phone;
  if (handle !== "") body.instagramHandle = handle;
  return body;
}

export interface InboxFilter {
  channel: LeadChannelChoice;
  /** As typed; trimmed and lower-cased here. */
  search: string;
}

export interface InboxView {
  main: Lead[];
  other: Lead[];
  inquiries: Inquiry[];
  filterActive: boolean;
}

function inquiryMatches(inquiry: Inquiry, term: string): boolean {
  return [inquiry.name, inquiry.email, inquiry.phone, inquiry.message].some((field) =>
    (field ?? "").toLowerCase().includes(term),
  );
}

/**
 * The inbox tab's lists: the leads in the order held (ranked when loaded; a lead whose change
 * the service refused goes back on top) split into the main list and "Other", and inquiries.
 */
export function composeInbox(
  leads: readonly Lead[],
  inquiries: readonly Inquiry[],
  filter: InboxFilter,
): InboxView {
  const term = filter.search.trim().toLowerCase();
  const shown = leads.filter(
    (lead) =>
      (filter.channel === "all" || leadChannel(lead) === filter.channel) &&
      leadMatchesSearch(lead, term),
  );
  const showInquiries = filter.channel === "all" || filter.channel === "website";
  return {
    main: shown.filter((lead) => !isLowSignalLead(lead)),
    other: shown.filter(isLowSignalLead),
    inquiries: showInquiries
      ? inquiries.filter(
          (inquiry) =>
            !inquiry.convertedBookingId && (term === "" || inquiryMatches(inquiry, term)),
        )
      : [],
    filterActive: filter.channel !== "all" || term !== "",
  };
}

export function openInquiryCount(inquiries: readonly Inquiry[]): number {
  return inquiries.filter((inquiry) => !inquiry.convertedBookingId).length;
}

export function inboxBadgeText(count: number): string | null {
  if (count <= 0) return null;
  return count > 99 ? "99+" : String(count);
}

/** The lead put back at the top after a refused change; never listed twice. */
export function withLeadOnTop(leads: readonly Lead[], lead: Lead): Lead[] {
  return [lead, ...leads.filter((entry) => entry._id !== lead._id)];
}

export function withoutLeads(leads: readonly Lead[], ids: ReadonlySet<string>): Lead[] {
  return leads.filter((lead) => !ids.has(lead._id ?? ""));
}

/** Leads of a further page that are not shown yet, after the shown ones. */
export function appendNewLeads(shown: readonly Lead[], page: readonly Lead[]): Lead[] {
  const ids = new Set(shown.map((lead) => lead._id));
  return [...shown, ...page.filter((lead) => !ids.has(lead._id))];
}
