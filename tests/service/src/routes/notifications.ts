// In-app notifications of the signed-in user, their live stream and their channel preferences.
// Notifications carry dotted types ("payment.received"), `createdAt` and `readAt` (null while
// unread), their targets, `href`, `meta`, `actions` and `desktopAlert`.
import type { RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord, ServiceState } from "../state.ts";
import { settingsOf, withoutKey } from "./settings.ts";
import { bodyOf, fail, findIn, newId, nowIso, queryInt, remove, text, userId } from "./store.ts";

const CHANNELS = ["desktop", "mobile", "email"] as const;

const newestFirst = (a: ServiceRecord, b: ServiceRecord) =>
  String(b.createdAt).localeCompare(String(a.createdAt));

const notificationsOf = (state: ServiceState, user: string) =>
  state
    .collection("notifications")
    .filter((n) => n.user_id === user)
    .sort(newestFirst);

const mine = (ctx: RouteContext) => notificationsOf(ctx.state, userId(ctx));

const answer = (note: ServiceRecord) => withoutKey(note, "user_id");

const isUnread = (note: ServiceRecord) => note.readAt === null || note.readAt === undefined;

/** A notification for a user from the fields given; stored, then sent on the user's streams. */
export function notify(state: ServiceState, user: string, fields: ServiceRecord): ServiceRecord {
  const note: ServiceRecord = {
    id: newId("note"),
    type: "system",
    title: "",
    body: "",
    createdAt: new Date(state.clock.now()).toISOString(),
    readAt: null,
    bookingId: null,
    href: null,
    meta: {},
    actions: [],
    desktopAlert: true,
    ...fields,
    user_id: user,
  };
  state.collection("notifications").push(note);
  state.live.publish(user, answer(note));
  return note;
}

const preferences = (ctx: RouteContext) =>
  settingsOf(
    ctx,
    "notificationPreferences",
    () => ({ paused: { desktop: false, mobile: false, email: false }, categories: [] }),
    "user_id",
  );

function switches(value: unknown, what: string): Record<string, boolean> {
  if (value === null || typeof value !== "object") fail(400, `${what} must be an object`);
  for (const [key, on] of Object.entries(value)) {
    if (!CHANNELS.includes(key as (typeof CHANNELS)[number]) || typeof on !== "boolean") {
      fail(400, `${what}: channels are desktop, mobile and email, each true or false`);
    }
  }
  return value as Record<string, boolean>;
}

/** The list below a notification id: those newer than it (`since`) or older (`cursor`). */
function around(list: ServiceRecord[], id: string, side: "newer" | "older"): ServiceRecord[] {
  const at = list.findIndex((n) => n.id === id);
  if (at < 0) {
    if (side === "older") fail(400, "Unknown cursor");
    return list;
  }
  return side === "newer" ? list.slice(0, at) : list.slice(at + 1);
}

function listNotifications(ctx: RouteContext): [number, unknown] {
  let list = mine(ctx);
  const since = ctx.query.get("since");
  if (since) list = around(list, since, "newer");
  const cursor = ctx.query.get("cursor");
  if (cursor) list = around(list, cursor, "older");
  const limit = queryInt(ctx.query, "limit", 40);
  const pageList = list.slice(0, limit);
  const next = list.length > limit ? String(pageList[pageList.length - 1].id) : null;
  return [200, { notifications: pageList.map(answer), next_cursor: next }];
}

function streamNotifications(ctx: RouteContext): void {
  ctx.state.live.open(userId(ctx), ctx.res, ctx.answerHeaders);
}

function unreadCount(ctx: RouteContext): [number, unknown] {
  return [200, { count: mine(ctx).filter(isUnread).length }];
}

function markAllRead(ctx: RouteContext): [number, unknown] {
  const unread = mine(ctx).filter(isUnread);
  const now = nowIso(ctx.state);
  for (const note of unread) note.readAt = now;
  return [200, { ok: true, updated: unread.length }];
}

function readPreferences(ctx: RouteContext): [number, unknown] {
  return [200, withoutKey(preferences(ctx), "user_id")];
}

function changePreferences(ctx: RouteContext): [number, unknown] {
  const body = bodyOf(ctx);
  const prefs = preferences(ctx);
  if ("paused" in body) Object.assign(prefs.paused as object, switches(body.paused, "paused"));
  if ("categories" in body) {
    const changes = body.categories as Record<string, unknown>;
    if (changes === null || typeof changes !== "object") fail(400, "categories must be an object");
    const categories = prefs.categories as ServiceRecord[];
    for (const [id, value] of Object.entries(changes)) {
      const category = findIn(categories, id, "Notification category");
      const channels = category.channels as Record<string, ServiceRecord>;
      for (const [channel, on] of Object.entries(switches(value, id))) {
        if (channels[channel]?.locked === true)
          fail(400, `${String(category.label)} cannot be turned off for ${channel}`);
        channels[channel] = { ...(channels[channel] ?? { locked: false }), enabled: on };
      }
    }
  }
  return [200, withoutKey(prefs, "user_id")];
}

const noteOf = (ctx: RouteContext) => findIn(mine(ctx), ctx.params.notificationId, "Notification");

/** Answers the notification's fields, which the page merges into its copy. */
function markRead(ctx: RouteContext): [number, unknown] {
  const note = noteOf(ctx);
  note.readAt ??= nowIso(ctx.state);
  return [200, answer(note)];
}

function deleteNotification(ctx: RouteContext): [number, unknown] {
  remove(ctx.state, "notifications", noteOf(ctx));
  return [204, undefined];
}

/** Control: a notification for a user (default the first), pushed to that user's open streams. */
function pushNotification(ctx: RouteContext): [number, unknown] {
  const body = bodyOf(ctx);
  const user = text(body.userId) ?? String(ctx.state.collection("users")[0]?._id ?? "");
  if (!ctx.state.user(user)) fail(404, "No such user");
  const fields = (body.notification ?? {}) as ServiceRecord;
  if (typeof fields !== "object" || Array.isArray(fields))
    fail(400, "notification must be an object");
  const note = notify(ctx.state, user, fields);
  return [201, { notification: answer(note), streams: ctx.state.live.openCount(user) }];
}

export const notificationRoutes: RouteFamily = (router) => {
  router.get("/notifications", listNotifications);
  router.get("/notifications/stream", streamNotifications);
  router.get("/notifications/unread-count", unreadCount);
  router.post("/notifications/read-all", markAllRead);
  router.get("/notifications/preferences", readPreferences);
  router.patch("/notifications/preferences", changePreferences);
  router.post("/notifications/:notificationId/read", markRead);
  router.delete("/notifications/:notificationId", deleteNotification);
};

/** Control: ends every open stream, as a dropped connection would. */
function dropStreams(ctx: RouteContext): [number, unknown] {
  const dropped = ctx.state.live.openCount();
  ctx.state.live.closeAll();
  return [200, { dropped }];
}

/** Control: how many streams are open, for a user when `userId` is given. */
function countStreams(ctx: RouteContext): [number, unknown] {
  const user = ctx.query.get("userId") ?? undefined;
  return [200, { open: ctx.state.live.openCount(user) }];
}

export const notificationControlRoutes: RouteFamily = (router) => {
  router.post("/notifications", pushNotification, { public: true });
  router.get("/notifications/streams", countStreams, { public: true });
  router.delete("/notifications/streams", dropStreams, { public: true });
};
