// Money: the dashboard (computed from the studio's payments and expenses), expenses and their
// categories, reports, set-aside buckets and rules, payment and payout settings, and tax.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";
import { balanceOf, clientOf } from "./booking_views.ts";
import { type FieldRule, OwnedCollection, applyFields } from "./collection.ts";
import { settingsOf, withoutKey } from "./settings.ts";
import { type PdfLine, makePdf } from "../pdf.ts";
import {
  type Body,
  bodyOf,
  fail,
  findIn,
  findOwned,
  newId,
  nowIso,
  number,
  owned,
  ownedBy,
  randomDigits,
  remove,
  requireText,
  serviceUrl,
  text,
  todayKey,
  userId,
} from "./store.ts";

const DATE = /^\d{4}-\d{2}-\d{2}$/;

function dateParam(query: URLSearchParams, key: string): string | null {
  const value = query.get(key);
  if (value !== null && !DATE.test(value)) fail(400, `${key} must be YYYY-MM-DD`);
  return value;
}

const inRange = (date: unknown, from: string | null, to: string | null) =>
  typeof date === "string" &&
  (!from || date.slice(0, 10) >= from) &&
  (!to || date.slice(0, 10) <= to);

interface Payment {
  amount: number;
  method: unknown;
  paid_at: string;
  booking: ServiceRecord;
}

function payments(state: ServiceState, ownerId: string): Payment[] {
  return ownedBy(state, "bookings", ownerId).flatMap((booking) =>
    ((booking.payments as ServiceRecord[] | undefined) ?? []).map((p) => ({
      amount: number(p.amount),
      method: p.method,
      paid_at: String(p.paid_at),
      booking,
    })),
  );
}

const monthKey = (iso: string) => iso.slice(0, 7);

const shortMonth = new Intl.DateTimeFormat("en-GB", { month: "short", timeZone: "UTC" });
const monthLabel = (key: string) => shortMonth.format(new Date(`${key}-01T00:00:00Z`));

function shiftMonth(key: string, delta: number): string {
  const [year, month] = key.split("-").map(Number);
  const date = new Date(Date.UTC(year, month - 1 + delta, 1));
  return date.toISOString().slice(0, 7);
}

/** The dashboard; the service has sent some figures in camelCase and others in snake_case. */
function dashboard(ctx: RouteContext): ServiceRecord {
  const owner = userId(ctx);
  const today = todayKey(ctx.state);
  const from = dateParam(ctx.query, "from") ?? `${monthKey(today)}-01`;
  const to = dateParam(ctx.query, "to") ?? today;
  const paid = payments(ctx.state, owner);
  const collected = paid
    .filter((p) => inRange(p.paid_at, from, to))
    .reduce((s, p) => s + number(p.amount), 0);
  const months = Array.from({ length: 6 }, (_, i) => shiftMonth(monthKey(today), i - 5));
  const byMonth = months.map((key) => ({
    month_key: key,
    monthLabel: monthLabel(key),
    amount: paid
      .filter((p) => monthKey(String(p.paid_at)) === key)
      .reduce((s, p) => s + number(p.amount), 0),
    is_current_month: key === monthKey(today),
  }));
  const expenses = owned(ctx, "expenses").filter((e) => inRange(e.occurred_on, from, to));
  const spent = expenses.reduce((s, e) => s + number(e.amount), 0);
  const categories = owned(ctx, "expenseCategories");
  const spentByCategory = categories
    .map((c) => ({
      category_id: c.id,
      categoryName: c.name,
      categoryColor: c.color,
      total: expenses
        .filter((e) => e.category_id === c.id)
        .reduce((s, e) => s + number(e.amount), 0),
    }))
    .filter((c) => c.total > 0);
  const open = owned(ctx, "bookings").filter(
    (b) => balanceOf(b) > 0 && b.status !== "cancelled" && b.status !== "declined",
  );
  const receivable = open.map((b) => ({
    id: b._id,
    clientId: b.clientId ?? null,
    client_name: clientOf(ctx.state, b)?.name ?? null,
    bookingLabel: b.title,
    amount_due: balanceOf(b),
    dueDate: b.paymentDueDate ?? null,
    is_overdue: typeof b.paymentDueDate === "string" && b.paymentDueDate < today,
    status: b.status,
  }));
  const overdue = receivable.filter((r) => r.is_overdue);
  const byClient = new Map<string, typeof receivable>();
  for (const r of receivable) {
    const key = String(r.clientId ?? "none");
    byClient.set(key, [...(byClient.get(key) ?? []), r]);
  }
  const sum = (list: { amount_due: number }[]) => list.reduce((s, r) => s + r.amount_due, 0);
  return {
    period: "custom",
    periodLabel: `${from} – ${to}`,
    collectedInPeriod: collected,
    previous_period_collected: 0,
    collectedChangePercent: null,
    collectedByMonth: byMonth,
    collected_average_6_months: Math.round(byMonth.reduce((s, m) => s + m.amount, 0) / 6),
    rangeCollected: collected,
    spent_in_period: spent,
    spentStudio: expenses.filter((e) => !e.booking_id).reduce((s, e) => s + number(e.amount), 0),
    spent_on_jobs: expenses.filter((e) => e.booking_id).reduce((s, e) => s + number(e.amount), 0),
    spentByCategory,
    net_cash: collected - spent,
    allocation_buckets: owned(ctx, "allocationBuckets").map((b) => ({
      bucket_id: b.id,
      bucketName: b.name,
      bucketColor: b.color,
      balance: b.balance,
    })),
    asOf: nowIso(ctx.state),
    total_receivable: sum(receivable),
    overdueReceivable: sum(overdue),
    overdue_count: overdue.length,
    currentReceivable: sum(receivable) - sum(overdue),
    current_count: receivable.length - overdue.length,
    receivableBookingCount: receivable.length,
    client_receivables: [...byClient.values()].map((list) => ({
      client_id: list[0].clientId,
      clientName: list[0].client_name ?? "Unassigned client",
      bookings: list,
      total_due: sum(list),
      bookingCount: list.length,
      overdue_amount: sum(list.filter((r) => r.is_overdue)),
    })),
  };
}

