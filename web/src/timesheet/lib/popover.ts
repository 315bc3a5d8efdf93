// Where the booking summary opens, and how it writes the entry's date.
import { parseLocalDateKey } from "../../ui";

export const POPOVER_WIDTH = 344;
/** The summary's height is not known before it draws; this is the height it is kept clear for. */
export const POPOVER_ASSUMED_HEIGHT = 480;
const MARGIN = 12;

export interface AnchorBox {
  top: number;
  right: number;
}

export type PopoverPosition = { left: number; top: number } | { right: number; top: number };

/** Beside the anchor, kept inside the window; a summary restored without one sits top right. */
export function popoverPosition(
  anchor: AnchorBox | null,
  window: { width: number; height: number },
): PopoverPosition {
  if (!anchor) return { right: 24, top: 80 };
  const left = Math.max(
    MARGIN,
    Math.min(anchor.right + MARGIN, window.width - POPOVER_WIDTH - MARGIN),
  );
  const top = Math.max(
    MARGIN,
    Math.min(Math.max(anchor.top, MARGIN), window.height - POPOVER_ASSUMED_HEIGHT - MARGIN),
  );
  return { left, top };
}

/** "st", "nd", "rd" for days ending in 1, 2, 3, except 11 to 13; "th" otherwise. */
export function ordinalSuffix(day: number): string {
  const lastTwo = day % 100;
  if (lastTwo >= 11 && lastTwo <= 13) return "th";
  switch (day % 10) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

/** "Saturday 20th March" for a date key; the key itself when it is not a date. */
export function summaryDate(dayKey: string): string {
  const date = parseLocalDateKey(dayKey);
  if (!date) return dayKey;
  const weekday = date.toLocaleDateString(undefined, { weekday: "long" });
  const month = date.toLocaleDateString(undefined, { month: "long" });
  const day = date.getDate();
  return `${weekday} ${day}${ordinalSuffix(day)} ${month}`;
}

/** "INV-0042"; null without a number. */
export function invoiceLabel(invoiceNumber: number | null | undefined): string | null {
  if (invoiceNumber === null || invoiceNumber === undefined || !Number.isFinite(invoiceNumber))
    return null;
  return `INV-${String(invoiceNumber).padStart(4, "0")}`;
}

/** What is left to pay; never below 0. */
export function balanceDue(total: number | undefined, paid: number | undefined): number {
  return Math.max(0, (total ?? 0) - (paid ?? 0));
}

/** "in_progress" → "In progress". */
export function statusText(status: string | undefined): string {
  const spaced = (status ?? "").replace(/_/g, " ").trim();
  return spaced === "" ? "" : spaced[0].toUpperCase() + spaced.slice(1);
}
