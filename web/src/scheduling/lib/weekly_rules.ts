// Edits of the weekly hours. Rules keep the order they were added in; a day's ranges are
// addressed by their position in the whole list.
import type { WeeklyRule } from "../../lib";
import { DEFAULT_RANGE } from "./availability_rules";

export const DAY_NAMES = ["Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"] as const;

export interface DayRange {
  rule: WeeklyRule;
  /** Position in the whole list. */
  index: number;
}

export function dayRanges(rules: readonly WeeklyRule[], day: number): DayRange[] {
  return rules.flatMap((rule, index) => (rule.dayOfWeek === day ? [{ rule, index }] : []));
}

/** On: one 09:00 to 17:00 range, whatever the day had before. Off: no ranges. */
export function setDayAvailable(rules: readonly WeeklyRule[], day: number, on: boolean) {
  const others = rules.filter((rule) => rule.dayOfWeek !== day);
  return on ? [...others, { dayOfWeek: day, ...DEFAULT_RANGE }] : others;
}

export const addRange = (rules: readonly WeeklyRule[], day: number): WeeklyRule[] => [
  ...rules,
  { dayOfWeek: day, ...DEFAULT_RANGE },
];

export function updateRange(
  rules: readonly WeeklyRule[],
  index: number,
  change: Partial<Pick<WeeklyRule, "startTime" | "endTime">>,
): WeeklyRule[] {
  return rules.map((rule, at) => (at === index ? { ...rule, ...change } : rule));
}

export const removeRange = (rules: readonly WeeklyRule[], index: number): WeeklyRule[] =>
  rules.filter((_, at) => at !== index);
