// Blocked dates: the studio's "blocked" date overrides, listed, paged and rewritten.
import type { DateOverride } from "../../lib";

export const BLOCKED_DATES_PAGE_SIZE = 20;

export type BlockedOverride = DateOverride & { type: "blocked" };

const isBlock = (override: DateOverride): override is BlockedOverride =>
  override.type === "blocked";

/** Every block by its date. */
export function blockedByDate(overrides: readonly DateOverride[]): Map<string, BlockedOverride> {
  return new Map(overrides.filter(isBlock).map((block) => [block.date, block]));
}

/** A block without calendars applies to every calendar. */
export const blocksAllCalendars = (block: DateOverride) =>
  !Array.isArray(block.calendarIds) || block.calendarIds.length === 0;

/** Blocks from today on, in date order (dates compared as YYYY-MM-DD texts). */
export function upcomingBlocks(
  overrides: readonly DateOverride[],
  today: string,
): BlockedOverride[] {
  return overrides
    .filter(isBlock)
    .filter((block) => block.date >= today)
    .sort((a, b) => (a.date < b.date ? -1 : a.date > b.date ? 1 : 0));
}

/** The calendars (in list order) that some block names: the choices of the list's filter. */
export function namedCalendarIds(
  blocks: readonly BlockedOverride[],
  calendarOrder: readonly string[],
): string[] {
  const named = new Set(blocks.flatMap((block) => block.calendarIds ?? []));
  return calendarOrder.filter((id) => named.has(id));
}

/** With a calendar chosen: the blocks on every calendar and those naming it. */
export function filterBlocks(
  blocks: readonly BlockedOverride[],
  calendarId: string | null,
): BlockedOverride[] {
  if (calendarId === null) return [...blocks];
  return blocks.filter(
    (block) => blocksAllCalendars(block) || (block.calendarIds ?? []).includes(calendarId),
  );
}

export interface BlockPage {
  rows: BlockedOverride[];
  /** 1-based; moved back to the last page when the list shrank. */
  page: number;
  pageCount: number;
  /** "21–40 of 45"; null when everything fits on one page. */
  range: string | null;
}

export function blockPage(blocks: readonly BlockedOverride[], requested: number): BlockPage {
  const pageCount = Math.max(1, Math.ceil(blocks.length / BLOCKED_DATES_PAGE_SIZE));
  const page = Math.min(Math.max(1, requested), pageCount);
  const start = (page - 1) * BLOCKED_DATES_PAGE_SIZE;
  const rows = blocks.slice(start, start + BLOCKED_DATES_PAGE_SIZE);
  const range =
    blocks.length > BLOCKED_DATES_PAGE_SIZE
      ? `${start + 1}–${start + rows.length} of ${blocks.length}`
      : null;
  return { rows, page, pageCount, range };
}

/**
 * The overrides with the date blocked on the given calendars (null: all of them). Any earlier
 * block of that date is replaced; custom hours and other dates stay as they are.
 */
export function withBlock(
  overrides: readonly DateOverride[],
  date: string,
  calendarIds: readonly string[] | null,
): DateOverride[] {
  const block: DateOverride = { date, type: "blocked" };
  if (calendarIds !== null) block.calendarIds = [...calendarIds];
  return [...withoutBlock(overrides, date), block];
}

export function withoutBlock(overrides: readonly DateOverride[], date: string): DateOverride[] {
  return overrides.filter((override) => !(isBlock(override) && override.date === date));
}
