// The studio's calendars and the team members who may use each.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { type FieldRule, OwnedCollection, applyFields } from "./collection.ts";
import { withoutKey } from "./settings.ts";
import { bodyOf, fail, findOwned, owned, remove, requireText, text, userId } from "./store.ts";

const TYPES = new Set(["studio", "resource", "team"]);

/** The colours offered for a new calendar; one that is not given gets the first unused. */
export const CALENDAR_PRESETS = [
  { solid: "#0C5F47", soft: "rgba(12, 95, 71, 0.16)", ink: "#0A4F3B" },
  { solid: "#6366F1", soft: "rgba(99, 102, 241, 0.18)", ink: "#4338CA" },
  { solid: "#E94560", soft: "rgba(233, 69, 96, 0.14)", ink: "#BE123C" },
  { solid: "#F59E0B", soft: "rgba(245, 158, 11, 0.18)", ink: "#B45309" },
  { solid: "#10B981", soft: "rgba(16, 185, 129, 0.16)", ink: "#047857" },
  { solid: "#8B5CF6", soft: "rgba(139, 92, 246, 0.16)", ink: "#6D28D9" },
  { solid: "#0EA5E9", soft: "rgba(14, 165, 233, 0.16)", ink: "#0369A1" },
  { solid: "#F97316", soft: "rgba(249, 115, 22, 0.16)", ink: "#C2410C" },
];
const VISIBILITIES = new Set(["restricted", "studio_wide"]);

/** The bookings on a calendar that still hold their time. */
const bookingCountOf = (ctx: RouteContext, calendar: ServiceRecord) =>
  ctx.state
    .collection("bookings")
    .filter((b) => b.calendarId === calendar.id && b.status !== "cancelled").length;

function calendarAnswer(ctx: RouteContext, calendar: ServiceRecord) {
  return {
    ...withoutKey(calendar),
    booking_count: bookingCountOf(ctx, calendar),
    can_create_events: true,
  };
}

function color(value: unknown): ServiceRecord | null {
  if (value === undefined || value === null) return null;
  const c = value as ServiceRecord;
  if (typeof c !== "object" || !text(c.solid) || !text(c.soft) || !text(c.ink)) {
    fail(400, "color must have solid, soft and ink");
  }
  return { solid: c.solid, soft: c.soft, ink: c.ink };
}

/** The first preset no live calendar of the studio wears; when all are worn, they go round. */
function unusedPreset(existing: ServiceRecord[]): ServiceRecord {
  const worn = new Set(
    existing
      .filter((c) => c.archived !== true)
      .map((c) => String((c.color as ServiceRecord | null)?.solid ?? "").toUpperCase()),
  );
  const free = CALENDAR_PRESETS.find((preset) => !worn.has(preset.solid.toUpperCase()));
  return { ...(free ?? CALENDAR_PRESETS[existing.length % CALENDAR_PRESETS.length]) };
}

/** Only an active team member with calendar access may be given a calendar. */
export function mayWorkCalendars(member: ServiceRecord): boolean {
  const rights = (member.default_permissions ?? {}) as Record<string, unknown>;
  return (
    member.status === "active" && (rights.canManageCalendar ?? rights.can_manage_calendar) === true
  );
}

function calendarType(value: unknown): string {
  const type = text(value) ?? "studio";
  if (!TYPES.has(type)) fail(400, "type must be studio, resource or team");
  return type;
}

const calendarMembers = (ctx: RouteContext, calendarId: unknown) =>
  ctx.state.collection("calendarMembers").filter((m) => m.calendar_id === calendarId);

function getCalendars(ctx: RouteContext): RouteAnswer {
  return [200, { calendars: calendars.list(ctx).map((c) => calendarAnswer(ctx, c)) }];
}

const calendars = new OwnedCollection("calendars", "Calendar", "calendarId", "cal");

