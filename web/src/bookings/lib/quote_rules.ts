// Pricing rules turned into quote lines while a booking is made (overtime beyond the hours the
// packages include, extra people beyond their headcount), the studio's remembered rates, and the
// calendar texts of the conflict check.
import { formatAmount } from "../../ui";
import { finiteOrNull, isObject, positiveOrNull, roundCents, roundMoney } from "./numbers";
import { formatClockTime, parseClockTime } from "./times";

export type QuoteRuleKind = "overtime" | "extra_person";
export type PricingRulePer = "hour" | "person" | "person_hour" | "person_session";
export type OvertimeRounding = "up" | "exact";

export interface PricingRule {
  type: string;
  text?: string;
  amount?: number | null;
  per?: PricingRulePer | null;
  addOnId?: string | null;
}

export interface QuoteService {
  _id: string;
  durationMinutes?: number | null;
  isAllDay?: boolean | null;
  includedHeadcount?: number | null;
}

export interface QuoteBasisInput {
  services: QuoteService[];
  serviceIds: string[];
  pricingRules: PricingRule[];
  bookedHours: number | null;
  headcount: number | null;
  rounding: OvertimeRounding;
  serviceQuantities: Record<string, number>;
}

export interface QuoteBasisLine {
  ruleType: QuoteRuleKind;
  quantity: number;
  label: string;
  unitNoun: "per hour" | "per guest" | "per guest per hour";
}

export interface PricedQuoteLine {
  ruleType: QuoteRuleKind;
  addOnId?: string;
  quantity: number;
  unitAmount: number;
  amount: number;
  label: string;
  detail: string;
  ruleText?: string;
  studioPriced?: true;
}

export function includedHours(
  services: QuoteService[],
  counts: Record<string, number>,
): number | null {
  if (services.some((service) => service.isAllDay === true)) return null;
  const minutes = services.reduce((sum, service) => {
    const count = finiteOrNull(counts[service._id]);
    const quantity = count === null || count <= 1 ? 1 : Math.ceil(count);
    return sum + (finiteOrNull(service.durationMinutes) ?? 0) * quantity;
  }, 0);
  return minutes === 0 ? null : minutes / 60;
}

export function overtimeHours(
  booked: number | null,
  included: number | null,
  rounding: OvertimeRounding,
): number {
  if (!booked || !included || booked <= 0 || included <= 0 || booked <= included) return 0;
  const over = booked - included;
  return rounding === "exact" ? roundCents(over) : Math.ceil(roundCents(over));
}

export function includedHeadcount(services: QuoteService[]): number | null {
  const counts = services
    .map((service) => positiveOrNull(service.includedHeadcount))
    .filter((count): count is number => count !== null);
  return counts.length > 0 ? Math.max(...counts) : null;
}

export function extraPersonQuantity(
  extra: number,
  bookedHours: number | null,
  per: PricingRulePer | null | undefined,
): number {
  if (!(extra > 0)) return 0;
  if (per !== "person_hour") return extra;
  return bookedHours && bookedHours > 0 ? roundCents(extra * bookedHours) : 0;
}

export function findPricingRule(rules: PricingRule[], type: QuoteRuleKind): PricingRule | null {
  return (
    rules.find(
      (rule) =>
        isObject(rule) &&
        rule.type === type &&
        positiveOrNull(rule.amount) !== null &&
        (type !== "overtime" || rule.per === "hour" || rule.per === undefined || rule.per === null),
    ) ?? null
  );
}

export function formatHours(hours: number): string {
  const minutes = Math.round(hours * 60);
  const whole = Math.floor(minutes / 60);
  const rest = minutes - whole * 60;
  const hourText = whole === 1 ? "1hr" : `${whole}hrs`;
  if (whole === 0) return `${rest}mins`;
  return rest > 0 ? `${hourText} ${rest}mins` : hourText;
}

export function pricingRuleQuoteLines(input: QuoteBasisInput): QuoteBasisLine[] {
  const chosen = new Set(input.serviceIds);
  const services = input.services.filter((service) => chosen.has(service._id));
  if (services.length === 0) return [];
  const lines: QuoteBasisLine[] = [];
  const included = includedHours(services, input.serviceQuantities);
  const over = overtimeHours(input.bookedHours, included, input.rounding);
  if (over > 0) {
    lines.push({
      ruleType: "overtime",
      quantity: over,
      label: `Extra time, ${formatHours(over)} beyond the ${formatHours(included ?? 0)} included`,
      unitNoun: "per hour",
    });
  }
  if (input.headcount !== null && input.headcount !== undefined) {
    const includedPeople = includedHeadcount(services);
    const extra = input.headcount - (includedPeople ?? 0);
    if (extra > 0) {
      const rule = findPricingRule(input.pricingRules, "extra_person");
      const per = rule?.per ?? "person";
      const quantity = extraPersonQuantity(extra, input.bookedHours, per);
      if (quantity > 0) {
        const people = extra === 1 ? "person" : "people";
        let label = `Extra ${extra} ${people} over the ${includedPeople ?? 0} included`;
        if (per === "person_hour") label += `, for ${formatHours(input.bookedHours ?? 0)}`;
        lines.push({
          ruleType: "extra_person",
          quantity,
          label,
          unitNoun: per === "person_hour" ? "per guest per hour" : "per guest",
        });
      }
    }
  }
  return lines;
}

