// The rate card: packages and rental tiers (services) and extras (add-ons).
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import {
  assignFrom,
  bodyOf,
  findOwned,
  newId,
  nonNegative,
  owned,
  page,
  publicRecord,
  remove,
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

function patchService(ctx: RouteContext): RouteAnswer {
  const service = findOwned(ctx, "services", ctx.params.serviceId, "Package");
  const body = bodyOf(ctx);
  if ("name" in body) service.name = requireText(body, "name", "A package needs a name");
  if ("basePrice" in body) service.basePrice = nonNegative(body.basePrice, "The price");
  assignFrom(service, body, [
    "description",
    "durationMinutes",
    "isAllDay",
    "sortOrder",
    "isActive",
  ]);
  return [200, publicRecord(service)];
}

function deleteService(ctx: RouteContext): RouteAnswer {
  remove(ctx.state, "services", findOwned(ctx, "services", ctx.params.serviceId, "Package"));
  return [204, undefined];
}

function getAddOns(ctx: RouteContext): RouteAnswer {
  return [200, owned(ctx, "addOns").map(publicRecord)];
}

function postAddOns(ctx: RouteContext): RouteAnswer {
  return [201, publicRecord(createAddOnFor(ctx, userId(ctx)))];
}

function patchAddOn(ctx: RouteContext): RouteAnswer {
  const addOn = findOwned(ctx, "addOns", ctx.params.addOnId, "Extra");
  const body = bodyOf(ctx);
  if ("name" in body) addOn.name = requireText(body, "name", "An extra needs a name");
  if ("price" in body) addOn.price = nonNegative(body.price, "The price");
  return [200, publicRecord(addOn)];
}

function deleteAddOn(ctx: RouteContext): RouteAnswer {
  remove(ctx.state, "addOns", findOwned(ctx, "addOns", ctx.params.addOnId, "Extra"));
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
