// In-app notifications of the signed-in user and their channel preferences.
import type { RouteContext, RouteFamily } from "../router.ts";
import type { ServiceRecord } from "../state.ts";
import { settingsOf } from "./settings.ts";
import { bodyOf, fail, findIn, queryInt, remove, userId } from "./store.ts";

const CHANNELS = ["desktop", "mobile", "email"] as const;

const mine = (ctx: RouteContext) =>
  ctx.state
    .collection("notifications")
    .filter((n) => n.user_id === userId(ctx))
    .sort((a, b) => String(b.created_at).localeCompare(String(a.created_at)));

function answer(note: ServiceRecord) {
  const { user_id: _u, ...rest } = note;
  void _u;
  return rest;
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

export const notificationRoutes: RouteFamily = (router) => {
  router.add({
    method: "GET",
    pattern: "/notifications",
    handler: (ctx) => {
      const since = ctx.query.get("since");
      let list = mine(ctx).filter((n) => !since || String(n.created_at) > since);
      const cursor = ctx.query.get("cursor");
      if (cursor) {
        const at = list.findIndex((n) => n.id === cursor);
        if (at < 0) fail(400, "Unknown cursor");
        list = list.slice(at + 1);
      }
      const limit = queryInt(ctx.query, "limit", 40);
      const pageList = list.slice(0, limit);
      const next = list.length > limit ? String(pageList[pageList.length - 1].id) : null;
      return [200, { notifications: pageList.map(answer), next_cursor: next }];
    },
  });

  router.add({
    method: "GET",
    pattern: "/notifications/unread-count",
    handler: (ctx) => [200, { count: mine(ctx).filter((n) => n.read !== true).length }],
  });

  router.add({
    method: "POST",
    pattern: "/notifications/read-all",
    handler: (ctx) => {
      const unread = mine(ctx).filter((n) => n.read !== true);
      for (const note of unread) note.read = true;
      return [200, { ok: true, updated: unread.length }];
    },
  });

  router.add({
    method: "GET",
    pattern: "/notifications/preferences",
    handler: (ctx) => {
      const { user_id: _u, ...rest } = preferences(ctx);
      void _u;
      return [200, rest];
    },
  });

  router.add({
    method: "PATCH",
    pattern: "/notifications/preferences",
    handler: (ctx) => {
      const body = bodyOf(ctx);
      const prefs = preferences(ctx);
      if ("paused" in body) Object.assign(prefs.paused as object, switches(body.paused, "paused"));
      if ("categories" in body) {
        const changes = body.categories as Record<string, unknown>;
        if (changes === null || typeof changes !== "object")
          fail(400, "categories must be an object");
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
      const { user_id: _u, ...rest } = prefs;
      void _u;
      return [200, rest];
    },
  });

  const note = (ctx: RouteContext) => findIn(mine(ctx), ctx.params.notificationId, "Notification");

  router.add({
    method: "POST",
    pattern: "/notifications/:notificationId/read",
    handler: (ctx) => {
      const found = note(ctx);
      found.read = true;
      return [200, { ok: true, notification: answer(found) }];
    },
  });

  router.add({
    method: "DELETE",
    pattern: "/notifications/:notificationId",
    handler: (ctx) => {
      remove(ctx.state, "notifications", note(ctx));
      return [204, undefined];
    },
  });
};
