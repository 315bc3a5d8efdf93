// The rate card: packages and rental tiers (services) and extras (add-ons).
import type { RouteContext, RouteFamily } from "../router.ts";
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

export const catalogRoutes: RouteFamily = (router) => {
  router.add({
    method: "GET",
    pattern: "/services",
    handler: (ctx) => [
      200,
      page(
        owned(ctx, "services")
          .sort((a, b) => Number(a.sortOrder ?? 0) - Number(b.sortOrder ?? 0))
          .map(publicRecord),
        ctx.query,
        100,
      ),
    ],
  });

  router.add({
    method: "POST",
    pattern: "/services",
    handler: (ctx) => [201, publicRecord(createServiceFor(ctx, userId(ctx)))],
  });

  router.add({
    method: "PATCH",
    pattern: "/services/:serviceId",
    handler: (ctx) => {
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
    },
  });

  router.add({
    method: "DELETE",
    pattern: "/services/:serviceId",
    handler: (ctx) => {
      remove(ctx.state, "services", findOwned(ctx, "services", ctx.params.serviceId, "Package"));
      return [204, undefined];
    },
  });

  router.add({
    method: "GET",
    pattern: "/add-ons",
    handler: (ctx) => [200, owned(ctx, "addOns").map(publicRecord)],
  });

  router.add({
    method: "POST",
    pattern: "/add-ons",
    handler: (ctx) => [201, publicRecord(createAddOnFor(ctx, userId(ctx)))],
  });

  router.add({
    method: "PATCH",
    pattern: "/add-ons/:addOnId",
    handler: (ctx) => {
      const addOn = findOwned(ctx, "addOns", ctx.params.addOnId, "Extra");
      const body = bodyOf(ctx);
      if ("name" in body) addOn.name = requireText(body, "name", "An extra needs a name");
      if ("price" in body) addOn.price = nonNegative(body.price, "The price");
      return [200, publicRecord(addOn)];
    },
  });

  router.add({
    method: "DELETE",
    pattern: "/add-ons/:addOnId",
    handler: (ctx) => {
      remove(ctx.state, "addOns", findOwned(ctx, "addOns", ctx.params.addOnId, "Extra"));
      return [204, undefined];
    },
  });
};
