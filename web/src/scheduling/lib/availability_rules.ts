// The availability record's shared values: the default week, the offered zones and the rule
// every weekly range must pass before anything is saved.
import type { DateOverride, WeeklyRule } from "../../lib";

export const DEFAULT_RANGE = { startTime: "09:00", endTime: "17:00" } as const;

export const DEFAULT_WEEKLY_RULES: readonly WeeklyRule[] = [0, 1, 2, 3, 4, 5, 6].map(
  (dayOfWeek) => ({ dayOfWeek, ...DEFAULT_RANGE }),
);

export const TIMEZONE_OPTIONS: readonly string[] = [
  "Africa/Lagos",
  "Africa/Accra",
  "Africa/Nairobi",
  "Africa/Johannesburg",
  "Africa/Cairo",
  "Europe/London",
  "Europe/Paris",
  "America/New_York",
  "America/Los_Angeles",
  "America/Chicago",
  "Asia/Dubai",
];

/** Zero-padded times compare as text: equal times, and ranges past midnight, are invalid. */
export function isValidTimeRange(startTime: string, endTime: string): boolean {
  return endTime > startTime;
}

export function hasInvalidRange(rules: readonly WeeklyRule[] | undefined): boolean {
  return (rules ?? []).some((rule) => !isValidTimeRange(rule.startTime, rule.endTime));
}

/** Custom hours follow the same rule as the weekly ranges. */
export function hasInvalidCustomHours(overrides: readonly DateOverride[] | undefined): boolean {
  return (overrides ?? []).some(
    (override) =>
      override.type === "custom_hours" &&
      (override.ranges ?? []).some((range) => !isValidTimeRange(range.startTime, range.endTime)),
  );
}

/** The offered zones, with a stored zone outside them kept as an extra choice. */
export function timezoneChoices(stored: string | null | undefined): string[] {
  return stored && !TIMEZONE_OPTIONS.includes(stored)
    ? [...TIMEZONE_OPTIONS, stored]
    : [...TIMEZONE_OPTIONS];
}
