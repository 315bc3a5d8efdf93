// Leads from the studio's channels and inquiries from its website form.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { bookingAnswer } from "./booking_views.ts";
import { newBooking } from "./bookings.ts";
import { withoutKey } from "./settings.ts";
import {
  bodyOf,
  fail,
  findOwned,
  newId,
  nowIso,
  owned,
  page,
  requireText,
  text,
  userId,
} from "./store.ts";

const STATUSES = new Set(["new", "contacted", "qualified", "converted", "lost", "spam"]);
// "active" is the inbox: every lead still in play.
const ACTIVE = new Set(["new", "contacted", "qualified"]);
const MESSAGE_PAGE = 20;

function leadAnswer(lead: ServiceRecord) {
  const { messages, suggestion: _s, ...rest } = withoutKey(lead);
  void _s;
  const list = (messages as ServiceRecord[] | undefined) ?? [];
  return { ...rest, lastMessages: list.slice(-3), lastMessage: list.at(-1)?.text ?? null };
}

/** A lead typed in by hand, for the given studio. */
export function newLead(ctx: RouteContext, ownerId: string): ServiceRecord {
  const body = bodyOf(ctx);
  const handle = text(body.handle)?.replace(/^@/, "") ?? null;
  const lead: ServiceRecord = {
    _id: newId("lead"),
    owner_id: ownerId,
    name: requireText(body, "name", "A lead needs a name"),
    handle,
    email: text(body.email),
    phone: text(body.phone),
    location: null,
    channel: "manual",
    status: "new",
    threadState: "none",
    notes: text(body.notes),
    updatedAt: nowIso(ctx.state),
    avatarUrl: null,
    detectedServiceIds: [],
    convertedBookingId: null,
    messages: [],
  };
  ctx.state.collection("leads").push(lead);
  return leadAnswer(lead);
}

const lead = (ctx: RouteContext) => findOwned(ctx, "leads", ctx.params.leadId, "Lead");

function getLeads(ctx: RouteContext): RouteAnswer {
  const status = ctx.query.get("status");
  const channel = ctx.query.get("channel");
  const list = owned(ctx, "leads")
    .filter(
      (l) => !status || (status === "active" ? ACTIVE.has(String(l.status)) : l.status === status),
    )
    .filter((l) => !channel || l.channel === channel)
    .sort((a, b) => String(b.updatedAt).localeCompare(String(a.updatedAt)));
  return [200, page(list, ctx.query, 50).map(leadAnswer)];
}

function postLeads(ctx: RouteContext): RouteAnswer {
  return [201, newLead(ctx, userId(ctx))];
}

function getLead(ctx: RouteContext): RouteAnswer {
  return [200, leadAnswer(lead(ctx))];
}

function patchLead(ctx: RouteContext): RouteAnswer {
  const found = lead(ctx);
  const status = bodyOf(ctx).status;
  if (typeof status !== "string" || !STATUSES.has(status)) fail(400, "Unknown lead status");
  found.status = status;
  found.updatedAt = nowIso(ctx.state);
  return [200, leadAnswer(found)];
}

// Message times come in seconds or milliseconds (values above 10^12).
const messageMs = (timestamp: unknown) => {
  const value = Number(timestamp);
  return value > 1e12 ? value : value * 1000;
};

/** `before` is a message timestamp: the page holds the messages older than it. */
function getLeadMessages(ctx: RouteContext): RouteAnswer {
  const messages = (lead(ctx).messages as ServiceRecord[]) ?? [];
  const before = ctx.query.get("before");
  const limit = before === null ? Infinity : messageMs(before);
  if (Number.isNaN(limit)) fail(400, "Unknown cursor");
  const older = messages.filter((m) => messageMs(m.timestamp) < limit);
  const start = Math.max(0, older.length - MESSAGE_PAGE);
  const page = older.slice(start);
  return [200, { messages: page, nextCursor: start > 0 ? String(page[0].timestamp) : null }];
}

function postLeadConvert(ctx: RouteContext): RouteAnswer {
  const found = lead(ctx);
  if (found.status === "converted") fail(409, "This lead is already a client");
  const clientId = text(bodyOf(ctx).clientId);
  let client = clientId ? findOwned(ctx, "clients", clientId, "Client") : null;
  if (!client) {
    client = {
      _id: newId("client"),
      owner_id: userId(ctx),
      name: found.name,
      email: found.email ?? null,
      phone: found.phone ?? null,
      instagramHandle: found.channel === "instagram" ? (found.handle ?? null) : null,
      avatarUrl: found.avatarUrl ?? null,
      channel: found.channel,
      createdAt: nowIso(ctx.state),
    };
    ctx.state.collection("clients").push(client);
  }
  Object.assign(found, {
    status: "converted",
    convertedClientId: client._id,
    updatedAt: nowIso(ctx.state),
  });
  return [204, undefined];
}

function getLeadBookingSuggestion(ctx: RouteContext): RouteAnswer {
  const found = lead(ctx);
  const suggestion = found.suggestion as ServiceRecord | undefined;
  if (!suggestion) return [200, null];
  return [
    200,
    {
      detectedServiceIds: found.detectedServiceIds ?? [],
      detectedAddOnIds: found.detectedAddOnIds ?? [],
      ...suggestion,
    },
  ];
}

function getInquiries(ctx: RouteContext): RouteAnswer {
  return [
    200,
    {
      inquiries: owned(ctx, "inquiries")
        .sort((a, b) => String(b.createdAt).localeCompare(String(a.createdAt)))
        .map((i) => withoutKey(i)),
    },
  ];
}

function postInquiryConvert(ctx: RouteContext): RouteAnswer {
  const inquiry = findOwned(ctx, "inquiries", ctx.params.inquiryId, "Inquiry");
  if (inquiry.convertedBookingId) fail(409, "This inquiry already has a booking");
  const client: ServiceRecord = {
    _id: newId("client"),
    owner_id: userId(ctx),
    name: inquiry.name,
    email: inquiry.email ?? null,
    phone: inquiry.phone ?? null,
    instagramHandle: null,
    avatarUrl: null,
    channel: "website",
    createdAt: nowIso(ctx.state),
  };
  ctx.state.collection("clients").push(client);
  const options = bodyOf(ctx);
  const booking = newBooking(ctx, {
    ...options,
    clientId: client._id,
    title: text(options.title) ?? `${String(inquiry.name)} — Inquiry`,
  });
  booking.status = "pending";
  booking.customNote ??= inquiry.message ?? null;
  ctx.state.collection("bookings").push(booking);
  inquiry.convertedBookingId = booking._id;
  return [201, { booking: bookingAnswer(ctx.state, booking, userId(ctx)) }];
}

export const leadRoutes: RouteFamily = (router) => {
  router.get("/leads", getLeads);
  router.post("/leads", postLeads);
  router.get("/leads/:leadId", getLead);
  router.patch("/leads/:leadId", patchLead);
  router.get("/leads/:leadId/messages", getLeadMessages);
  router.post("/leads/:leadId/convert", postLeadConvert);
  router.get("/leads/:leadId/booking-suggestion", getLeadBookingSuggestion);
  router.get("/inquiries", getInquiries);
  router.post("/inquiries/:inquiryId/convert", postInquiryConvert);
};
