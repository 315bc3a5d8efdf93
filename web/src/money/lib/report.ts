// The money report: what it includes, the request it makes, and the monthly e-mail's recipients.
import type { MoneyReportQuery } from "../../lib";
import type { DateRange } from "./periods";

export type ReportInclude = "income" | "expenses" | "outstanding" | "buckets";
export type ReportFormat = "both" | "pdf" | "csv";
export type ExpenseScopeFilter = "all" | "studio" | "job";

export const REPORT_INCLUDE_OPTIONS: { value: ReportInclude; label: string; hint: string }[] = [
  { value: "income", label: "Money in", hint: "Every payment received" },
  { value: "expenses", label: "Money out", hint: "Expenses by category" },
  { value: "outstanding", label: "Still owed", hint: "Unpaid balances today" },
  { value: "buckets", label: "Set-aside buckets", hint: "Balances and movements" },
];
export const DEFAULT_REPORT_INCLUDES: ReportInclude[] = ["income", "expenses", "outstanding"];

export const REPORT_METHOD_OPTIONS = [
  { value: "bank_transfer", label: "Bank transfer" },
  { value: "card", label: "Card" },
  { value: "cash", label: "Cash" },
  { value: "mobile_money", label: "Mobile money" },
  { value: "other", label: "Other" },
];

export const REPORT_FORMAT_OPTIONS: {
  value: ReportFormat;
  label: string;
  hint: string;
  action: string;
}[] = [
  {
    value: "both",
    label: "PDF + CSV",
    hint: "One branded PDF plus spreadsheet files",
    action: "Save PDF + CSV",
  },
  { value: "pdf", label: "PDF", hint: "Nobra-branded, ready to print or send", action: "Save PDF" },
  {
    value: "csv",
    label: "CSV",
    hint: "Opens in Excel, Sheets or accounting software",
    action: "Save CSV",
  },
];

export const UNCATEGORIZED_ID = "uncategorized";
export const MAX_REPORT_RECIPIENTS = 5;

export interface ReportChoices {
  range: DateRange;
  include: ReportInclude[];
  format: ReportFormat;
  methods: string[];
  categories: string[];
  scope: ExpenseScopeFilter;
  clientId: string;
}

/** Filters go only with the section they narrow. */
export function reportQuery(choices: ReportChoices): MoneyReportQuery {
  const income = choices.include.includes("income");
  const expenses = choices.include.includes("expenses");
  const query: MoneyReportQuery = {
    from: choices.range.from,
    to: choices.range.to,
    include: REPORT_INCLUDE_OPTIONS.map((o) => o.value).filter((v) => choices.include.includes(v)),
    format: choices.format,
  };
  if (income && choices.methods.length > 0) query.methods = choices.methods;
  if (expenses && choices.categories.length > 0) query.categories = choices.categories;
  if (expenses && choices.scope !== "all") query.scope = choices.scope;
  if (choices.clientId) query.clientId = choices.clientId;
  return query;
}

export function filterBadgeCount(choices: ReportChoices): number {
  return (
    choices.methods.length +
    choices.categories.length +
    (choices.scope !== "all" ? 1 : 0) +
    (choices.clientId ? 1 : 0)
  );
}

export function savedToast(fileNames: string[], folder: string): string {
  if (fileNames.length === 1) return `Saved ${fileNames[0]}`;
  const last = folder.split(/[\\/]/).filter(Boolean).at(-1);
  return `Saved ${fileNames.length} files to ${last || folder}`;
}

export const EMAIL_PATTERN = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

export type RecipientAdd =
  | { kind: "empty" }
  | { kind: "invalid" }
  | { kind: "known" }
  | { kind: "add"; recipients: string[] };

export function addRecipient(
  text: string,
  recipients: string[],
  ownerEmail: string | null | undefined,
): RecipientAdd {
  const address = text.trim().toLowerCase();
  if (!address) return { kind: "empty" };
  if (!EMAIL_PATTERN.test(address)) return { kind: "invalid" };
  if (address === ownerEmail?.trim().toLowerCase() || recipients.includes(address)) {
    return { kind: "known" };
  }
  return { kind: "add", recipients: [...recipients, address] };
}

export function reportSentToast(monthLabel: string, recipients: string[]): string {
  return recipients.length === 1
    ? `${monthLabel} report sent to ${recipients[0]}`
    : `${monthLabel} report sent to ${recipients.length} people`;
}
