// The studio's clients and each client's bookings.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { type FieldRule, OwnedCollection, applyFields } from "./collection.ts";
import { balanceOf, bookingAnswer, filterBookings } from "./booking_views.ts";
import {
  bodyOf,
  fail,
  newId,
  nowIso,
  number,
  owned,
  page,
  publicRecord,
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
  return [200, clientAnswer(ctx, clients.find(ctx))];
}

const clients = new OwnedCollection("clients", "Client", "clientId", "client", "_id");

const CLIENT_FIELDS: Record<string, FieldRule> = {
  name: (_, body) => requireText(body, "name", "A client needs a name"),
  email: text,
  phone: text,
  instagramHandle: handle,
};

function patchClient(ctx: RouteContext): RouteAnswer {
  return [200, clientAnswer(ctx, applyFields(clients.find(ctx), bodyOf(ctx), CLIENT_FIELDS))];
}

function deleteClient(ctx: RouteContext): RouteAnswer {
  const client = clients.find(ctx);
  const open = ctx.state
    .collection("bookings")
    .some((b) => b.clientId === client._id && balanceOf(b) > 0 && b.status !== "cancelled");
  if (open) fail(409, "This client still owes money on a booking. Settle or cancel it first.");
  clients.remove(ctx, client);
  return [204, undefined];
}

function getClientBookings(ctx: RouteContext): RouteAnswer {
  const client = clients.find(ctx);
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