/** Credits the studio's active set-aside rules for a payment received on a booking. */
export function creditAllocations(
  state: ServiceState,
  booking: ServiceRecord,
  amount: number,
): void {
  // The booking's paid amount already includes this payment.
  const firstPayment = number(booking.amountPaid) - amount <= 0;
  const rules = ownedBy(state, "allocationRules", String(booking.owner_id)).filter(
    (r) => r.active === true && (r.trigger === "every_payment" || firstPayment),
  );
  for (const rule of rules) {
    const bucket = state.collection("allocationBuckets").find((b) => b.id === rule.bucket_id);
    if (!bucket) continue;
    const credit =
      rule.amount_type === "percentage"
        ? Math.round(amount * number(rule.value) * 100) / 100
        : Math.min(amount, number(rule.value));
    bucket.balance = number(bucket.balance) + credit;
    state.collection("allocationTransactions").push({
      id: newId("tx"),
      owner_id: booking.owner_id,
      bucket_id: bucket.id,
      type: "credit",
      amount: credit,
      created_at: new Date(state.clock.now()).toISOString(),
      client_name: clientOf(state, booking)?.name ?? null,
      booking_label: booking.title,
      booking_id: booking._id,
      rule_name: rule.name,
      note: null,
    });
  }
}

export function expenseAnswer(state: ServiceState, expense: ServiceRecord): ServiceRecord {
  const category = state.collection("expenseCategories").find((c) => c.id === expense.category_id);
  const booking = state.collection("bookings").find((b) => b._id === expense.booking_id);
  const creator = state.user(String(expense.created_by));
  return {
    ...withoutKey(expense),
    category_name: category?.name ?? null,
    category_color: category?.color ?? null,
    booking_label: booking?.title ?? null,
    created_by_name: creator?.name ?? null,
  };
}

/** Fills an expense from a body; `partial` keeps fields the body leaves out. */
export function writeExpense(
  ctx: RouteContext,
  ownerId: string,
  expense: ServiceRecord,
  body: Body,
) {
  const partial = "id" in expense;
  if (!partial || "title" in body)
    expense.title = requireText(body, "title", "An expense needs a title");
  if (!partial || "amount" in body) {
    if (typeof body.amount !== "number" || !(body.amount > 0)) fail(400, "Enter an amount above 0");
    expense.amount = body.amount;
  }
  if (!partial || "occurred_on" in body) {
    if (typeof body.occurred_on !== "string" || !DATE.test(body.occurred_on)) {
      fail(400, "occurred_on must be YYYY-MM-DD");
    }
    expense.occurred_on = body.occurred_on;
  }
  if (!partial || "note" in body) expense.note = text(body.note);
  if (!partial || "category_id" in body) {
    const id = text(body.category_id);
    if (id) findIn(ownedBy(ctx.state, "expenseCategories", ownerId), id, "Category");
    expense.category_id = id;
  }
  if (!partial || "booking_id" in body) {
    const id = text(body.booking_id);
    if (id) findIn(ownedBy(ctx.state, "bookings", ownerId), id, "Booking");
    expense.booking_id = id;
    expense.scope = id ? "booking" : "studio";
  }
  return expense;
}

