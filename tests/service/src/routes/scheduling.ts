// The public booking page's availability and figures, and the end of the first-run set-up.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { settingsOf, withoutKey } from "./settings.ts";
import { fail, bodyOf, userId } from "./store.ts";

const AVAILABILITY_FIELDS = [
  "schedulingEnabled",
  "timezone",
  "durationMinutes",
  "weeklyRules",
  "dateOverrides",
  "selfServeDepositPercent",
  "minNoticeHours",
  "maxAdvanceDays",
  "bufferMinutes",
  "hasCompletedSchedulingOnboarding",
];
const TIME = /^([01]\d|2[0-3]):[0-5]\d$/;

const availability = (ctx: RouteContext) =>
  settingsOf(ctx, "availability", () => ({
    schedulingEnabled: false,
    timezone: null,
    durationMinutes: 60,
    weeklyRules: [],
    dateOverrides: [],
    selfServeDepositPercent: null,
    minNoticeHours: 24,
    maxAdvanceDays: 60,
    bufferMinutes: 0,
    hasCompletedSchedulingOnboarding: false,
    views: 0,
    bookingsFromPage: 0,
  }));

function availabilityAnswer(record: ServiceRecord) {
  const { views: _v, bookingsFromPage: _b, ...rest } = withoutKey(record);
  void _v;
  void _b;
  return rest;
}

function checkRules(value: unknown): void {
  if (!Array.isArray(value)) fail(400, "weeklyRules must be a list");
  for (const rule of value as ServiceRecord[]) {
    const day = rule?.dayOfWeek;
    if (
      typeof day !== "number" ||
      day < 0 ||
      day > 6 ||
      !TIME.test(String(rule.startTime)) ||
      !TIME.test(String(rule.endTime))
    ) {
      fail(400, "Each weekly rule needs dayOfWeek 0–6 and HH:MM times");
    }
    if (String(rule.startTime) >= String(rule.endTime))
      fail(400, "A range must end after it starts");
  }
}

const DATE_KEY = /^\d{4}-(0[1-9]|1[0-2])-(0[1-9]|[12]\d|3[01])$/;

/** Each override names a real date and its kind; a date is blocked at most once. */
function checkOverrides(value: unknown): void {
  if (!Array.isArray(value)) fail(400, "dateOverrides must be a list");
  const blocked = new Set<string>();
  for (const override of value as ServiceRecord[]) {
    const date = String(override?.date ?? "");
    if (!DATE_KEY.test(date)) fail(400, "Each date override needs a YYYY-MM-DD date");
    if (override.type === "blocked") {
      if (blocked.has(date)) fail(400, `${date} is blocked more than once`);
      blocked.add(date);
      const ids = override.calendarIds;
      if (ids !== undefined && !(Array.isArray(ids) && ids.every((id) => typeof id === "string")))
        fail(400, "calendarIds must be a list of calendar ids");
    } else if (override.type === "custom_hours") {
      const ranges = override.ranges;
      if (!Array.isArray(ranges) || ranges.length === 0)
        fail(400, "Custom hours need at least one range");
      for (const range of ranges as ServiceRecord[]) {
        if (!TIME.test(String(range?.startTime)) || !TIME.test(String(range?.endTime)))
          fail(400, "Each range needs HH:MM times");
        if (String(range.startTime) >= String(range.endTime))
          fail(400, "A range must end after it starts");
      }
    } else fail(400, "type must be blocked or custom_hours");
  }
}

/** The multipart form of a request, read from its raw body. */
export async function formOf(ctx: RouteContext): Promise<FormData> {
  const type = ctx.req.headers["content-type"] ?? "";
  if (!type.startsWith("multipart/form-data")) fail(400, "Send a multipart form");
  return new Response(new Uint8Array(ctx.rawBody), {
    headers: { "Content-Type": type },
  }).formData();
}

function getSchedulingAvailability(ctx: RouteContext): RouteAnswer {
  return [200, availabilityAnswer(availability(ctx))];
}

/** Whole numbers from a lower bound up: the booking rules and the slot length. */
const WHOLE_NUMBER_MINIMUMS: Record<string, number> = {
  durationMinutes: 5,
  minNoticeHours: 0,
  maxAdvanceDays: 1,
  bufferMinutes: 0,
};

function checkNumbers(body: ServiceRecord): void {
  for (const [key, minimum] of Object.entries(WHOLE_NUMBER_MINIMUMS)) {
    if (!(key in body)) continue;
    const value = body[key];
    if (!Number.isInteger(value) || (value as number) < minimum)
      fail(400, `${key} must be a whole number of at least ${minimum}`);
  }
  if ("selfServeDepositPercent" in body) {
    const deposit: unknown = body.selfServeDepositPercent;
    const whole = typeof deposit === "number" && Number.isInteger(deposit);
    if (deposit !== null && !(whole && deposit >= 1 && deposit <= 99))
      fail(400, "selfServeDepositPercent must be empty or a whole percent from 1 to 99");
  }
}

function isTimeZone(name: string): boolean {
  try {
    new Intl.DateTimeFormat("en", { timeZone: name });
    return true;
  } catch {
    return false;
  }
}

function checkTimezone(value: unknown): void {
  if (value === null || value === "") return;
  if (typeof value !== "string" || !isTimeZone(value)) fail(400, "Unknown time zone");
}

function putSchedulingAvailability(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  if ("weeklyRules" in body) checkRules(body.weeklyRules);
  if ("dateOverrides" in body) checkOverrides(body.dateOverrides);
  checkNumbers(body);
  if ("timezone" in body) checkTimezone(body.timezone);
  const record = availability(ctx);
  for (const key of AVAILABILITY_FIELDS) if (key in body) record[key] = body[key];
  return [200, availabilityAnswer(record)];
}

function getSchedulingStats(ctx: RouteContext): RouteAnswer {
  const record = availability(ctx);
  const views = Number(record.views ?? 0);
  const bookings = Number(record.bookingsFromPage ?? 0);
  return [
    200,
    {
      views,
      bookings,
      conversionRate: views > 0 ? Math.round((bookings / views) * 1000) / 10 : 0,
    },
  ];
}

async function postOnboardingComplete(ctx: RouteContext): Promise<RouteAnswer> {
  const form = await formOf(ctx);
  // Each form is kept as it came, so a test can read exactly what the page sent.
  ctx.state.collection("onboardingForms").push({
    owner_id: userId(ctx),
    studioName: form.get("studioName"),
    studioLocation: form.get("studioLocation"),
  });
  const name = String(form.get("studioName") ?? "").trim();
  if (!name) fail(400, "Enter your studio's name");
  Object.assign(ctx.user, {
    studioName: name,
    location: String(form.get("studioLocation") ?? "").trim(),
    onboardingCompleted: true,
  });
  return [200, ctx.user];
}

export const schedulingRoutes: RouteFamily = (router) => {
  router.get("/scheduling/availability", getSchedulingAvailability);
  router.put("/scheduling/availability", putSchedulingAvailability);
  router.get("/scheduling/stats", getSchedulingStats);
  router.post("/onboarding/complete", postOnboardingComplete);
};
