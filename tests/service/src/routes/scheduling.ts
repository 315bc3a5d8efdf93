// The public booking page's availability and figures, the rate-card import, and the end of
// the first-run set-up (the two multipart requests).
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { createAddOnFor, createServiceFor } from "./catalog.ts";
import { settingsOf, withoutKey } from "./settings.ts";
import { fail, bodyOf, publicRecord, userId } from "./store.ts";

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
async function formOf(ctx: RouteContext): Promise<FormData> {
  const type = ctx.req.headers["content-type"] ?? "";
  if (!type.startsWith("multipart/form-data")) fail(400, "Send a multipart form");
  return new Response(new Uint8Array(ctx.rawBody), {
    headers: { "Content-Type": type },
  }).formData();
}

/** Makes plausible catalogue items from the uploaded files' names. */
function extraction(files: File[]): ServiceRecord {
  const base = files.map(
    (f) =>
      f.name
        .replace(/\.[^.]+$/, "")
        .replace(/[-_]+/g, " ")
        .trim() || "Package",
  );
  return {
    services: base.map((name, i) => ({
      name: `${name} session`,
      basePrice: 300 + i * 100,
      description: null,
      durationMinutes: 60,
    })),
    addOns: [{ name: "Extra hour", price: 120 }],
    operationPolicy: "A 30% deposit secures the date.",
    currency: "EUR",
    resources: [],
    pricingRules: [],
  };
}

function getSchedulingAvailability(ctx: RouteContext): RouteAnswer {
  return [200, availabilityAnswer(availability(ctx))];
}

function putSchedulingAvailability(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  if ("weeklyRules" in body) checkRules(body.weeklyRules);
  if ("dateOverrides" in body) checkOverrides(body.dateOverrides);
  if (
    "durationMinutes" in body &&
    !(typeof body.durationMinutes === "number" && body.durationMinutes > 0)
  ) {
    fail(400, "durationMinutes must be above 0");
  }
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

async function postExtractRateCard(ctx: RouteContext): Promise<RouteAnswer> {
  const files = (await formOf(ctx)).getAll("file").filter((f): f is File => typeof f !== "string");
  if (files.length === 0) fail(400, "No file received");
  return [200, extraction(files)];
}

function postExtractSave(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const list = (key: string) => (Array.isArray(body[key]) ? (body[key] as ServiceRecord[]) : []);
  const owner = userId(ctx);
  const services = list("services").map((s) => publicRecord(createServiceFor(ctx, owner, s)));
  const addOns = list("addOns").map((a) => publicRecord(createAddOnFor(ctx, owner, a)));
  const rentals = list("resources").map((r) =>
    publicRecord(
      createServiceFor(ctx, owner, {
        ...r,
        kind: "rental",
        basePrice: r.basePrice ?? r.price ?? 0,
      }),
    ),
  );
  return [200, { services, addOns, rentals, pricingRules: list("pricingRules") }];
}

async function postOnboardingComplete(ctx: RouteContext): Promise<RouteAnswer> {
  const form = await formOf(ctx);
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
  router.post("/extract/rate-card", postExtractRateCard);
  router.post("/extract/save", postExtractSave);
  router.post("/onboarding/complete", postOnboardingComplete);
};
