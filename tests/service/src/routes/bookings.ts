// Bookings: the lists, create and edit with the schedule-conflict rule, pipeline moves,
// approval, the month calendar, quote suggestions and recorded payments.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";
import {
  GROUP_ENTRY_STATUS,
  PAYMENT_METHODS,
  STATUS_GROUP,
  bookingAnswer,
  clientOf,
  filterBookings,
  nextInvoiceNumber,
  ownBooking,
  ownerNameOf,
  paymentStatusOf,
  shareOf,
  visibleBooking,
} from "./booking_views.ts";
import { eventHoursOf, priceOf, roundMoney } from "./booking_rules.ts";
import { creditAllocations } from "./money.ts";
import {
  type Body,
  assignFrom,
  bodyOf,
  fail,
  newId,
  nowIso,
  number,
  ownedBy,
  text,
  userId,
} from "./store.ts";

const EDITABLE_FIELDS = [
  "title",
  "eventTitle",
  "eventDate",
  "eventEndDate",
  "eventTime",
  "eventEndTime",
  "eventHours",
  "isAllDay",
  "eventLocation",
  "locationFee",
  "customNote",
  "deliverables",
  "paymentDueDate",
  "depositPercent",
  "depositAmount",
  "discountPercent",
  "discountAmount",
  "vatRate",
  "taxLabel",
  "serviceQuantities",
  "addOnQuantities",
  "quoteLines",
  "paymentSchedule",
  "reminderOffsetsMinutes",
  "calendarId",
  "headcount",
  "assigneeTeamMemberIds",
  "ownerAssigned",
  "teamMemberIds",
  "workflowMode",
  "paymentMode",
  "bookingType",
] as const;

const CLOSED = new Set(["cancelled", "declined"]);

const ids = (list: unknown): string[] =>
  Array.isArray(list)
    ? list
        .map((entry) => (typeof entry === "object" && entry ? (entry as Body).id : entry))
        .map(String)
    : [];

function minutes(time: unknown, fallback: number): number {
  const match = typeof time === "string" ? /^(\d{2}):(\d{2})$/.exec(time) : null;
  return match ? Number(match[1]) * 60 + Number(match[2]) : fallback;
}

function overlaps(a: ServiceRecord, b: ServiceRecord): boolean {
  if (a.isAllDay === true || b.isAllDay === true) return true;
  const startA = minutes(a.eventTime, 0);
  const startB = minutes(b.eventTime, 0);
  const endA = minutes(a.eventEndTime, startA + 60);
  const endB = minutes(b.eventEndTime, startB + 60);
  return startA < endB && startB < endA;
}

/** Bookings of the same studio and calendar on the same day whose times overlap. */
export function conflictsOf(
  state: ServiceState,
  ownerId: unknown,
  slot: ServiceRecord,
  excludeId: unknown,
): ServiceRecord[] {
  if (!text(slot.eventDate)) return [];
  return state
    .collection("bookings")
    .filter(
      (b) =>
        b.owner_id === ownerId &&
        b._id !== excludeId &&
        !CLOSED.has(String(b.status)) &&
        b.eventDate === slot.eventDate &&
        (b.calendarId ?? null) === (slot.calendarId ?? null) &&
        overlaps(b, slot),
    );
}

export function blockedDateOf(state: ServiceState, ownerId: unknown, slot: ServiceRecord) {
  const availability = state.collection("availability").find((a) => a.owner_id === ownerId);
  const overrides = (availability?.dateOverrides as ServiceRecord[] | undefined) ?? [];
  return (
    overrides.find(
      (o) =>
        o.type === "blocked" &&
        o.date === slot.eventDate &&
        (!Array.isArray(o.calendarIds) || o.calendarIds.includes(slot.calendarId)),
    ) ?? null
  );
}

function refuseConflicts(state: ServiceState, booking: ServiceRecord, allow: unknown): void {
  if (allow === true) return;
  const clash = conflictsOf(state, booking.owner_id, booking, booking._id)[0];
  if (clash) fail(409, `This time overlaps “${String(clash.title)}” on the same calendar.`);
}

function quantityOf(list: unknown, key: string, id: string): number {
  const entry = Array.isArray(list)
    ? (list as Body[]).find((q) => String(q?.[key]) === id)
    : undefined;
  const quantity = entry?.quantity;
  return typeof quantity === "number" && quantity > 0 ? quantity : 1;
}

