// The studio's clients and each client's bookings.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { balanceOf, bookingAnswer, filterBookings } from "./booking_views.ts";
import {
  bodyOf,
  fail,
  findOwned,
  newId,
  nowIso,
  number,
  owned,
  page,
  publicRecord,
  remove,
  requireText,
  text,
  userId,
} from "./store.ts";

const CLEARED = null;

export function clientAnswer(ctx: RouteContext, client: ServiceRecord): ServiceRecord {
  const bookings = ctx.state
    .collection("bookings")
    .filter(
      (b) => b.clientId === client._id && b.status !== "cancelled" && b.status !== "declined",
    );
  return {
    ...publicRecord(client),
    totalRevenue: bookings.reduce((sum, b) => sum + number(b.amountPaid), 0),
    outstanding: bookings.reduce((sum, b) => sum + balanceOf(b), 0),
  };
}

const handle = (value: unknown) => {
  const t = text(value);
  return t ? t.replace(/^@/, "") : CLEARED;
};

/** A new client of the given studio. */
export function createClientFor(ctx: RouteContext, ownerId: string): ServiceRecord {
  const body = bodyOf(ctx);
  const client: ServiceRecord = {
    _id: newId("client"),
    owner_id: ownerId,
    name: requireText(body, "name", "A client needs a name"),
    email: text(body.email),
    phone: text(body.phone),
    instagramHandle: handle(body.instagramHandle),
    avatarUrl: null,
    channel: text(body.instagramHandle) ? "instagram" : "manual",
    createdAt: nowIso(ctx.state),
  };
  ctx.state.collection("clients").push(client);
  return client;
}

function getClients(ctx: RouteContext): RouteAnswer {
  return [
    200,
    page(
      owned(ctx, "clients").map((c) => clientAnswer(ctx, c)),
      ctx.query,
      Number.MAX_SAFE_INTEGER,
    ),
  ];
}

function postClients(ctx: RouteContext): RouteAnswer {
  return [201, clientAnswer(ctx, createClientFor(ctx, userId(ctx)))];
}

function getClient(ctx: RouteContext): RouteAnswer {
  return [200, clientAnswer(ctx, findOwned(ctx, "clients", ctx.params.clientId, "Client"))];
}

function patchClient(ctx: RouteContext): RouteAnswer {
  const client = findOwned(ctx, "clients", ctx.params.clientId, "Client");
  const body = bodyOf(ctx);
  if ("name" in body) client.name = requireText(body, "name", "A client needs a name");
  if ("email" in body) client.email = text(body.email);
  if ("phone" in body) client.phone = text(body.phone);
  if ("instagramHandle" in body) client.instagramHandle = handle(body.instagramHandle);
  return [200, clientAnswer(ctx, client)];
}

function deleteClient(ctx: RouteContext): RouteAnswer {
  const client = findOwned(ctx, "clients", ctx.params.clientId, "Client");
  const open = ctx.state
    .collection("bookings")
    .some((b) => b.clientId === client._id && balanceOf(b) > 0 && b.status !== "cancelled");
  if (open) fail(409, "This client still owes money on a booking. Settle or cancel it first.");
  remove(ctx.state, "clients", client);
  return [204, undefined];
}

function getClientBookings(ctx: RouteContext): RouteAnswer {
  const client = findOwned(ctx, "clients", ctx.params.clientId, "Client");
  const bookings = owned(ctx, "bookings").filter((b) => b.clientId === client._id);
  return [
    200,
    filterBookings(ctx.state, bookings, ctx.query, Number.MAX_SAFE_INTEGER).map((b) =>
      bookingAnswer(ctx.state, b, userId(ctx)),
    ),
  ];
}

export const clientRoutes: RouteFamily = (router) => {
  router.get("/clients", getClients);
  router.post("/clients", postClients);
  router.get("/clients/:clientId", getClient);
  router.patch("/clients/:clientId", patchClient);
  router.delete("/clients/:clientId", deleteClient);
  router.get("/clients/:clientId/bookings", getClientBookings);
};