export function pricedQuoteLines(
  input: QuoteBasisInput,
  studioRates: Partial<Record<QuoteRuleKind, number | null>>,
): PricedQuoteLine[] {
  return pricingRuleQuoteLines(input).flatMap((line): PricedQuoteLine[] => {
    const rule = findPricingRule(input.pricingRules, line.ruleType);
    const ruleAmount = positiveOrNull(rule?.amount);
    const unitAmount = ruleAmount ?? positiveOrNull(studioRates[line.ruleType]) ?? 0;
    if (unitAmount <= 0) return [];
    const priced: PricedQuoteLine = {
      ruleType: line.ruleType,
      quantity: line.quantity,
      unitAmount,
      amount: roundMoney(line.quantity * unitAmount),
      label: line.label,
      detail: `${line.quantity} \u00d7 ${formatAmount(unitAmount)}`,
    };
    if (ruleAmount !== null && rule) {
      if (rule.addOnId) priced.addOnId = rule.addOnId;
      priced.ruleText = rule.text ?? "";
    } else {
      priced.studioPriced = true;
    }
    return [priced];
  });
}

const rateKey = (kind: QuoteRuleKind) => `nobra_quote_rate_${kind}`;

export function readQuoteRate(kind: QuoteRuleKind, storage: Storage = localStorage): number | null {
  try {
    const text = storage.getItem(rateKey(kind));
    if (text === null) return null;
    return positiveOrNull(Number(text));
  } catch {
    return null;
  }
}

export function writeQuoteRate(
  kind: QuoteRuleKind,
  rate: number | null | undefined,
  storage: Storage = localStorage,
): void {
  try {
    const value = positiveOrNull(rate);
    if (value === null) storage.removeItem(rateKey(kind));
    else storage.setItem(rateKey(kind), String(value));
  } catch {
    // A full or refused storage only loses the remembered rate.
  }
}

export interface CalendarConflict {
  eventTitle?: string | null;
  eventTime?: string | null;
  isAllDay?: boolean | null;
}

export function conflictSummaryTitle(
  conflicts: CalendarConflict[],
  blocked: boolean,
): string | null {
  if (conflicts.length > 0) {
    const described = conflicts.slice(0, 2).map((entry) => {
      const title = (typeof entry.eventTitle === "string" && entry.eventTitle.trim()) || "Booking";
      if (entry.isAllDay === true) return `${title} all day`;
      return entry.eventTime ? `${title} at ${entry.eventTime}` : title;
    });
    if (conflicts.length > 2) described.push(`${conflicts.length - 2} more`);
    return `\u26a0\ufe0f This time conflicts with ${described.join(" & ")} on this calendar.`;
  }
  return blocked ? "\u26a0\ufe0f This date is unavailable." : null;
}

export interface BusyRange {
  start: string;
  end: string;
  title: string;
}

export interface CalendarMonthEntry {
  calendarId?: string | null;
  eventTitle?: string | null;
  eventTime?: string | null;
  eventEndTime?: string | null;
  eventHours?: number | null;
  isAllDay?: boolean | null;
}

export interface BookingCalendarMonth {
  days?: Record<string, CalendarMonthEntry[] | undefined>;
}

const LAST_MINUTE = 23 * 60 + 59;

export function dayScheduleBlocks(
  month: BookingCalendarMonth | null | undefined,
  calendarId: string | null | undefined,
  day: string | null | undefined,
  defaultCalendarId?: string | null,
): BusyRange[] {
  if (!month || !calendarId || !day) return [];
  const entries = month.days?.[day] ?? [];
  const ranges = entries.flatMap((entry): BusyRange[] => {
    if ((entry.calendarId || defaultCalendarId || null) !== calendarId) return [];
    const title = entry.eventTitle || "Booking";
    if (entry.isAllDay === true)
      return [{ start: "00:00", end: "23:59", title: `${title} (all day)` }];
    const start = parseClockTime(entry.eventTime);
    if (start === null) return [];
    const hours = positiveOrNull(entry.eventHours);
    const end =
      parseClockTime(entry.eventEndTime) ??
      (hours !== null ? Math.min(LAST_MINUTE, start + Math.round(hours * 60)) : start);
    return [{ start: formatClockTime(start), end: formatClockTime(end), title }];
  });
  return ranges.sort((a, b) => a.start.localeCompare(b.start));
}