/** Services and add-ons at their catalogue prices and quantities, the location fee and extra lines. */
function subtotalOf(state: ServiceState, booking: ServiceRecord): number {
  const price = (name: string, id: string, key: string) =>
    number(state.collection(name).find((r) => r._id === id)?.[key]);
  const services = ids(booking.serviceIds).reduce(
    (sum, id) =>
      sum +
      roundMoney(
        price("services", id, "basePrice") *
          Math.trunc(quantityOf(booking.serviceQuantities, "serviceId", id)),
      ),
    0,
  );
  const addOns = ids(booking.addOnIds).reduce(
    (sum, id) =>
      sum +
      roundMoney(price("addOns", id, "price") * quantityOf(booking.addOnQuantities, "addOnId", id)),
    0,
  );
  const extras = Array.isArray(booking.quoteLines)
    ? (booking.quoteLines as Body[]).reduce(
        (sum, line) => sum + Math.max(0, number(line?.amount)),
        0,
      )
    : 0;
  return services + addOns + Math.max(0, number(booking.locationFee)) + extras;
}

/** Sets `vatAmount` and, unless the client's total is given, `totalAmount`. */
function applyPrice(state: ServiceState, booking: ServiceRecord, clientTotal: unknown): void {
  const price = priceOf({
    subtotal: subtotalOf(state, booking),
    discountAmount: booking.discountAmount,
    discountPercent: booking.discountPercent,
    // The page sends the rate it quoted with; a booking without one is not taxed.
    vatRate: booking.vatRate,
  });
  booking.vatAmount = price.vatAmount;
  booking.totalAmount = typeof clientTotal === "number" ? clientTotal : price.totalAmount;
}

const PRICE_FIELDS = [
  "services",
  "addOns",
  "serviceQuantities",
  "addOnQuantities",
  "quoteLines",
  "locationFee",
  "discountAmount",
  "discountPercent",
  "vatRate",
  "amounts",
  "totalAmount",
];
const TIME_FIELDS = ["eventTime", "eventEndTime", "eventHours", "isAllDay"];

function studioOf(ctx: RouteContext, body: Body): { ownerId: string; createdBy: string } {
  const membershipId = text(body.studioMembershipId);
  if (!membershipId) return { ownerId: userId(ctx), createdBy: userId(ctx) };
  const membership = ctx.state
    .collection("memberships")
    .find((m) => m.id === membershipId && m.user_id === userId(ctx));
  if (!membership) fail(404, "Studio membership not found");
  return { ownerId: String(membership.owner_user_id), createdBy: userId(ctx) };
}

export function newBooking(ctx: RouteContext, body: Body): ServiceRecord {
  const { ownerId, createdBy } = studioOf(ctx, body);
  const count = ctx.state.collection("bookings").filter((b) => b.owner_id === ownerId).length;
  const booking: ServiceRecord = {
    _id: newId("booking"),
    owner_id: ownerId,
    userId: ownerId,
    createdByUserId: createdBy,
    createdByName: ctx.user.name ?? null,
    title: text(body.title) ?? text(body.eventTitle) ?? "Project",
    eventTitle: text(body.eventTitle),
    status: "active",
    bookingType: text(body.bookingType) ?? "shoot",
    bookingCode: `NB-${2000 + count + 1}`,
    clientId: text(body.clientId),
    leadId: text(body.leadId),
    serviceIds: ids(body.services),
    addOnIds: ids(body.addOns),
    amountPaid: 0,
    payments: [],
    invoiceNumber: null,
    invoiceSharedAt: null,
    extraDeliverableInvoices: [],
    gallery_settings: { requireDownloadPin: false, downloadPin: null },
    createdAt: nowIso(ctx.state),
  };
  assignFrom(booking, body, EDITABLE_FIELDS);
  const amounts = body.amounts as Body | undefined;
  applyPrice(ctx.state, booking, amounts?.clientTotal);
  booking.eventHours = eventHoursOf(booking);
  if (typeof amounts?.depositAmount === "number") booking.depositAmount = amounts.depositAmount;
  if (booking.clientId && !clientOf(ctx.state, booking)) fail(404, "Client not found");
  return booking;
}

function creditPayment(state: ServiceState, booking: ServiceRecord, amount: number): void {
  booking.amountPaid = number(booking.amountPaid) + amount;
  booking.paymentStatus = paymentStatusOf(booking);
  creditAllocations(state, booking, amount);
}

