// The studios the user works for: their catalogue for booking on their behalf, bookings,
// clients, leads, timesheet and the member's expenses.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { bookingAnswer, filterBookings, shareOf } from "./booking_views.ts";
import { calendarEntry } from "./bookings.ts";
import { clientAnswer, createClientFor } from "./clients.ts";
import { newLead } from "./leads.ts";
import { expenseAnswer, writeExpense } from "./money.ts";
import { settingsOf, withoutKey } from "./settings.ts";
import {
  bodyOf,
  fail,
  findIn,
  newId,
  number,
  ownedBy,
  publicRecord,
  queryInt,
  remove,
  userId,
} from "./store.ts";

function membershipOf(ctx: RouteContext): ServiceRecord {
  const found = ctx.state
    .collection("memberships")
    .find((m) => m.id === ctx.params.membershipId && m.user_id === userId(ctx));
  return found ?? fail(404, "Studio membership not found");
}

const studio = (membership: ServiceRecord) => String(membership.owner_user_id);

function membershipBookings(ctx: RouteContext, membership: ServiceRecord): ServiceRecord[] {
  const all = ownedBy(ctx.state, "bookings", studio(membership));
  return membership.all_bookings_access === true
    ? all
    : all.filter((b) => shareOf(ctx.state, b._id, userId(ctx)));
}

function memberExpenses(ctx: RouteContext, membership: ServiceRecord) {
  return ownedBy(ctx.state, "expenses", studio(membership)).filter(
    (e) => e.scope === "member" && e.created_by === userId(ctx),
  );
}

function requireExpenses(membership: ServiceRecord): void {
  if (membership.can_create_expenses !== true)
    fail(403, "This studio does not let you record expenses");
}

const base = "/team-members/memberships/:membershipId";

function getTeamMembersMemberships(ctx: RouteContext): RouteAnswer {
  return [
    200,
    ctx.state
      .collection("memberships")
      .filter((m) => m.user_id === userId(ctx))
      .map((m) => {
        const { user_id: _u, ...rest } = m;
        void _u;
        return rest;
      }),
  ];
}

function getTeamMembersMembershipEventSetup(ctx: RouteContext): RouteAnswer {
  const membership = membershipOf(ctx);
  const owner = studio(membership);
  const tax = settingsOf(
    ctx,
    "taxSettings",
    () => ({ vat_rate: 0, tax_label: "VAT" }),
    "owner_id",
    owner,
  );
  const calendars = ownedBy(ctx.state, "calendars", owner).map((c) => withoutKey(c));
  const members = ownedBy(ctx.state, "teamMembers", owner).filter((t) => t.status === "active");
  const payments = ctx.state.collection("paymentSettings").find((p) => p.owner_id === owner);
  return [
    200,
    {
      services: ownedBy(ctx.state, "services", owner).map(publicRecord),
      add_ons: ownedBy(ctx.state, "addOns", owner).map(publicRecord),
      vat_rate: tax.vat_rate,
      tax_label: tax.tax_label,
      overtime_rounding: tax.overtime_rounding ?? "none",
      calendars,
      assignable_by_calendar: Object.fromEntries(
        calendars.map((c) => [c.id, members.map((m) => m.id)]),
      ),
      members: members.map((m) => ({
        id: m.id,
        display_name: m.display_name,
        avatar_url: m.avatar_url,
      })),
      owner: { user_id: owner, name: membership.owner_name, avatar_url: null },
      payments_configured: Boolean(payments),
    },
  ];
}

function getTeamMembersMembershipBookings(ctx: RouteContext): RouteAnswer {
  const membership = membershipOf(ctx);
  const list = filterBookings(ctx.state, membershipBookings(ctx, membership), ctx.query);
  return [200, list.map((b) => bookingAnswer(ctx.state, b, userId(ctx)))];
}

function postTeamMembersMembershipClients(ctx: RouteContext): RouteAnswer {
  const membership = membershipOf(ctx);
  return [201, clientAnswer(ctx, createClientFor(ctx, studio(membership)))];
}

function postTeamMembersMembershipLeads(ctx: RouteContext): RouteAnswer {
  const membership = membershipOf(ctx);
  return [201, newLead(ctx, studio(membership))];
}

/** The member's role on each of the studio's calendars they were given. */
function calendarRoles(ctx: RouteContext, membership: ServiceRecord): Map<unknown, unknown> {
  return new Map(
    ctx.state
      .collection("calendarMembers")
      .filter((m) => m.team_member_id === membership.team_member_id)
      .map((m) => [m.calendar_id, m.role]),
  );
}

