// The studios the user works for: their catalogue, bookings, clients, timesheet and expenses.
import { getJson, send, sendJson } from "./json";
import { expenseBody, type ExpenseInput } from "./expense_body";
import { buildQuery, nonBlank, searchParam } from "./query";
import type {
  Booking,
  Client,
  Expense,
  ExpenseCategory,
  MembershipEventSetup,
  MembershipExpenses,
  MembershipTimesheet,
  StudioMembership,
} from "./records";

const membership = (membershipId: string) => `/team-members/memberships/${membershipId}`;

export function listMemberships(): Promise<StudioMembership[]> {
  return getJson("/team-members/memberships");
}

export function getMembershipEventSetup(membershipId: string): Promise<MembershipEventSetup> {
  return getJson(`${membership(membershipId)}/event-setup`);
}

export interface MembershipBookingsQuery {
  limit?: number;
  skip?: number;
  group?: string;
  status?: string;
  search?: string;
}

export function listMembershipBookings(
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

export function createMembershipClient(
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
export function getMembershipTimesheet(
  membershipId: string,
  month: string,
): Promise<MembershipTimesheet> {
  return getJson(`${membership(membershipId)}/timesheet${buildQuery({ month })}`);
}

export function leaveMembership(membershipId: string): Promise<void> {
  return send("POST", `${membership(membershipId)}/leave`);
}

export function listMembershipExpenses(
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

export function createMembershipExpense(
  membershipId: string,
  input: ExpenseInput,
): Promise<Expense> {
  return sendJson("POST", `${membership(membershipId)}/expenses`, expenseBody(input));
}

export function updateMembershipExpense(
  membershipId: string,
  expenseId: string,
  input: ExpenseInput,
): Promise<Expense> {
  return sendJson("PATCH", `${membership(membershipId)}/expenses/${expenseId}`, expenseBody(input));
}

export function deleteMembershipExpense(membershipId: string, expenseId: string): Promise<void> {
  return send("DELETE", `${membership(membershipId)}/expenses/${expenseId}`);
}

export function listMembershipExpenseCategories(
  membershipId: string,
): Promise<{ categories: ExpenseCategory[] }> {
  return getJson(`${membership(membershipId)}/expense-categories`);
}