/** One booking as the month calendars show it (the own studio's and a membership's). */
export function calendarEntry(state: ServiceState, booking: ServiceRecord, viewer: string) {
  return {
    id: booking._id,
    bookingType: booking.bookingType,
    calendarId: booking.calendarId ?? null,
    eventTitle: booking.eventTitle ?? booking.title,
    clientName: clientOf(state, booking)?.name ?? null,
    status: booking.status,
    totalAmount: number(booking.totalAmount),
    amountPaid: number(booking.amountPaid),
    paymentStatus: paymentStatusOf(booking),
    invoiceNumber: booking.invoiceNumber ?? null,
    eventTime: booking.eventTime ?? null,
    eventEndTime: booking.eventEndTime ?? null,
    isAllDay: booking.isAllDay === true,
    ownerAssigned: booking.ownerAssigned === true,
    assigneeTeamMemberIds: booking.assigneeTeamMemberIds ?? [],
    createdByName: booking.createdByName ?? ownerNameOf(state, booking.owner_id),
    canOpen: booking.owner_id === viewer || Boolean(shareOf(state, booking._id, viewer)),
    createdByUserId: booking.createdByUserId ?? booking.owner_id,
    eventLocation: booking.eventLocation ?? null,
  };
}

function setStatus(ctx: RouteContext, from: string[] | null, to: string) {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  if (from && !from.includes(String(booking.status))) {
    fail(
      409,
      `A booking that is ${String(booking.status).replace(/_/g, " ")} cannot be changed this way`,
    );
  }
  booking.status = to;
  return [200, bookingAnswer(ctx.state, booking, userId(ctx))] as [number, unknown];
}

function getBookings(ctx: RouteContext): RouteAnswer {
  const user = userId(ctx);
  const q = ctx.query;
  const all = ctx.state.collection("bookings");
  const own = all.filter((b) => b.owner_id === user);
  const shared = all.filter((b) => b.owner_id !== user && shareOf(ctx.state, b._id, user));
  let list =
    q.get("shared_only") === "true"
      ? shared
      : q.get("owned_only") === "true"
        ? own
        : [...own, ...shared];
  if (q.get("standalone_only") === "true") list = list.filter((b) => b.standalone === true);
  return [200, filterBookings(ctx.state, list, q).map((b) => bookingAnswer(ctx.state, b, user))];
}

function postBookings(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const booking = newBooking(ctx, body);
  refuseConflicts(ctx.state, booking, body.allowConflict);
  ctx.state.collection("bookings").push(booking);
  return [201, bookingAnswer(ctx.state, booking, userId(ctx))];
}

function getBookingsCalendar(ctx: RouteContext): RouteAnswer {
  const month = ctx.query.get("month") ?? "";
  if (!/^\d{4}-(0[1-9]|1[0-2])$/.test(month)) fail(400, "month must be YYYY-MM");
  const user = userId(ctx);
  const mine = ctx.state
    .collection("bookings")
    .filter((b) => b.owner_id === user || shareOf(ctx.state, b._id, user))
    .filter((b) => !CLOSED.has(String(b.status)));
  const days: Record<string, unknown[]> = {};
  for (const booking of mine) {
    const date = text(booking.eventDate);
    if (!date?.startsWith(month)) continue;
    (days[date] ??= []).push(calendarEntry(ctx.state, booking, user));
  }
  const unscheduled = mine
    .filter((b) => !text(b.eventDate))
    .map((b) => calendarEntry(ctx.state, b, user));
  return [200, { days, unscheduled }];
}

function postBookingsCheckConflicts(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  if (!text(body.eventDate)) fail(400, "eventDate is required");
  const { ownerId } = studioOf(ctx, body);
  const user = userId(ctx);
  const conflicts = conflictsOf(ctx.state, ownerId, body, body.excludeBookingId).map((b) =>
    calendarEntry(ctx.state, b, user),
  );
  return [200, { conflicts, blockedDate: blockedDateOf(ctx.state, ownerId, body) !== null }];
}

function getBooking(ctx: RouteContext): RouteAnswer {
  return [200, bookingAnswer(ctx.state, visibleBooking(ctx, ctx.params.bookingId), userId(ctx))];
}

function patchBooking(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  const body = bodyOf(ctx);
  const next: ServiceRecord = { ...booking };
  assignFrom(next, body, EDITABLE_FIELDS);
  if ("services" in body) next.serviceIds = ids(body.services);
  if ("addOns" in body) next.addOnIds = ids(body.addOns);
  const amounts = body.amounts as Body | undefined;
  if (PRICE_FIELDS.some((key) => key in body)) {
    const given = typeof amounts?.clientTotal === "number" ? amounts.clientTotal : body.totalAmount;
    applyPrice(ctx.state, next, given);
  }
  if (TIME_FIELDS.some((key) => key in body)) next.eventHours = eventHoursOf(next);
  refuseConflicts(ctx.state, next, body.allowConflict);
  Object.assign(booking, next);
  return [200, bookingAnswer(ctx.state, booking, userId(ctx))];
}