const CALENDAR_FIELDS: Record<string, FieldRule> = {
  name: (_, body) => requireText(body, "name", "A calendar needs a name"),
  description: text,
  color,
  archived: (value) => value === true,
  visibility: (value) =>
    VISIBILITIES.has(String(value))
      ? value
      : fail(400, "visibility must be restricted or studio_wide"),
};

function postCalendars(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const existing = calendars.list(ctx);
  const calendar = calendars.add(ctx, {
    name: requireText(body, "name", "A calendar needs a name"),
    description: text(body.description),
    type: calendarType(body.type),
    // New calendars are seen by the whole team until restricted.
    visibility: "studio_wide",
    color: color(body.color) ?? unusedPreset(existing),
    is_default: existing.length === 0,
    archived: false,
  });
  return [201, { calendar: calendarAnswer(ctx, calendar) }];
}

function patchCalendar(ctx: RouteContext): RouteAnswer {
  const calendar = applyFields(calendars.find(ctx), bodyOf(ctx), CALENDAR_FIELDS);
  return [200, { calendar: calendarAnswer(ctx, calendar) }];
}

function deleteCalendar(ctx: RouteContext): RouteAnswer {
  const calendar = calendars.find(ctx);
  if (calendar.is_default === true) fail(409, "The default calendar cannot be deleted");
  // A calendar with bookings is archived, and its bookings stay on it; an empty one goes.
  const bookings = bookingCountOf(ctx, calendar);
  if (bookings > 0) {
    calendar.archived = true;
    return [200, { archived: true, bookings }];
  }
  for (const member of calendarMembers(ctx, calendar.id))
    remove(ctx.state, "calendarMembers", member);
  remove(ctx.state, "calendars", calendar);
  return [200, { archived: false, bookings: 0 }];
}

function getCalendarMembers(ctx: RouteContext): RouteAnswer {
  const calendar = calendars.find(ctx);
  const members = calendarMembers(ctx, calendar.id);
  return [
    200,
    {
      members: members.map((m) => ({ team_member_id: m.team_member_id, role: m.role })),
      assignable_team_member_ids: owned(ctx, "teamMembers")
        .filter((t) => t.status === "active")
        .map((t) => t.id),
    },
  ];
}

function postCalendarMembers(ctx: RouteContext): RouteAnswer {
  const calendar = calendars.find(ctx);
  const body = bodyOf(ctx);
  const member = findOwned(ctx, "teamMembers", String(body.teamMemberId ?? ""), "Team member");
  const role = text(body.role) ?? "editor";
  if (role !== "editor" && role !== "viewer") fail(400, "role must be editor or viewer");
  if (!mayWorkCalendars(member))
    fail(403, "This team member does not have access to the studio calendar");
  let entry = calendarMembers(ctx, calendar.id).find((m) => m.team_member_id === member.id);
  if (entry) entry.role = role;
  else {
    entry = {
      calendar_id: calendar.id,
      owner_id: userId(ctx),
      team_member_id: member.id,
      role,
    };
    ctx.state.collection("calendarMembers").push(entry);
  }
  return [201, { member: { team_member_id: entry.team_member_id, role: entry.role } }];
}

function deleteCalendarMember(ctx: RouteContext): RouteAnswer {
  const calendar = calendars.find(ctx);
  const entry = calendarMembers(ctx, calendar.id).find(
    (m) => m.team_member_id === ctx.params.teamMemberId,
  );
  if (!entry) fail(404, "Not a member of this calendar");
  remove(ctx.state, "calendarMembers", entry);
  return [204, undefined];
}

export const calendarRoutes: RouteFamily = (router) => {
  router.get("/calendars", getCalendars);
  router.post("/calendars", postCalendars);
  router.patch("/calendars/:calendarId", patchCalendar);
  router.delete("/calendars/:calendarId", deleteCalendar);
  router.get("/calendars/:calendarId/members", getCalendarMembers);
  router.post("/calendars/:calendarId/members", postCalendarMembers);
  router.delete("/calendars/:calendarId/members/:teamMemberId", deleteCalendarMember);
};
