// Edits of the date overrides: shown in date order, edited by their position in the list.
// Calendar lists on blocked dates travel along untouched.
import type { DateOverride } from "../../lib";
import { DEFAULT_RANGE } from "./availability_rules";

export interface OverrideRow {
  override: DateOverride;
  index: number;
}

export function overrideRows(overrides: readonly DateOverride[]): OverrideRow[] {
  return overrides
    .map((override, index) => ({ override, index }))
    .sort((a, b) =>
      a.override.date < b.override.date ? -1 : a.override.date > b.override.date ? 1 : 0,
    );
}

export function customRange(override: DateOverride) {
  return override.ranges?.[0] ?? DEFAULT_RANGE;
}

export function setOverrideType(
  overrides: readonly DateOverride[],
  index: number,
  type: DateOverride["type"],
): DateOverride[] {
  return overrides.map((override, at) => {
    if (at !== index) return override;
    if (type === "blocked") {
      const { ranges: _dropped, ...rest } = override;
      void _dropped;
      return { ...rest, type };
    }
    const ranges = override.ranges?.length ? override.ranges : [{ ...DEFAULT_RANGE }];
    return { ...override, type, ranges };
  });
}

export function setOverrideTime(
  overrides: readonly DateOverride[],
  index: number,
  change: { startTime?: string; endTime?: string },
): DateOverride[] {
  return overrides.map((override, at) =>
    at === index ? { ...override, ranges: [{ ...customRange(override), ...change }] } : override,
  );
}

/** A date that already has an override is not added again: null says nothing changed. */
export function addBlockedDate(
  overrides: readonly DateOverride[],
  date: string,
): DateOverride[] | null {
  if (!date || overrides.some((override) => override.date === date)) return null;
  return [...overrides, { date, type: "blocked" }];
}

export const removeOverride = (overrides: readonly DateOverride[], index: number) =>
  overrides.filter((_, at) => at !== index);