function getTeamMembersMembershipTimesheet(ctx: RouteContext): RouteAnswer {
  const membership = membershipOf(ctx);
  if (membership.can_use_timesheet !== true) fail(403, "This studio does not share its timesheet");
  const month = ctx.query.get("month") ?? "";
  if (!/^\d{4}-(0[1-9]|1[0-2])$/.test(month)) fail(400, "month must be YYYY-MM");
  const owner = studio(membership);
  const roles = calendarRoles(ctx, membership);
  const manages = membership.can_manage_calendar === true;
  // A restricted calendar shows only to the people it lists.
  const seen = ownedBy(ctx.state, "calendars", owner).filter(
    (c) => c.visibility !== "restricted" || roles.has(c.id),
  );
  const hidden = new Set(
    ownedBy(ctx.state, "calendars", owner)
      .filter((c) => !seen.includes(c))
      .map((c) => c.id),
  );
  const live = (b: ServiceRecord) => b.status !== "cancelled";
  const days: Record<string, unknown[]> = {};
  for (const booking of membershipBookings(ctx, membership)) {
    const date = String(booking.eventDate ?? "");
    if (!date.startsWith(month) || !live(booking) || hidden.has(booking.calendarId)) continue;
    const entry = calendarEntry(ctx.state, booking, userId(ctx));
    (days[date] ??= []).push({ ...entry, canOpen: true });
  }
  const calendars = seen.map((c) => ({
    ...withoutKey(c),
    booking_count: ctx.state.collection("bookings").filter((b) => b.calendarId === c.id && live(b))
      .length,
    can_create_events: manages || roles.get(c.id) === "editor",
  }));
  const members = ownedBy(ctx.state, "teamMembers", owner)
    .filter((t) => t.status === "active")
    .map((m) => ({ id: m.id, display_name: m.display_name, avatar_url: m.avatar_url }));
  return [200, { calendars, members, days, currencyCode: studioCurrency(ctx, owner) }];
}

/** The studio's currency, or null while it has not set one (its figures then stay unpriced). */
function studioCurrency(ctx: RouteContext, owner: string): string | null {
  const settings = ctx.state.collection("paymentSettings").find((p) => p.owner_id === owner);
  const code = settings?.currencyCode ?? settings?.currency_code;
  return typeof code === "string" && code.trim() !== "" ? code.trim().toUpperCase() : null;
}

function postTeamMembersMembershipLeave(ctx: RouteContext): RouteAnswer {
  const membership = membershipOf(ctx);
  remove(ctx.state, "memberships", membership);
  const member = ctx.state
    .collection("teamMembers")
    .find((t) => t.id === membership.team_member_id);
  if (member) member.status = "left";
  return [204, undefined];
}

function getTeamMembersMembershipExpenses(ctx: RouteContext): RouteAnswer {
  const membership = membershipOf(ctx);
  const from = ctx.query.get("from");
  const to = ctx.query.get("to");
  const all = memberExpenses(ctx, membership)
    .filter((e) => (!from || String(e.occurred_on) >= from) && (!to || String(e.occurred_on) <= to))
    .sort((a, b) => String(b.occurred_on).localeCompare(String(a.occurred_on)));
  const skip = queryInt(ctx.query, "skip", 0);
  const limit = queryInt(ctx.query, "limit", 20);
  return [
    200,
    {
      expenses: all.slice(skip, skip + limit).map((e) => expenseAnswer(ctx.state, e)),
      total: all.reduce((sum, e) => sum + number(e.amount), 0),
      count: all.length,
    },
  ];
}

function postTeamMembersMembershipExpenses(ctx: RouteContext): RouteAnswer {
  const membership = membershipOf(ctx);
  requireExpenses(membership);
  const expense = writeExpense(ctx, studio(membership), {}, bodyOf(ctx));
  Object.assign(expense, {
    id: newId("exp"),
    owner_id: studio(membership),
    scope: "member",
    source: "member",
    created_by: userId(ctx),
  });
  ctx.state.collection("expenses").push(expense);
  return [201, expenseAnswer(ctx.state, expense)];
}

function patchTeamMembersMembershipExpense(ctx: RouteContext): RouteAnswer {
  const membership = membershipOf(ctx);
  const expense = findIn(memberExpenses(ctx, membership), ctx.params.expenseId, "Expense");
  writeExpense(ctx, studio(membership), expense, bodyOf(ctx));
  expense.scope = "member";
  return [200, expenseAnswer(ctx.state, expense)];
}

function deleteTeamMembersMembershipExpense(ctx: RouteContext): RouteAnswer {
  const membership = membershipOf(ctx);
  remove(
    ctx.state,
    "expenses",
    findIn(memberExpenses(ctx, membership), ctx.params.expenseId, "Expense"),
  );
  return [204, undefined];
}

function getTeamMembersMembershipExpenseCategories(ctx: RouteContext): RouteAnswer {
  const membership = membershipOf(ctx);
  return [
    200,
    {
      categories: ownedBy(ctx.state, "expenseCategories", studio(membership)).map((c) =>
        withoutKey(c),
      ),
    },
  ];
}

export const membershipRoutes: RouteFamily = (router) => {
  router.get("/team-members/memberships", getTeamMembersMemberships);
  router.get(`${base}/event-setup`, getTeamMembersMembershipEventSetup);
  router.get(`${base}/bookings`, getTeamMembersMembershipBookings);
  router.post(`${base}/clients`, postTeamMembersMembershipClients);
  router.post(`${base}/leads`, postTeamMembersMembershipLeads);
  router.get(`${base}/timesheet`, getTeamMembersMembershipTimesheet);
  router.post(`${base}/leave`, postTeamMembersMembershipLeave);
  router.get(`${base}/expenses`, getTeamMembersMembershipExpenses);
  router.post(`${base}/expenses`, postTeamMembersMembershipExpenses);
  router.patch(`${base}/expenses/:expenseId`, patchTeamMembersMembershipExpense);
  router.delete(`${base}/expenses/:expenseId`, deleteTeamMembersMembershipExpense);
  router.get(`${base}/expense-categories`, getTeamMembersMembershipExpenseCategories);
};
