// The timesheet's view of a studio's calendars: colours, roles, and which calendars are shown.
import type { Calendar, CalendarColor } from "../../lib";

/** The colours offered for a new calendar, in the order they are offered. */
export const CALENDAR_COLOURS: readonly CalendarColor[] = [
  { solid: "#0C5F47", soft: "rgba(12, 95, 71, 0.16)", ink: "#0A4F3B" },
  { solid: "#6366F1", soft: "rgba(99, 102, 241, 0.18)", ink: "#4338CA" },
  { solid: "#E94560", soft: "rgba(233, 69, 96, 0.14)", ink: "#BE123C" },
  { solid: "#F59E0B", soft: "rgba(245, 158, 11, 0.18)", ink: "#B45309" },
  { solid: "#10B981", soft: "rgba(16, 185, 129, 0.16)", ink: "#047857" },
  { solid: "#8B5CF6", soft: "rgba(139, 92, 246, 0.16)", ink: "#6D28D9" },
  { solid: "#0EA5E9", soft: "rgba(14, 165, 233, 0.16)", ink: "#0369A1" },
  { solid: "#F97316", soft: "rgba(249, 115, 22, 0.16)", ink: "#C2410C" },
];

/** What a calendar without colours of its own is drawn in. */
export const NEUTRAL_COLOUR: CalendarColor = {
  solid: "var(--color-nobra-gray-400)",
  soft: "var(--color-nobra-surface-2)",
  ink: "var(--color-nobra-gray-700)",
};

export type CalendarRole = "owner" | "editor" | "viewer";

export interface TimesheetCalendar {
  id: string;
  name: string;
  description?: string;
  type?: string;
  visibility?: string;
  color: CalendarColor;
  eventCount: number;
  isDefault: boolean;
  myRole: CalendarRole;
  canCreateEvents?: boolean;
}

const isColourText = (value: unknown): value is string =>
  typeof value === "string" && value.trim() !== "";

/** The calendar's colours; any part missing falls back to the neutral one. */
export function calendarColour(color: Partial<CalendarColor> | null | undefined): CalendarColor {
  if (!color || typeof color !== "object") return NEUTRAL_COLOUR;
  return {
    solid: isColourText(color.solid) ? color.solid : NEUTRAL_COLOUR.solid,
    soft: isColourText(color.soft) ? color.soft : NEUTRAL_COLOUR.soft,
    ink: isColourText(color.ink) ? color.ink : NEUTRAL_COLOUR.ink,
  };
}

export function toTimesheetCalendar(calendar: Calendar, own: boolean): TimesheetCalendar {
  const canCreate = calendar.can_create_events;
  return {
    id: calendar.id,
    name: calendar.name,
    ...(calendar.description ? { description: calendar.description } : {}),
    type: calendar.type,
    visibility: calendar.visibility,
    color: calendarColour(calendar.color),
    eventCount: Number(calendar.booking_count ?? 0) || 0,
    isDefault: calendar.is_default === true,
    myRole: own ? "owner" : canCreate === true ? "editor" : "viewer",
    ...(typeof canCreate === "boolean" ? { canCreateEvents: canCreate } : {}),
  };
}

/** Archived calendars are not offered; their entries still show (see `entryCalendarShown`). */
export function shownCalendars(calendars: Calendar[], own: boolean): TimesheetCalendar[] {
  return calendars.filter((c) => !c.archived).map((c) => toTimesheetCalendar(c, own));
}

/**
 * The enabled ids after the studio's calendar list changed: new calendars are switched on, gone
 * ones dropped, and when nothing is left every calendar is on.
 */
export function reconcileEnabled(
  enabled: ReadonlySet<string>,
  previousIds: readonly string[],
  nextIds: readonly string[],
): Set<string> {
  const before = new Set(previousIds);
  const next = new Set(nextIds.filter((id) => enabled.has(id) || !before.has(id)));
  return next.size === 0 ? new Set(nextIds) : next;
}

/** Switches a calendar off or on; the last one shown stays on. */
export function toggleEnabled(enabled: ReadonlySet<string>, id: string): Set<string> {
  const next = new Set(enabled);
  if (next.has(id)) {
    if (next.size === 1) return next;
    next.delete(id);
  } else next.add(id);
  return next;
}
