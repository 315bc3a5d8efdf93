// The rate-card import: reading a sheet (made-up items that follow the files' names) and saving
// what the studio kept, appending only what is not on its rate card yet.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { createAddOnFor, createServiceFor } from "./catalog.ts";
import { formOf } from "./scheduling.ts";
import { bodyOf, fail, owned, publicRecord, text, userId } from "./store.ts";

export const MAX_RATE_CARD_FILES = 20;
export const MAX_RATE_CARD_FILE_BYTES = 20 * 1024 * 1024;
const ACCEPTED_TYPES = ["image/jpeg", "image/png", "image/webp", "image/gif", "application/pdf"];
const ACCEPTED_NAME = /\.(jpe?g|png|webp|gif|pdf)$/i;
/** A file whose name says so reads as a studio rental sheet. */
const SPACE_NAME = /studio|space|rental|cyc/i;

const stemOf = (file: File) =>
  file.name
    .replace(/\.[^.]+$/, "")
    .replace(/[-_]+/g, " ")
    .trim();

const titled = (words: string) => words.replace(/\b\p{L}/gu, (letter) => letter.toUpperCase());

function checkFiles(files: File[]): void {
  if (files.length === 0) fail(400, "No file received");
  if (files.length > MAX_RATE_CARD_FILES) {
    fail(400, `Send at most ${MAX_RATE_CARD_FILES} files`);
  }
  for (const file of files) {
    if (!ACCEPTED_TYPES.includes(file.type) && !ACCEPTED_NAME.test(file.name)) {
      fail(415, `"${file.name}" is not a JPG, PNG, WebP, GIF or PDF`);
    }
    if (file.size > MAX_RATE_CARD_FILE_BYTES) fail(413, `"${file.name}" is larger than 20 MB`);
  }
}

function spaceFrom(name: string): ServiceRecord {
  return {
    name,
    kind: /cyc/i.test(name) ? "cyclorama" : "set",
    description: `${name}, lit and ready`,
    includes: [],
    tiers: [
      { label: "2 hours", basePrice: 120, durationMinutes: 120, includedHeadcount: 4 },
      {
        label: "Full day",
        basePrice: 450,
        isAllDay: true,
        includedHeadcount: 4,
        maxHeadcount: 10,
      },
    ],
  };
}

/** Packages from photo sheets, spaces from studio sheets; an extra and a deposit always. */
function extraction(files: File[]): ServiceRecord {
  const stems = files.map((file) => stemOf(file) || "Package");
  const spaceStems = stems.filter((stem) => SPACE_NAME.test(stem));
  const packageStems = stems.filter((stem) => !SPACE_NAME.test(stem));
  const resources = spaceStems.map((stem) => spaceFrom(titled(stem)));
  const documentType =
    resources.length === 0 ? "photography" : packageStems.length === 0 ? "studio_rental" : "mixed";
  return {
    services: packageStems.map((name, i) => ({
      name: `${name} session`,
      basePrice: 300 + i * 100,
      description: null,
      durationMinutes: 60,
    })),
    addOns: [{ name: "Extra hour", price: 120 }],
    resources,
    pricingRules: [
      ...resources.map((resource) => ({
        type: "extra_person",
        text: "Extra guests $25 per person per hour",
        amount: 25,
        per: "person_hour",
        appliesTo: [resource.name],
      })),
      {
        type: "deposit",
        text: "A 30% non-refundable deposit secures the date",
        percent: 30,
        refundable: false,
        creditedToFinal: true,
      },
    ],
    documentType,
    operationPolicy: "A 30% deposit secures the date.",
    currency: "EUR",
  };
}

async function postExtractRateCard(ctx: RouteContext): Promise<RouteAnswer> {
  const files = (await formOf(ctx)).getAll("file").filter((f): f is File => typeof f !== "string");
  checkFiles(files);
  return [200, extraction(files)];
}

/** Absent, empty and false all read as "not set", so a resent item matches its stored copy. */
const normalised = (value: unknown) =>
  value === undefined || value === "" || value === false
    ? null
    : typeof value === "string"
      ? value.trim()
      : value;

function sameFields(a: ServiceRecord, b: ServiceRecord, keys: readonly string[]): boolean {
  return keys.every((key) => normalised(a[key]) === normalised(b[key]));
}

const PACKAGE_KEYS = ["name", "basePrice", "durationMinutes", "isAllDay", "description"] as const;
const TIER_KEYS = [
  "resourceName",
  "tierLabel",
  "basePrice",
  "durationMinutes",
  "isAllDay",
  "includedHeadcount",
  "maxHeadcount",
] as const;
const ADD_ON_KEYS = ["name", "price"] as const;

/** One rental per tier of a space (or the space itself when it has none). */
function tiersOf(resource: ServiceRecord): ServiceRecord[] {
  const name = text(resource.name) ?? fail(400, "A space needs a name");
  const shared = {
    kind: "rental",
    resourceName: name,
    resourceKind: text(resource.kind),
    description: text(resource.description),
  };
  const tiers = Array.isArray(resource.tiers) ? (resource.tiers as ServiceRecord[]) : [];
  if (tiers.length === 0) {
    return [{ ...shared, name, basePrice: resource.basePrice ?? resource.price ?? 0 }];
  }
  return tiers.map((tier) => {
    const label = text(tier.label);
    return {
      ...shared,
      name: label ? `${name} · ${label}` : name,
      tierLabel: label,
      basePrice: tier.basePrice ?? 0,
      durationMinutes: tier.durationMinutes ?? null,
      isAllDay: tier.isAllDay === true,
      includedHeadcount: tier.includedHeadcount ?? null,
      maxHeadcount: tier.maxHeadcount ?? null,
    };
  });
}

function postExtractSave(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const list = (key: string) => (Array.isArray(body[key]) ? (body[key] as ServiceRecord[]) : []);
  const owner = userId(ctx);
  const activeServices = () => owned(ctx, "services").filter((s) => s.isActive !== false);
  const isNew = (existing: ServiceRecord[], item: ServiceRecord, keys: readonly string[]) =>
    !existing.some((record) => sameFields(record, item, keys));

  const services = list("services")
    .filter((s) =>
      isNew(
        activeServices().filter((r) => r.kind !== "rental"),
        s,
        PACKAGE_KEYS,
      ),
    )
    .map((s) => publicRecord(createServiceFor(ctx, owner, s)));
  const addOns = list("addOns")
    .filter((a) => isNew(owned(ctx, "addOns"), a, ADD_ON_KEYS))
    .map((a) => publicRecord(createAddOnFor(ctx, owner, a)));
  const rentals = list("resources")
    .flatMap(tiersOf)
    .filter((t) =>
      isNew(
        activeServices().filter((r) => r.kind === "rental"),
        t,
        TIER_KEYS,
      ),
    )
    .map((t) => publicRecord(createServiceFor(ctx, owner, t)));

  const kept = Array.isArray(ctx.user.pricingRules) ? (ctx.user.pricingRules as unknown[]) : [];
  const seen = new Set(kept.map((rule) => JSON.stringify(rule)));
  const pricingRules = list("pricingRules").filter((rule) => {
    if (typeof rule !== "object" || rule === null || typeof rule.text !== "string") return false;
    const key = JSON.stringify(rule);
    if (seen.has(key)) return false;
    seen.add(key);
    return true;
  });
  ctx.user.pricingRules = [...kept, ...pricingRules];
  return [200, { services, addOns, rentals, pricingRules }];
}

export const rateCardImportRoutes: RouteFamily = (router) => {
  router.post("/extract/rate-card", postExtractRateCard);
  router.post("/extract/save", postExtractSave);
};
