import { describe, expect, it } from "vitest";
import type { NotificationChannelPreferences } from "../../lib";
import { mergeNotifications, resolveNotification } from "./notification_list";
import { mergeNotificationPreferences } from "./preferences";

const note = (id: string, createdAt: string, extra: object = {}) => ({ id, createdAt, ...extra });

describe("merging notifications", () => {
  it("puts the incoming copy in place of the stored one, newest first", () => {
    const stored = [
      note("b", "2026-12-17T09:00:00Z", { readAt: null }),
      note("a", "2026-12-16T09:00:00Z"),
    ];
    const merged = mergeNotifications(
      [
        note("b", "2026-12-17T09:00:00Z", { readAt: "2026-12-17T09:05:00Z" }),
        note("c", "2026-12-17T10:00:00Z"),
      ],
      stored,
    );
    expect(merged.map((n) => n.id)).toEqual(["c", "b", "a"]);
    expect(merged[1].readAt).toBe("2026-12-17T09:05:00Z");
  });

  it("keeps the merged order for equal times and puts unreadable times last", () => {
    const merged = mergeNotifications(
      [note("x", "2026-12-17T09:00:00Z"), note("bad", "later")],
      [note("y", "2026-12-17T09:00:00Z")],
    );
    expect(merged.map((n) => n.id)).toEqual(["x", "y", "bad"]);
  });

  it("resolves an answered invite to open only, keeping its meta", () => {
    const resolved = resolveNotification(
      { id: "i", actions: ["accept", "decline"], meta: { studioName: "North" } },
      "declined",
    );
    expect(resolved).toMatchObject({
      actions: ["open"],
      meta: { studioName: "North", resolution: "declined" },
    });
  });
});

describe("merging preferences", () => {
  const settings: NotificationChannelPreferences = {
    paused: { desktop: false, mobile: false, email: false },
    categories: [
      {
        id: "payments",
        label: "Payments",
        channels: { desktop: { enabled: true }, email: { enabled: true, locked: true } },
      },
      { id: "leads", label: "Leads", channels: { desktop: { enabled: false } } },
    ],
  };

  it("pauses a channel and leaves the cells as they were", () => {
    const merged = mergeNotificationPreferences(settings, { paused: { email: true } });
    expect(merged.paused).toEqual({ desktop: false, mobile: false, email: true });
    expect(merged.categories).toEqual(settings.categories);
  });

  it("changes only the named category and never a locked channel", () => {
    const merged = mergeNotificationPreferences(settings, {
      categories: { payments: { desktop: false, email: false } },
    });
    expect(merged.categories[0].channels).toEqual({
      desktop: { enabled: false },
      email: { enabled: true, locked: true },
    });
    expect(merged.categories[1]).toBe(settings.categories[1]);
  });
});