function categoryAnswer(state: ServiceState, category: ServiceRecord) {
  return {
    ...withoutKey(category),
    usage_count: state.collection("expenses").filter((e) => e.category_id === category.id).length,
  };
}

function csv(rows: unknown[][]): string {
  const cell = (v: unknown) => {
    const s = v === null || v === undefined ? "" : String(v);
    return /[",\n]/.test(s) ? `"${s.replace(/"/g, '""')}"` : s;
  };
  return rows.map((r) => r.map(cell).join(",")).join("\n") + "\n";
}

// Full account numbers are kept for the client's payment page only; the studio's own answers
// carry the masked form.
const FULL_NUMBER = /^(payout_?)?bank_?account_?number$/i;

function paymentSettingsAnswer(ctx: RouteContext) {
  const settings = withoutKey(paymentSettings(ctx));
  for (const key of Object.keys(settings)) if (FULL_NUMBER.test(key)) delete settings[key];
  return { ...settings, configured: paymentsConfigured(settings) };
}

/** Payments are set up once card payments are connected or a payout account is on file. */
function paymentsConfigured(settings: ServiceRecord): boolean {
  const stripe = settings.stripe_connect as ServiceRecord | undefined;
  const payout =
    settings.payout_bank_account_number_masked ??
    settings.payout_mobile_money_number ??
    settings.payoutMobileMoneyNumber;
  return stripe?.status === "connected" || (typeof payout === "string" && payout !== "");
}

const REGION_CURRENCY: Record<string, string> = {
  NG: "NGN",
  KE: "KES",
  GH: "GHS",
  ZA: "ZAR",
  ROW: "USD",
};

/** A new region brings its currency along, unless the same change names one. */
function withRegionCurrency(changes: ServiceRecord): ServiceRecord {
  const region = changes.payoutRegion ?? changes.payout_region;
  const named = "currencyCode" in changes || "currency_code" in changes;
  const currency = typeof region === "string" ? REGION_CURRENCY[region] : undefined;
  return currency && !named ? { ...changes, currencyCode: currency } : changes;
}

const masked = (number: string) => `•••• ${number.replace(/\s+/g, "").slice(-4)}`;

const snakeCase = (key: string) => key.replace(/[A-Z]/g, (letter) => `_${letter.toLowerCase()}`);
const camelCase = (key: string) =>
  key.replace(/_([a-z])/g, (_, letter: string) => letter.toUpperCase());

/**
 * The key a change is stored under: the spelling the settings already hold, so that a field
 * changed in the other spelling replaces its value rather than sitting beside it.
 */
function storedKey(settings: ServiceRecord, key: string): string {
  if (key in settings) return key;
  const other = key.includes("_") ? camelCase(key) : snakeCase(key);
  return other in settings ? other : key;
}

/** Applies changed settings in either spelling, keeping a full account number out of sight. */
function changeSettings(settings: ServiceRecord, changes: ServiceRecord): void {
  for (const [key, value] of Object.entries(changes)) {
    if (!FULL_NUMBER.test(key)) {
      settings[storedKey(settings, key)] = value;
      continue;
    }
    const payout = /^payout/i.test(key);
    const snake = payout ? "payout_bank_account_number" : "bank_account_number";
    delete settings[key];
    settings[snake] = value;
    const shown = typeof value === "string" && value.trim() !== "" ? masked(value) : null;
    settings[`${snake}_masked`] = shown;
    settings[payout ? "payoutBankAccountNumberMasked" : "bankAccountNumberMasked"] = shown;
  }
}

const paymentSettings = (ctx: RouteContext) =>
  settingsOf(ctx, "paymentSettings", () => ({
    currency_code: "EUR",
    payout_region: "ROW",
    use_nobra_collect_payments: false,
    stripe_connect: { status: "not_connected" },
  }));

// Payout details (not the region) need the one-time code sent to the owner's e-mail.
const isPayoutDetail = (key: string) => /^payout/i.test(key) && !/^payout_?region$/i.test(key);

function emailHint(email: unknown): string {
  const text = String(email ?? "");
  const [name, domain] = text.split("@");
  return domain ? `${name.slice(0, 1)}***@${domain}` : "your e-mail";
}

const taxSettings = (ctx: RouteContext) =>
  settingsOf(ctx, "taxSettings", () => ({
    vat_rate: 0,
    tax_label: "VAT",
    overtime_rounding: "up",
    operation_policy: null,
    operation_policy_enabled: false,
  }));

const reportSettings = (ctx: RouteContext) =>
  settingsOf(ctx, "reportSettings", () => ({
    enabled: false,
    recipients: [],
    last_month: null,
    last_sent_period: null,
  }));

const bucketFields = (bucket: ServiceRecord, body: Body) => {
  if ("name" in body || !bucket.name)
    bucket.name = requireText(body, "name", "A bucket needs a name");
  if ("color" in body) bucket.color = text(body.color);
  if ("target" in body) {
    if (body.target !== null && (typeof body.target !== "number" || body.target <= 0)) {
      fail(400, "target must be above 0, or null");
    }
    bucket.target = body.target;
  }
};

const ruleFields = (ctx: RouteContext, rule: ServiceRecord, body: Body) => {
  if ("bucket_id" in body || !rule.bucket_id) {
    rule.bucket_id = findOwned(ctx, "allocationBuckets", String(body.bucket_id ?? ""), "Bucket").id;
  }
  if ("amount_type" in body || !rule.amount_type) {
    if (body.amount_type !== "percentage" && body.amount_type !== "fixed")
      fail(400, "amount_type must be percentage or fixed");
    rule.amount_type = body.amount_type;
  }
  if ("trigger" in body || !rule.trigger) {
    if (body.trigger !== "every_payment" && body.trigger !== "first_payment")
      fail(400, "trigger must be every_payment or first_payment");
    rule.trigger = body.trigger;
  }
  if ("value" in body || rule.value === undefined) {
    const value = body.value;
    if (typeof value !== "number" || value <= 0) fail(400, "value must be above 0");
    if (rule.amount_type === "percentage" && value > 1)
      fail(400, "A percentage is a fraction from 0 to 1");
    rule.value = value;
  }
  if ("name" in body) rule.name = text(body.name);
  if ("active" in body) rule.active = body.active === true;
};

const stripePage = (ctx: RouteContext, page: string) => {
  const settings = paymentSettings(ctx);
  settings.stripe_connect ??= { status: "not_connected" };
  return [
    200,
    {
      url: `${serviceUrl(ctx)}/site/payments/${page}?account=${encodeURIComponent(userId(ctx))}`,
      stripeConnect: settings.stripe_connect,
    },
  ] as [number, unknown];
};

function getMoneyDashboard(ctx: RouteContext): RouteAnswer {
  return [200, dashboard(ctx)];
}

function getMoneyExpenses(ctx: RouteContext): RouteAnswer {
  const from = dateParam(ctx.query, "from");
  const to = dateParam(ctx.query, "to");
  const bookingId = ctx.query.get("booking_id");
  const categoryId = ctx.query.get("category_id");
  const expenses = owned(ctx, "expenses")
    .filter((e) => (!from && !to) || inRange(e.occurred_on, from, to))
    .filter((e) => !bookingId || e.booking_id === bookingId)
    .filter((e) => !categoryId || e.category_id === categoryId)
    .sort((a, b) => String(b.occurred_on).localeCompare(String(a.occurred_on)))
    .map((e) => expenseAnswer(ctx.state, e));
  return [200, { expenses }];
}

function postMoneyExpenses(ctx: RouteContext): RouteAnswer {
  const expense = writeExpense(ctx, userId(ctx), {}, bodyOf(ctx));
  Object.assign(expense, {
    id: newId("exp"),
    owner_id: userId(ctx),
    source: "manual",
    created_by: userId(ctx),
  });
  ctx.state.collection("expenses").push(expense);
  return [201, expenseAnswer(ctx.state, expense)];
}

function patchMoneyExpense(ctx: RouteContext): RouteAnswer {
  const expense = findOwned(ctx, "expenses", ctx.params.expenseId, "Expense");
  writeExpense(ctx, userId(ctx), expense, bodyOf(ctx));
  return [200, expenseAnswer(ctx.state, expense)];
}

function deleteMoneyExpense(ctx: RouteContext): RouteAnswer {
  remove(ctx.state, "expenses", findOwned(ctx, "expenses", ctx.params.expenseId, "Expense"));
  return [204, undefined];
}

function getMoneyExpenseCategories(ctx: RouteContext): RouteAnswer {
  return [
    200,
    { categories: owned(ctx, "expenseCategories").map((c) => categoryAnswer(ctx.state, c)) },
  ];
}

const categories = new OwnedCollection("expenseCategories", "Category", "categoryId", "cat");
const buckets = new OwnedCollection("allocationBuckets", "Bucket", "bucketId", "bucket");
const rules = new OwnedCollection("allocationRules", "Rule", "ruleId", "rule");

const CATEGORY_FIELDS: Record<string, FieldRule> = {
  name: (_, body) => requireText(body, "name", "A category needs a name"),
  color: text,
};

function postMoneyExpenseCategories(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const name = requireText(body, "name", "A category needs a name");
  if (
    owned(ctx, "expenseCategories").some((c) => String(c.name).toLowerCase() === name.toLowerCase())
  ) {
    fail(409, "A category with this name already exists");
  }
  const category = categories.add(ctx, { name, color: text(body.color) });
  return [201, categoryAnswer(ctx.state, category)];
}

function patchMoneyExpenseCategory(ctx: RouteContext): RouteAnswer {
  return [
    200,
    categoryAnswer(ctx.state, applyFields(categories.find(ctx), bodyOf(ctx), CATEGORY_FIELDS)),
  ];
}

function deleteMoneyExpenseCategory(ctx: RouteContext): RouteAnswer {
  const category = categories.find(ctx);
  for (const e of ctx.state.collection("expenses"))
    if (e.category_id === category.id) e.category_id = null;
  categories.remove(ctx, category);
  return [204, undefined];
}

interface ReportSection {
  key: string;
  title: string;
  header: string[];
  rows: unknown[][];
  total: number | null;
}

const listParam = (query: URLSearchParams, key: string) =>
  (query.get(key) ?? "").split(",").filter(Boolean);

/** The report's sections, narrowed by its filters. */
function reportSections(ctx: RouteContext, from: string, to: string): ReportSection[] {
  const include = listParam(ctx.query, "include");
  const methods = listParam(ctx.query, "methods");
  const categoryIds = listParam(ctx.query, "categories");
  const scope = ctx.query.get("scope");
  const clientId = ctx.query.get("clientId");
  const ofClient = (booking: ServiceRecord | undefined) =>
    !clientId || (booking !== undefined && booking.clientId === clientId);
  const sections: ReportSection[] = [];
  if (include.includes("income")) {
    const paid = payments(ctx.state, userId(ctx)).filter(
      (p) =>
        inRange(p.paid_at, from, to) &&
        ofClient(p.booking) &&
        (methods.length === 0 || methods.includes(String(p.method))),
    );
    sections.push({
      key: "money-in",
      title: "Money in",
      header: ["date", "booking", "client", "method", "amount"],
      rows: paid.map((p) => [
        p.paid_at.slice(0, 10),
        p.booking.title,
        clientOf(ctx.state, p.booking)?.name ?? "",
        p.method,
        p.amount,
      ]),
      total: paid.reduce((sum, p) => sum + p.amount, 0),
    });
  }
  if (include.includes("expenses")) {
    const bookingOf = (e: ServiceRecord) =>
      ctx.state.collection("bookings").find((b) => b._id === e.booking_id);
    const spent = owned(ctx, "expenses").filter(
      (e) =>
        inRange(e.occurred_on, from, to) &&
        (categoryIds.length === 0 ||
          categoryIds.includes(String(e.category_id ?? "uncategorized"))) &&
        (!scope || (scope === "job") === Boolean(e.booking_id)) &&
        (!clientId || ofClient(bookingOf(e))),
    );
    sections.push({
      key: "money-out",
      title: "Money out",
      header: ["date", "title", "category", "scope", "amount"],
      rows: spent.map((e) => [
        e.occurred_on,
        e.title,
        expenseAnswer(ctx.state, e).category_name ?? "Uncategorized",
        e.booking_id ? "job" : "studio",
        e.amount,
      ]),
      total: spent.reduce((sum, e) => sum + number(e.amount), 0),
    });
  }
  if (include.includes("outstanding")) {
    const open = owned(ctx, "bookings").filter(
      (b) => balanceOf(b) > 0 && b.status !== "cancelled" && b.status !== "declined" && ofClient(b),
    );
    sections.push({
      key: "still-owed",
      title: "Still owed",
      header: ["booking", "client", "due date", "amount due"],
      rows: open.map((b) => [
        b.title,
        clientOf(ctx.state, b)?.name ?? "",
        b.paymentDueDate ?? "",
        balanceOf(b),
      ]),
      total: open.reduce((sum, b) => sum + balanceOf(b), 0),
    });
  }
  if (include.includes("buckets")) {
    const list = owned(ctx, "allocationBuckets");
    sections.push({
      key: "set-aside",
      title: "Set-aside buckets",
      header: ["bucket", "balance", "moved in range"],
      rows: list.map((b) => [
        b.name,
        b.balance,
        owned(ctx, "allocationTransactions")
          .filter((t) => t.bucket_id === b.id && inRange(t.created_at, from, to))
          .reduce((sum, t) => sum + (t.type === "credit" ? 1 : -1) * number(t.amount), 0),
      ]),
      total: list.reduce((sum, b) => sum + number(b.balance), 0),
    });
  }
  return sections;
}

function reportPdf(ctx: RouteContext, from: string, to: string, sections: ReportSection[]) {
  const studio = String(ctx.user.studioName ?? ctx.user.name ?? "Studio");
  const lines: PdfLine[] = [
    { text: `${studio} - money report`, size: 16, bold: true },
    { text: `${from} to ${to} - cash basis`, size: 10 },
    { text: "" },
  ];
  for (const section of sections) {
    lines.push({ text: section.title, size: 12, bold: true });
    lines.push({ text: section.header.join("   |   "), bold: true });
    for (const row of section.rows)
      lines.push({ text: row.map((c) => String(c ?? "")).join("   |   ") });
    if (section.rows.length === 0) lines.push({ text: "Nothing in this period." });
    if (section.total !== null) lines.push({ text: `Total: ${section.total}`, bold: true });
    lines.push({ text: "" });
  }
  return makePdf(lines);
}

function getMoneyReport(ctx: RouteContext): RouteAnswer {
  const from = dateParam(ctx.query, "from");
  const to = dateParam(ctx.query, "to");
  if (!from || !to) fail(400, "from and to are required");
  if (from > to) fail(400, "from must not be after to");
  const format = ctx.query.get("format") ?? "both";
  if (!["both", "pdf", "csv"].includes(format)) fail(400, "format must be both, pdf or csv");
  const sections = reportSections(ctx, from, to);
  if (sections.length === 0) fail(400, "include must name at least one section");
  const files: ServiceRecord[] = [];
  if (format !== "csv") {
    files.push({
      file_name: `money-report-${from}-to-${to}.pdf`,
      content_base64: reportPdf(ctx, from, to, sections).toString("base64"),
    });
  }
  if (format !== "pdf") {
    for (const section of sections) {
      files.push({
        file_name: `${section.key}-${from}-to-${to}.csv`,
        content_base64: Buffer.from(csv([section.header, ...section.rows])).toString("base64"),
      });
    }
  }
  return [200, { files }];
}

/** The settings as the studio sees them: its address and the month a report would cover. */
const reportSettingsAnswer = (ctx: RouteContext) => ({
  ...withoutKey(reportSettings(ctx)),
  last_month: shiftMonth(monthKey(todayKey(ctx.state)), -1),
  owner_email: ctx.user.email ?? null,
});

function getMoneyReportSettings(ctx: RouteContext): RouteAnswer {
  return [200, reportSettingsAnswer(ctx)];
}

function patchMoneyReportSettings(ctx: RouteContext): RouteAnswer {
  const settings = reportSettings(ctx);
  const body = bodyOf(ctx);
  if ("enabled" in body) settings.enabled = body.enabled === true;
  if ("recipients" in body) {
    const list = body.recipients;
    if (
      !Array.isArray(list) ||
      list.some((r) => typeof r !== "string" || !/^[^@\s]+@[^@\s]+$/.test(r))
    ) {
      fail(400, "recipients must be e-mail addresses");
    }
    settings.recipients = list;
  }
  return [200, reportSettingsAnswer(ctx)];
}

function postMoneyReportEmail(ctx: RouteContext): RouteAnswer {
  const settings = reportSettings(ctx);
  const period = text(bodyOf(ctx).period) ?? shiftMonth(monthKey(todayKey(ctx.state)), -1);
  if (!/^\d{4}-\d{2}$/.test(period)) fail(400, "period must be YYYY-MM");
  const recipients =
    (settings.recipients as string[]).length > 0 ? settings.recipients : [ctx.user.email];
  settings.last_sent_period = period;
  return [200, { period, recipients }];
}

function getMoneyAllocationBuckets(ctx: RouteContext): RouteAnswer {
  return [200, { buckets: owned(ctx, "allocationBuckets").map((b) => withoutKey(b)) }];
}

function postMoneyAllocationBuckets(ctx: RouteContext): RouteAnswer {
  // Checked in full before it is stored, so a refused body leaves nothing behind.
  const fields: ServiceRecord = { target: null, balance: 0 };
  bucketFields(fields, bodyOf(ctx));
  const bucket = buckets.add(ctx, fields);
  return [201, withoutKey(bucket)];
}

function patchMoneyAllocationBucket(ctx: RouteContext): RouteAnswer {
  const bucket = buckets.find(ctx);
  bucketFields(bucket, bodyOf(ctx));
  return [200, withoutKey(bucket)];
}

function deleteMoneyAllocationBucket(ctx: RouteContext): RouteAnswer {
  const bucket = buckets.find(ctx);
  if (owned(ctx, "allocationRules").some((r) => r.bucket_id === bucket.id && r.active === true)) {
    fail(409, "Turn off the rules that fill this bucket first");
  }
  buckets.remove(ctx, bucket);
  return [204, undefined];
}

function postMoneyAllocationBucketWithdraw(ctx: RouteContext): RouteAnswer {
  const bucket = buckets.find(ctx);
  const body = bodyOf(ctx);
  const amount = body.amount;
  if (typeof amount !== "number" || !(amount > 0)) fail(400, "Enter an amount above 0");
  if (amount > number(bucket.balance)) fail(400, "The bucket does not hold that much");
  const categoryId = text(body.category_id);
  if (categoryId) findOwned(ctx, "expenseCategories", categoryId, "Category");
  bucket.balance = number(bucket.balance) - amount;
  const transaction = {
    id: newId("tx"),
    owner_id: userId(ctx),
    bucket_id: bucket.id,
    type: "withdrawal",
    amount,
    created_at: nowIso(ctx.state),
    note: null,
  };
  ctx.state.collection("allocationTransactions").push(transaction);
  const expense: ServiceRecord = {
    id: newId("exp"),
    owner_id: userId(ctx),
    title: `From ${String(bucket.name)}`,
    amount,
    occurred_on: todayKey(ctx.state),
    note: null,
    booking_id: null,
    category_id: categoryId,
    scope: "studio",
    source: "bucket",
    created_by: userId(ctx),
  };
  ctx.state.collection("expenses").push(expense);
  return [
    200,
    {
      bucket: withoutKey(bucket),
      transaction: withoutKey(transaction),
      expense: expenseAnswer(ctx.state, expense),
    },
  ];
}

/** A transaction with its bucket's name and colour. */
function transactionAnswer(ctx: RouteContext, t: ServiceRecord): ServiceRecord {
  const bucket = owned(ctx, "allocationBuckets").find((b) => b.id === t.bucket_id);
  return {
    ...withoutKey(t),
    bucket_name: bucket?.name ?? null,
    bucket_color: bucket?.color ?? null,
  };
}

const newestFirst = (a: ServiceRecord, b: ServiceRecord) =>
  String(b.created_at).localeCompare(String(a.created_at));

function getMoneyAllocationBucketTransactions(ctx: RouteContext): RouteAnswer {
  const bucket = buckets.find(ctx);
  const list = owned(ctx, "allocationTransactions").filter((t) => t.bucket_id === bucket.id);
  return [200, { transactions: list.sort(newestFirst).map((t) => transactionAnswer(ctx, t)) }];
}

function getMoneyAllocationTransactions(ctx: RouteContext): RouteAnswer {
  return [
    200,
    {
      transactions: owned(ctx, "allocationTransactions")
        .sort(newestFirst)
        .map((t) => transactionAnswer(ctx, t)),
    },
  ];
}

function getMoneyAllocationRules(ctx: RouteContext): RouteAnswer {
  return [200, { rules: owned(ctx, "allocationRules").map((r) => withoutKey(r)) }];
}

function postMoneyAllocationRules(ctx: RouteContext): RouteAnswer {
  const fields: ServiceRecord = { name: null, active: true };
  ruleFields(ctx, fields, bodyOf(ctx));
  const rule = rules.add(ctx, fields);
  return [201, withoutKey(rule)];
}

function patchMoneyAllocationRule(ctx: RouteContext): RouteAnswer {
  const rule = rules.find(ctx);
  ruleFields(ctx, rule, bodyOf(ctx));
  return [200, withoutKey(rule)];
}

function deleteMoneyAllocationRule(ctx: RouteContext): RouteAnswer {
  rules.remove(ctx);
  return [204, undefined];
}

function getMoneyPaymentSettings(ctx: RouteContext): RouteAnswer {
  return [200, paymentSettingsAnswer(ctx)];
}

function patchMoneyPaymentSettings(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const { payoutOtp, ...changes } = body;
  if (Object.keys(changes).some(isPayoutDetail)) {
    const pending = ctx.state.collection("payoutOtps").find((o) => o.owner_id === userId(ctx));
    if (!pending || pending.code !== payoutOtp) {
      return [
        403,
        {
          error: "Enter the code we sent to your e-mail to change payout details",
          code: "PAYOUT_OTP_REQUIRED",
          emailHint: emailHint(ctx.user.email),
        },
      ];
    }
    remove(ctx.state, "payoutOtps", pending);
  }
  changeSettings(paymentSettings(ctx), withRegionCurrency(changes));
  return [200, paymentSettingsAnswer(ctx)];
}

function postMoneyPaymentSettingsPayoutOtp(ctx: RouteContext): RouteAnswer {
  const list = ctx.state.collection("payoutOtps");
  const previous = list.find((o) => o.owner_id === userId(ctx));
  if (previous) remove(ctx.state, "payoutOtps", previous);
  list.push({ owner_id: userId(ctx), code: randomDigits(6), issued_at: nowIso(ctx.state) });
  return [200, { emailHint: emailHint(ctx.user.email) }];
}

function postMoneyStripeConnect(ctx: RouteContext): RouteAnswer {
  const settings = paymentSettings(ctx);
  if ((settings.stripe_connect as ServiceRecord | undefined)?.status !== "connected") {
    settings.stripe_connect = { status: "pending" };
  }
  return stripePage(ctx, "onboarding");
}

function postMoneyStripeManage(ctx: RouteContext): RouteAnswer {
  const status = (paymentSettings(ctx).stripe_connect as ServiceRecord | undefined)?.status;
  if (status !== "connected" && status !== "pending") fail(409, "Connect card payments first");
  return stripePage(ctx, "dashboard");
}

function postMoneyStripeDisconnect(ctx: RouteContext): RouteAnswer {
  Object.assign(paymentSettings(ctx), { stripe_connect: { status: "not_connected" } });
  return [200, paymentSettingsAnswer(ctx)];
}

function getMoneyTaxSettings(ctx: RouteContext): RouteAnswer {
  return [200, withoutKey(taxSettings(ctx))];
}

function patchMoneyTaxSettings(ctx: RouteContext): RouteAnswer {
  const settings = taxSettings(ctx);
  const body = bodyOf(ctx);
  if ("vat_rate" in body) {
    if (typeof body.vat_rate !== "number" || body.vat_rate < 0 || body.vat_rate > 100) {
      fail(400, "vat_rate must be from 0 to 100");
    }
    settings.vat_rate = body.vat_rate;
  }
  if ("tax_label" in body) settings.tax_label = text(body.tax_label) ?? "VAT";
  if ("overtime_rounding" in body) {
    if (body.overtime_rounding !== "up" && body.overtime_rounding !== "exact") {
      fail(400, 'overtime_rounding must be "up" or "exact"');
    }
    settings.overtime_rounding = body.overtime_rounding;
  }
  for (const key of ["operation_policy", "operation_policy_enabled"]) {
    if (key in body) settings[key] = body[key];
  }
  return [200, withoutKey(settings)];
}

export const moneyRoutes: RouteFamily = (router) => {
  router.get("/money/dashboard", getMoneyDashboard);
  router.get("/money/expenses", getMoneyExpenses);
  router.post("/money/expenses", postMoneyExpenses);
  router.patch("/money/expenses/:expenseId", patchMoneyExpense);
  router.delete("/money/expenses/:expenseId", deleteMoneyExpense);
  router.get("/money/expense-categories", getMoneyExpenseCategories);
  router.post("/money/expense-categories", postMoneyExpenseCategories);
  router.patch("/money/expense-categories/:categoryId", patchMoneyExpenseCategory);
  router.delete("/money/expense-categories/:categoryId", deleteMoneyExpenseCategory);
  router.get("/money/report", getMoneyReport);
  router.get("/money/report-settings", getMoneyReportSettings);
  router.patch("/money/report-settings", patchMoneyReportSettings);
  router.post("/money/report-email", postMoneyReportEmail);
  router.get("/money/allocation-buckets", getMoneyAllocationBuckets);
  router.post("/money/allocation-buckets", postMoneyAllocationBuckets);
  router.patch("/money/allocation-buckets/:bucketId", patchMoneyAllocationBucket);
  router.delete("/money/allocation-buckets/:bucketId", deleteMoneyAllocationBucket);
  router.post("/money/allocation-buckets/:bucketId/withdraw", postMoneyAllocationBucketWithdraw);
  router.get(
    "/money/allocation-buckets/:bucketId/transactions",
    getMoneyAllocationBucketTransactions,
  );
  router.get("/money/allocation-transactions", getMoneyAllocationTransactions);
  router.get("/money/allocation-rules", getMoneyAllocationRules);
  router.post("/money/allocation-rules", postMoneyAllocationRules);
  router.patch("/money/allocation-rules/:ruleId", patchMoneyAllocationRule);
  router.delete("/money/allocation-rules/:ruleId", deleteMoneyAllocationRule);
  router.get("/money/payment-settings", getMoneyPaymentSettings);
  router.patch("/money/payment-settings", patchMoneyPaymentSettings);
  router.post("/money/payment-settings/payout-otp", postMoneyPaymentSettingsPayoutOtp);
  router.post("/money/stripe/connect", postMoneyStripeConnect);
  router.post("/money/stripe/manage", postMoneyStripeManage);
  router.post("/money/stripe/disconnect", postMoneyStripeDisconnect);
  router.get("/money/tax-settings", getMoneyTaxSettings);
  router.patch("/money/tax-settings", patchMoneyTaxSettings);
};
