// A booking's collections (each one client gallery), its gallery settings, publishing, the
// client's photobook picks (moments) and its collaborators.
import type { RouteAnswer, RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { bookingEvents, ownBooking, visibleBooking } from "./booking_views.ts";
import { newBooking } from "./bookings.ts";
import { collectionAnswer } from "./gallery_views.ts";
import {
  bodyOf,
  fail,
  findIn,
  newId,
  nowIso,
  randomDigits,
  remove,
  requireText,
  text,
  userId,
} from "./store.ts";

export function newEvent(booking: ServiceRecord, title: string, extra: ServiceRecord = {}) {
  return {
    _id: newId("event"),
    booking_id: booking._id,
    owner_id: booking.owner_id,
    title,
    eventDate: null,
    eventTime: null,
    files: [],
    edited_files: [],
    extra_files: [],
    selection_status: "new",
    selection_limit: 0,
    selection_locked: false,
    intended_for_album: false,
    delivered_at: "",
    selection_submitted_at: null,
    color_theme: null,
    deliverables_payment_override: false,
    ...extra,
  } as ServiceRecord;
}

function eventOf(ctx: RouteContext, owner = true): [ServiceRecord, ServiceRecord] {
  const booking = owner
    ? ownBooking(ctx, ctx.params.bookingId)
    : visibleBooking(ctx, ctx.params.bookingId);
  return [booking, findIn(bookingEvents(ctx.state, booking._id), ctx.params.eventId, "Collection")];
}

function gallerySettingsAnswer(booking: ServiceRecord) {
  const settings = booking.gallery_settings as ServiceRecord;
  const pin = text(settings.downloadPin);
  return {
    requireDownloadPin: settings.requireDownloadPin === true,
    download_pin_masked: pin ? `••${pin.slice(-2)}` : null,
    downloadPin: pin,
  };
}

const momentsOf = (ctx: RouteContext, booking: ServiceRecord) =>
  ctx.state.collection("moments").find((m) => m.booking_id === booking._id) ?? null;

function momentsAnswer(moments: ServiceRecord | null) {
  if (!moments) return { moments: null };
  const { booking_id: _b, owner_id: _o, ...rest } = moments;
  void _b;
  void _o;
  return { moments: rest };
}

function postBookingsStandaloneCollection(ctx: RouteContext): RouteAnswer {
  const body = bodyOf(ctx);
  const title = requireText(body, "title", "A collection needs a title");
  const booking = newBooking(ctx, { title, clientId: body.clientId });
  booking.standalone = true;
  ctx.state.collection("bookings").push(booking);
  const event = newEvent(booking, title);
  ctx.state.collection("events").push(event);
  return [201, { eventId: event._id, bookingId: booking._id, eventTitle: title }];
}

function getBookingEvents(ctx: RouteContext): RouteAnswer {
  const booking = visibleBooking(ctx, ctx.params.bookingId);
  return [
    200,
    bookingEvents(ctx.state, booking._id).map((e) => collectionAnswer(ctx.state, e, true)),
  ];
}

function postBookingEvents(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  const body = bodyOf(ctx);
  const event = newEvent(booking, requireText(body, "title", "A collection needs a title"), {
    eventDate: text(body.eventDate),
    eventTime: text(body.eventTime),
  });
  ctx.state.collection("events").push(event);
  return [201, collectionAnswer(ctx.state, event)];
}

function patchBookingEvent(ctx: RouteContext): RouteAnswer {
  const [, event] = eventOf(ctx);
  const body = bodyOf(ctx);
  if ("title" in body) event.title = requireText(body, "title", "A collection needs a title");
  if ("deliverables_payment_override" in body) {
    if (typeof body.deliverables_payment_override !== "boolean") {
      fail(400, "deliverables_payment_override must be true or false");
    }
    event.deliverables_payment_override = body.deliverables_payment_override;
  }
  event.updated_at = nowIso(ctx.state);
  return [200, collectionAnswer(ctx.state, event)];
}

function deleteBookingEvent(ctx: RouteContext): RouteAnswer {
  remove(ctx.state, "events", eventOf(ctx)[1]);
  return [204, undefined];
}

function deleteBookingEventFile(ctx: RouteContext): RouteAnswer {
  const [, event] = eventOf(ctx);
  for (const key of ["files", "edited_files", "extra_files"]) {
    const list = event[key] as ServiceRecord[];
    const at = list.findIndex((f) => f.file_id === ctx.params.fileId);
    if (at >= 0) {
      list.splice(at, 1);
      return [204, undefined];
    }
  }
  return fail(404, "File not found");
}

function getBookingGallerySettings(ctx: RouteContext): RouteAnswer {
  return [200, gallerySettingsAnswer(ownBooking(ctx, ctx.params.bookingId))];
}

function patchBookingGallerySettings(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  const required = bodyOf(ctx).requireDownloadPin;
  if (typeof required !== "boolean") fail(400, "requireDownloadPin must be true or false");
  const settings = booking.gallery_settings as ServiceRecord;
  // Switching the PIN on issues a new one.
  if (required && settings.requireDownloadPin !== true) settings.downloadPin = randomDigits(4);
  settings.requireDownloadPin = required;
  return [200, gallerySettingsAnswer(booking)];
}

function postBookingPublish(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  const hasFiles = bookingEvents(ctx.state, booking._id).some(
    (e) => ((e.files as unknown[]) ?? []).length > 0,
  );
  if (!hasFiles) return [400, { message: "Add photos to a collection before publishing" }];
  booking.published = true;
  booking.published_at = nowIso(ctx.state);
  // Publishing delivers the edited collections.
  for (const event of bookingEvents(ctx.state, booking._id)) {
    if (event.selection_status !== "edited") continue;
    event.selection_status = "delivered";
    event.delivered_at = booking.published_at;
  }
  return [200, { ok: true, published: true, published_at: booking.published_at }];
}

function postBookingUnpublish(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  booking.published = false;
  for (const event of bookingEvents(ctx.state, booking._id)) {
    if (event.selection_status === "delivered") event.selection_status = "edited";
  }
  return [200, { ok: true, published: false }];
}

function getBookingMoments(ctx: RouteContext): RouteAnswer {
  return [200, momentsAnswer(momentsOf(ctx, visibleBooking(ctx, ctx.params.bookingId)))];
}

function putBookingMoments(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  const body = bodyOf(ctx);
  let moments = momentsOf(ctx, booking);
  if (body.reopen === true) {
    if (!moments) fail(404, "Photobook picks are not on for this booking");
    moments.status = "open";
    return [200, momentsAnswer(moments)];
  }
  const limit = body.photo_limit;
  if (typeof limit !== "number" || !Number.isInteger(limit) || limit < 1) {
    fail(400, "photo_limit must be a whole number above 0");
  }
  if (!moments) {
    moments = {
      booking_id: booking._id,
      owner_id: booking.owner_id,
      status: "open",
      photo_ids: [],
      event_ids: bookingEvents(ctx.state, booking._id).map((e) => e._id),
      title: booking.title,
      pick_count: 0,
      invited_at: nowIso(ctx.state),
    };
    ctx.state.collection("moments").push(moments);
  }
  moments.photo_limit = limit;
  return [200, momentsAnswer(moments)];
}

function deleteBookingMoments(ctx: RouteContext): RouteAnswer {
  const moments = momentsOf(ctx, ownBooking(ctx, ctx.params.bookingId));
  if (moments) remove(ctx.state, "moments", moments);
  return [204, undefined];
}

function memberAnswer(member: ServiceRecord) {
  const { booking_id: _b, owner_id: _o, user_id: _u, ...rest } = member;
  void _b;
  void _o;
  void _u;
  return rest;
}

const members = (ctx: RouteContext, bookingId: unknown) =>
  ctx.state.collection("bookingMembers").filter((m) => m.booking_id === bookingId);

function getBookingMembers(ctx: RouteContext): RouteAnswer {
  const booking = visibleBooking(ctx, ctx.params.bookingId);
  return [200, members(ctx, booking._id).map(memberAnswer)];
}

function postBookingMembersLeave(ctx: RouteContext): RouteAnswer {
  const booking = visibleBooking(ctx, ctx.params.bookingId);
  const mine = members(ctx, booking._id).find((m) => m.user_id === userId(ctx));
  if (!mine) fail(404, "You are not a collaborator on this booking");
  remove(ctx.state, "bookingMembers", mine);
  return [204, undefined];
}

function postBookingMembers(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  const body = bodyOf(ctx);
  const teamMember = ctx.state
    .collection("teamMembers")
    .find((t) => t.id === body.team_member_id && t.owner_id === booking.owner_id);
  if (!teamMember) fail(404, "Team member not found");
  if (members(ctx, booking._id).some((m) => m.team_member_id === teamMember.id)) {
    fail(409, "Already a collaborator on this booking");
  }
  const member: ServiceRecord = {
    id: newId("bm"),
    booking_id: booking._id,
    owner_id: booking.owner_id,
    team_member_id: teamMember.id,
    user_id: teamMember.member_user_id ?? null,
    display_name: teamMember.display_name ?? null,
    invite_email: teamMember.invite_email,
    role: teamMember.default_role ?? "collaborator",
    permissions: (body.permissions as ServiceRecord) ?? {},
    allowed_event_ids: Array.isArray(body.allowed_event_ids) ? body.allowed_event_ids : [],
  };
  ctx.state.collection("bookingMembers").push(member);
  return [201, memberAnswer(member)];
}

function patchBookingMember(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  const member = findIn(members(ctx, booking._id), ctx.params.memberId, "Collaborator");
  const body = bodyOf(ctx);
  if ("permissions" in body) member.permissions = body.permissions;
  if ("allowed_event_ids" in body) {
    if (!Array.isArray(body.allowed_event_ids)) fail(400, "allowed_event_ids must be a list");
    member.allowed_event_ids = body.allowed_event_ids;
  }
  return [200, memberAnswer(member)];
}

function deleteBookingMember(ctx: RouteContext): RouteAnswer {
  const booking = ownBooking(ctx, ctx.params.bookingId);
  remove(
    ctx.state,
    "bookingMembers",
    findIn(members(ctx, booking._id), ctx.params.memberId, "Collaborator"),
  );
  return [204, undefined];
}

export const collectionRoutes: RouteFamily = (router) => {
  router.post("/bookings/standalone-collection", postBookingsStandaloneCollection);
  router.get("/bookings/:bookingId/events", getBookingEvents);
  router.post("/bookings/:bookingId/events", postBookingEvents);
  router.patch("/bookings/:bookingId/events/:eventId", patchBookingEvent);
  router.delete("/bookings/:bookingId/events/:eventId", deleteBookingEvent);
  router.delete("/bookings/:bookingId/events/:eventId/files/:fileId", deleteBookingEventFile);
  router.get("/bookings/:bookingId/gallery-settings", getBookingGallerySettings);
  router.patch("/bookings/:bookingId/gallery-settings", patchBookingGallerySettings);
  router.post("/bookings/:bookingId/publish", postBookingPublish);
  router.post("/bookings/:bookingId/unpublish", postBookingUnpublish);
  router.get("/bookings/:bookingId/moments", getBookingMoments);
  router.put("/bookings/:bookingId/moments", putBookingMoments);
  router.delete("/bookings/:bookingId/moments", deleteBookingMoments);
};

export const bookingMemberRoutes: RouteFamily = (router) => {
  router.get("/bookings/:bookingId/members", getBookingMembers);
  router.post("/bookings/:bookingId/members/leave", postBookingMembersLeave);
  router.post("/bookings/:bookingId/members", postBookingMembers);
  router.patch("/bookings/:bookingId/members/:memberId", patchBookingMember);
  router.delete("/bookings/:bookingId/members/:memberId", deleteBookingMember);
};