function patchBookingStatus(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  const group = bodyOf(ctx).group;
  const status = typeof group === "string" ? GROUP_ENTRY_STATUS[group] : undefined;
  if (!status) fail(400, "group must be upcoming, in_progress, delivered or cancelled");
  if (STATUS_GROUP[String(booking.status)] !== group) booking.status = status;
  const answer = bookingAnswer(ctx.state, booking, userId(ctx));
  return [200, { booking: answer, status: booking.status }];
}

function postBookingCancel(ctx: RouteContext): RouteAnswer {
  return setStatus(ctx, null, "cancelled");
}

function postBookingApprove(ctx: RouteContext): RouteAnswer {
  return setStatus(ctx, ["pending_studio_approval"], "active");
}

function postBookingDecline(ctx: RouteContext): RouteAnswer {
  return setStatus(ctx, ["pending_studio_approval", "pending"], "declined");
}

function getBookingQuoteSuggestions(ctx: RouteContext): RouteAnswer {
  const booking = visibleBooking(ctx, ctx.params.bookingId);
  const services = ids(booking.serviceIds)
    .map((id) => ctx.state.collection("services").find((s) => s._id === id))
    .filter((s): s is ServiceRecord => Boolean(s));
  const includedHours = services.reduce((h, s) => h + number(s.durationMinutes) / 60, 0);
  // Priced from the booking's studio: its "Extra hour" add-on and how it rounds part hours.
  const studio = String(booking.owner_id);
  const over = number(booking.eventHours) - includedHours;
  const rounding = ctx.state.collection("taxSettings").find((t) => t.owner_id === studio);
  const extraHours =
    rounding?.overtime_rounding === "exact" ? Math.round(over * 100) / 100 : Math.ceil(over);
  const extraHour = ownedBy(ctx.state, "addOns", studio).find((a) =>
    /extra hour/i.test(String(a.name)),
  );
  const suggestions =
    extraHours > 0 && extraHour
      ? [
          {
            ruleType: "overtime",
            addOnId: extraHour._id,
            label: `${String(extraHour.name)} × ${extraHours}`,
            amount: roundMoney(extraHours * number(extraHour.price)),
            quantity: extraHours,
            unitAmount: number(extraHour.price),
            ruleText: `Coverage runs ${extraHours} h past the package's ${includedHours} h`,
          },
        ]
      : [];
  return [200, { suggestions }];
}

function postBookingRecordPayment(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  const body = bodyOf(ctx);
  if (body.type !== "deposit" && body.type !== "balance")
    fail(400, "type must be deposit or balance");
  if (typeof body.amount !== "number" || !(body.amount > 0)) fail(400, "Enter an amount above 0");
  if (!PAYMENT_METHODS.has(String(body.method)))
    fail(400, "method must be bank_transfer, cash or other");
  if (CLOSED.has(String(booking.status))) fail(409, "This booking is cancelled");
  (booking.payments as ServiceRecord[]).push({
    id: newId("pay"),
    type: body.type,
    amount: body.amount,
    method: body.method,
    note: text(body.note),
    paid_at: nowIso(ctx.state),
  });
  creditPayment(ctx.state, booking, body.amount);
  booking.invoiceNumber ??= nextInvoiceNumber(ctx.state, booking.owner_id);
  return [200, bookingAnswer(ctx.state, booking, userId(ctx))];
}

export const bookingRoutes: RouteFamily = (router) => {
  router.get("/bookings", getBookings);
  router.post("/bookings", postBookings);
  router.get("/bookings/calendar", getBookingsCalendar);
  router.post("/bookings/check-conflicts", postBookingsCheckConflicts);
  router.get("/bookings/:bookingId", getBooking);
  router.patch("/bookings/:bookingId", patchBooking);
  router.patch("/bookings/:bookingId/status", patchBookingStatus);
  router.post("/bookings/:bookingId/cancel", postBookingCancel);
  router.post("/bookings/:bookingId/approve", postBookingApprove);
  router.post("/bookings/:bookingId/decline", postBookingDecline);
  router.get("/bookings/:bookingId/quote-suggestions", getBookingQuoteSuggestions);
  router.post("/bookings/:bookingId/record-payment", postBookingRecordPayment);
};
