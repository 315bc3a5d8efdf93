// The rate card: packages and rental tiers (services) and extras (add-ons).
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { type FieldRule, OwnedCollection, applyFields, asSent } from "./collection.ts";
import {
  assignFrom,
  bodyOf,
  newId,
  nonNegative,
  owned,
  page,
  publicRecord,
  requireText,
  userId,
} from "./store.ts";

/** Creates a package or rental tier of the given studio from a body of service fields. */
export function createServiceFor(ctx: RouteContext, ownerId: string, body = bodyOf(ctx)) {
  const service: ServiceRecord = {
    _id: newId("svc"),
    owner_id: ownerId,
    name: requireText(body, "name", "A package needs a name"),
    basePrice: nonNegative(body.basePrice, "The price"),
    description: typeof body.description === "string" ? body.description : null,
    durationMinutes: typeof body.durationMinutes === "number" ? body.durationMinutes : null,
    isAllDay: body.isAllDay === true,
    sortOrder: typeof body.sortOrder === "number" ? body.sortOrder : owned(ctx, "services").length,
    isActive: true,
  };
  assignFrom(service, body, [
    "kind",
    "resourceName",
    "resourceKind",
    "tierLabel",
    "includedHeadcount",
    "maxHeadcount",
  ]);
  ctx.state.collection("services").push(service);
  return service;
}

export function createAddOnFor(ctx: RouteContext, ownerId: string, body = bodyOf(ctx)) {
  const addOn: ServiceRecord = {
    _id: newId("addon"),
    owner_id: ownerId,
    name: requireText(body, "name", "An extra needs a name"),
    price: nonNegative(body.price, "The price"),
  };
  ctx.state.collection("addOns").push(addOn);
  return addOn;
}

function getServices(ctx: RouteContext): RouteAnswer {
  return [
    200,
    page(
      owned(ctx, "services")
        .sort((a, b) => Number(a.sortOrder ?? 0) - Number(b.sortOrder ?? 0))
        .map(publicRecord),
      ctx.query,
      100,
    ),
  ];
}

function postServices(ctx: RouteContext): RouteAnswer {
  return [201, publicRecord(createServiceFor(ctx, userId(ctx)))];
}

const services = new OwnedCollection("services", "Package", "serviceId", "svc", "_id");
const addOns = new OwnedCollection("addOns", "Extra", "addOnId", "addon", "_id");

const SERVICE_FIELDS: Record<string, FieldRule> = {
  name: (_, body) => requireText(body, "name", "A package needs a name"),
  basePrice: (value) => nonNegative(value, "The price"),
  description: asSent,
  durationMinutes: asSent,
  isAllDay: asSent,
  sortOrder: asSent,
  isActive: asSent,
};

const ADD_ON_FIELDS: Record<string, FieldRule> = {
  name: (_, body) => requireText(body, "name", "An extra needs a name"),
  price: (value) => nonNegative(value, "The price"),
};

function patchService(ctx: RouteContext): RouteAnswer {
  return [200, publicRecord(applyFields(services.find(ctx), bodyOf(ctx), SERVICE_FIELDS))];
}

/** A package that bookings use is archived (hidden from the rate card) so they keep it. */
function deleteService(ctx: RouteContext): RouteAnswer {
  const service = services.find(ctx);
  const booked = owned(ctx, "bookings").some(
    (booking) => Array.isArray(booking.serviceIds) && booking.serviceIds.includes(service._id),
  );
  if (!booked) {
    services.remove(ctx, service);
    return [204, undefined];
  }
  service.isActive = false;
  return [200, { ...publicRecord(service), archived: true }];
}

function getAddOns(ctx: RouteContext): RouteAnswer {
  return [200, addOns.list(ctx).map(publicRecord)];
}

function postAddOns(ctx: RouteContext): RouteAnswer {
  return [201, publicRecord(createAddOnFor(ctx, userId(ctx)))];
}

function patchAddOn(ctx: RouteContext): RouteAnswer {
  return [200, publicRecord(applyFields(addOns.find(ctx), bodyOf(ctx), ADD_ON_FIELDS))];
}

function deleteAddOn(ctx: RouteContext): RouteAnswer {
  addOns.remove(ctx);
  return [204, undefined];
}

export const catalogRoutes: RouteFamily = (router) => {
  router.get("/services", getServices);
  router.post("/services", postServices);
  router.patch("/services/:serviceId", patchService);
  router.delete("/services/:serviceId", deleteService);
  router.get("/add-ons", getAddOns);
  router.post("/add-ons", postAddOns);
  router.patch("/add-ons/:addOnId", patchAddOn);
  router.delete("/add-ons/:addOnId", deleteAddOn);
};
