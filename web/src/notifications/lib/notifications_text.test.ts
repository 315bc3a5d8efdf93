// Runs under several time zones (see scripts/test-timezones.sh): notifications are grouped by local day.
import { describe, expect, it } from "vitest";
import type { Notification } from "./notification_record";
import { notificationAlertText } from "./alert_text";
import {
  dayGroupLabel,
  groupByDay,
  inviteStudioName,
  notificationCategory,
  notificationKindLabel,
  presentCategories,
  relativeTime,
  unreadBadgeText,
} from "./categories";

const lead = (title: string, body: string | null, leadHandle: unknown): Notification => ({
  id: "n",
  type: "lead.first_contact",
  title,
  body,
  meta: { leadHandle },
});

describe("alert text", () => {
  const reply = "@jane_doe messaged you on Instagram. Open Nobra to read and reply.";
  it.each<[string, Notification, string, string | null]>([
    ["empty title and no handle", { id: "n", type: "x", title: "  ", body: "" }, "Nobra", null],
    ["texts are trimmed", { id: "n", title: " Paid ", body: " 20 " }, "Paid", "20"],
    [
      "instagram title with a handle",
      lead("New message on Instagram", "hi", "jane_doe"),
      "New message from @jane_doe",
      "hi",
    ],
    [
      "the at sign of the handle is dropped",
      lead("new message from instagram", null, "@jane_doe"),
      "New message from @jane_doe",
      reply,
    ],
    [
      "a named sender gets the tag",
      lead("New message from Jane", "x", "jane_doe"),
      "New message from Jane (@jane_doe)",
      "x",
    ],
    [
      "an empty title becomes a message from the tag",
      lead("", null, "jane_doe"),
      "New message from @jane_doe",
      reply,
    ],
    [
      "a body that points to the app names the sender",
      lead("Hi", "Open Nobra now", "jane_doe"),
      "Hi",
      reply,
    ],
    [
      "a title that names the handle stays",
      lead("jane_doe wrote", "body", "jane_doe"),
      "jane_doe wrote",
      "body",
    ],
    [
      "a handle of digits is ignored",
      lead("New message on Instagram", null, "12345"),
      "New message on Instagram",
      null,
    ],
    [
      "a handle outside leads is ignored",
      { id: "n", type: "payment.received", title: "Nobra", meta: { leadHandle: "jane" } },
      "Nobra",
      null,
    ],
  ])("%s", (_name, n, title, body) => {
    expect(notificationAlertText(n)).toEqual({ title, body });
  });
});

describe("categories and labels", () => {
  it.each([
    ["booking.requested", "booking", "Booking request"],
    ["payment.received", "payment", "Payment"],
    ["lead.website_inquiry", "lead", "Website"],
    ["lead.something_new", "lead", "Lead"],
    ["selection.submitted", "gallery", "Selection"],
    ["album.commented", "gallery", "Photobook"],
    ["collab.accepted", "team", "Collaborator"],
    ["system.news", "other", "Update"],
  ])("%s", (type, category, label) => {
    expect(notificationCategory(type)).toBe(category);
    expect(notificationKindLabel(type)).toBe(label);
  });

  it("lists the present categories in the fixed order", () => {
    const list = [{ type: "lead.activity" }, { type: "payment.received" }, { type: "x" }];
    expect(presentCategories(list)).toEqual(["payment", "lead", "other"]);
  });

  it("shows 99+ above 99", () => {
    expect([unreadBadgeText(99), unreadBadgeText(120)]).toEqual(["99", "99+"]);
  });

  it.each([
    [{ meta: { studioName: " Lumen " }, title: "x" }, "Lumen"],
    [{ title: "North Studio invited you" }, "North Studio"],
    [{ title: "North Studio INVITED YOU  " }, "North Studio"],
    [{ title: "" }, "A studio"],
  ])("names the inviting studio %#", (n, name) => {
    expect(inviteStudioName(n)).toBe(name);
  });
});

describe("days and times", () => {
  // Local times, so the calendar-day rules hold in every time zone the suite runs in.
  const now = new Date(2026, 11, 17, 10, 0).getTime();
  const at = (date: Date): Notification => ({
    id: String(date.getTime()),
    createdAt: date.toISOString(),
  });

  it.each<[string, Date, string, string]>([
    ["a minute ago", new Date(2026, 11, 17, 9, 59, 30), "Today", "Just now"],
    ["45 minutes ago", new Date(2026, 11, 17, 9, 15), "Today", "45m"],
    ["30 hours ago, the day before", new Date(2026, 11, 16, 4, 0), "Yesterday", "1d"],
    ["late yesterday", new Date(2026, 11, 16, 23, 0), "Yesterday", "11h"],
    ["six days back", new Date(2026, 11, 11, 12, 0), "This week", "5d"],
    [
      "a week back",
      new Date(2026, 11, 10, 9, 0),
      "Earlier",
      new Date(2026, 11, 10).toLocaleDateString(undefined, { month: "short", day: "numeric" }),
    ],
    ["in the future", new Date(2026, 11, 18, 9, 0), "Today", "Just now"],
  ])("%s", (_name, date, group, time) => {
    expect(dayGroupLabel(at(date), now)).toBe(group);
    expect(relativeTime(at(date), now)).toBe(time);
  });

  it("puts an unreadable time under Earlier with no time", () => {
    expect(dayGroupLabel({ createdAt: "soon" }, now)).toBe("Earlier");
    expect(relativeTime({ createdAt: "soon" }, now)).toBe("");
  });

  it("groups consecutive days", () => {
    const list = [
      at(new Date(2026, 11, 17, 9)),
      at(new Date(2026, 11, 17, 8)),
      at(new Date(2026, 11, 16, 8)),
      at(new Date(2026, 11, 1, 8)),
    ];
    expect(groupByDay(list, now).map((g) => [g.label, g.items.length])).toEqual([
      ["Today", 2],
      ["Yesterday", 1],
      ["Earlier", 1],
    ]);
  });
});
