// The studios the user works for: their catalogue, bookings, clients, timesheet and expenses.
import { getJson, send, sendJson } from "./json";
import { expenseBody, type ExpenseInput } from "./expense_body";
import { buildQuery, nonBlank, path, searchParam } from "./query";
import type { Booking } from "./bookings";
import type { Calendar } from "./calendars";
import type { Client } from "./clients";
import type { Expense, ExpenseCategory } from "./money";
import type { ServiceRecord } from "./records";
import type { AddOn, Service } from "./services";

export interface StudioMembership extends ServiceRecord {
  id: string;
  studio_name?: string | null;
  owner_name?: string | null;
  logo_url?: string | null;
  owner_user_id?: string;
  default_role?: string;
  default_permissions?: Record<string, boolean>;
  all_bookings_access?: boolean;
  can_use_timesheet?: boolean;
  can_manage_calendar?: boolean;
  can_create_expenses?: boolean;
}

export interface MembershipEventSetup extends ServiceRecord {
  services: Service[];
  add_ons: AddOn[];
  vat_rate?: number;
  tax_label?: string;
  overtime_rounding?: unknown;
  calendars: Calendar[];
  assignable_by_calendar?: Record<string, string[]>;
  members: ServiceRecord[];
  owner: { user_id: string; name: string; avatar_url?: string | null };
  payments_configured?: boolean;
}

export interface MembershipTimesheet {
  calendars: Calendar[];
  members: ServiceRecord[];
  days: Record<string, unknown>;
  /** The studio's currency; null while it has set none. */
  currencyCode?: string | null;
}

export interface MembershipExpenses {
  expenses: Expense[];
  total: number;
  count: number;
}

const membership = (membershipId: string) => path`/team-members/memberships/${membershipId}`;

export function listMemberships(): Promise<StudioMembership[]> {
  return getJson("/team-members/memberships");
}

export async function getMembershipEventSetup(membershipId: string): Promise<MembershipEventSetup> {
  return getJson(`${membership(membershipId)}/event-setup`);
}

export interface MembershipBookingsQuery {
  limit?: number;
  skip?: number;
  group?: string;
  status?: string;
  search?: string;
}

export async function listMembershipBookings(
  membershipId: string,
  query: MembershipBookingsQuery = {},
): Promise<Booking[]> {
  const params = buildQuery({
    limit: query.limit ?? 100,
    skip: query.skip,
    group: query.group,
    status: query.status,
    q: searchParam(query.search),
  });
  return getJson<Booking[]>(`${membership(membershipId)}/bookings${params}`);
}

export async function createMembershipClient(
  membershipId: string,
  input: { name: string; email?: string | null; phone?: string | null },
): Promise<Client> {
  return sendJson("POST", `${membership(membershipId)}/clients`, {
    name: nonBlank(input.name),
    email: nonBlank(input.email),
    phone: nonBlank(input.phone),
  });
}

/** `month` is YYYY-MM. */
export async function getMembershipTimesheet(
  membershipId: string,
  month: string,
): Promise<MembershipTimesheet> {
  return getJson(`${membership(membershipId)}/timesheet${buildQuery({ month })}`);
}

export async function leaveMembership(membershipId: string): Promise<void> {
  return send("POST", `${membership(membershipId)}/leave`);
}

export async function listMembershipExpenses(
  membershipId: string,
  query: { from?: string; to?: string; limit?: number; skip?: number } = {},
): Promise<MembershipExpenses> {
  const params = buildQuery({
    from: query.from,
    to: query.to,
    limit: query.limit,
    skip: query.skip,
  });
  return getJson(`${membership(membershipId)}/expenses${params}`);
}

export async function createMembershipExpense(
  membershipId: string,
  input: ExpenseInput,
): Promise<Expense> {
  return sendJson("POST", `${membership(membershipId)}/expenses`, expenseBody(input));
}

export async function updateMembershipExpense(
  membershipId: string,
  expenseId: string,
  input: ExpenseInput,
): Promise<Expense> {
  return sendJson(
    "PATCH",
    membership(membershipId) + path`/expenses/${expenseId}`,
    expenseBody(input),
  );
}

export async function deleteMembershipExpense(
  membershipId: string,
  expenseId: string,
): Promise<void> {
  return send("DELETE", membership(membershipId) + path`/expenses/${expenseId}`);
}

export async function listMembershipExpenseCategories(
  membershipId: string,
): Promise<{ categories: ExpenseCategory[] }> {
  return getJson(`${membership(membershipId)}/expense-categories`);
}
