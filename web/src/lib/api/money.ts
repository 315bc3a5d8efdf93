// The money area: dashboard, expenses and their categories, reports.
import { getJson, send, sendJson } from "./json";
import { expenseBody, type ExpenseInput } from "./expense_body";
import { buildQuery, listParam, path } from "./query";
import type { ServiceRecord } from "./records";

export type MoneyDashboard = ServiceRecord;

export interface Expense extends ServiceRecord {
  id: string;
  title: string;
  amount: number;
  occurred_on: string;
  note?: string | null;
  booking_id?: string | null;
  booking_label?: string | null;
  category_id?: string | null;
  category_name?: string | null;
  scope?: string;
  source?: string;
  created_by_name?: string | null;
}

export interface ExpenseCategory extends ServiceRecord {
  id: string;
  name: string;
  color?: string | null;
  usage_count?: number;
}

export interface ReportSettings {
  enabled: boolean;
  recipients: string[];
  owner_email?: string | null;
  last_month?: string | null;
  last_sent_period?: string | null;
}

export interface ReportFile {
  file_name: string;
  content_base64: string;
}

/** `from` and `to` are YYYY-MM-DD, each sent only when set. */
export function getMoneyDashboard(from?: string, to?: string): Promise<MoneyDashboard> {
  return getJson<MoneyDashboard>(`/money/dashboard${buildQuery({ from, to })}`);
}

export interface ExpensesQuery {
  from?: string;
  to?: string;
  bookingId?: string;
  categoryId?: string;
}

export function listExpenses(query: ExpensesQuery = {}): Promise<{ expenses: Expense[] }> {
  const params = buildQuery({
    from: query.from,
    to: query.to,
    booking_id: query.bookingId,
    category_id: query.categoryId,
  });
  return getJson(`/money/expenses${params}`);
}

export function createExpense(input: ExpenseInput): Promise<Expense> {
  return sendJson("POST", "/money/expenses", expenseBody(input));
}

export async function updateExpense(expenseId: string, input: ExpenseInput): Promise<Expense> {
  return sendJson("PATCH", path`/money/expenses/${expenseId}`, expenseBody(input));
}

export async function deleteExpense(expenseId: string): Promise<void> {
  return send("DELETE", path`/money/expenses/${expenseId}`);
}

export function listExpenseCategories(): Promise<{ categories: ExpenseCategory[] }> {
  return getJson("/money/expense-categories");
}

export function createExpenseCategory(name: string, color: string): Promise<ExpenseCategory> {
  return sendJson("POST", "/money/expense-categories", { name, color });
}

export async function updateExpenseCategory(
  categoryId: string,
  name: string,
  color: string,
): Promise<ExpenseCategory> {
  return sendJson("PATCH", path`/money/expense-categories/${categoryId}`, { name, color });
}

export async function deleteExpenseCategory(categoryId: string): Promise<void> {
  return send("DELETE", path`/money/expense-categories/${categoryId}`);
}

export interface MoneyReportQuery {
  from: string;
  to: string;
  include: string[];
  format: string;
  categories?: string[];
  methods?: string[];
  scope?: string;
  clientId?: string;
}

export function getMoneyReport(query: MoneyReportQuery): Promise<{ files: ReportFile[] }> {
  const params = buildQuery({
    from: query.from,
    to: query.to,
    include: listParam(query.include),
    format: query.format,
    categories: listParam(query.categories),
    methods: listParam(query.methods),
    scope: query.scope,
    clientId: query.clientId,
  });
  return getJson(`/money/report${params}`);
}

export function getReportSettings(): Promise<ReportSettings> {
  return getJson("/money/report-settings");
}

/** One change at a time: switching the monthly e-mail, or the whole new recipient list. */
export function updateReportSettings(
  change: { enabled: boolean } | { recipients: string[] },
): Promise<ReportSettings> {
  return sendJson("PATCH", "/money/report-settings", change);
}

export function emailMoneyReport(
  period?: string,
): Promise<{ period: string; recipients: string[] }> {
  return sendJson("POST", "/money/report-email", period ? { period } : {});
}
