// Runs under several time zones (see scripts/test-timezones.sh): activity times are told in local days.
import { describe, expect, it } from "vitest";
import type { Lead } from "../../lib";
import {
  NEW_LEAD_WINDOW_MS,
  composeInbox,
  inboxBadgeText,
  isNewLead,
  leadContactLine,
  leadDetailFields,
  leadLastActivity,
  leadPreviewText,
  leadThreadRank,
  leadToClientBody,
  relativeTimeShort,
  sortLeadsForInbox,
  withLeadOnTop,
} from "./leads";

const NOW = Date.UTC(2026, 11, 17, 12, 0, 0);
const secondsAgo = (s: number) => Math.floor((NOW - s * 1000) / 1000);
const msAgo = (s: number) => NOW - s * 1000;
const said = (timestamp: number, text = "hi") => ({ text, timestamp, fromPhotographer: false });

describe("lead rank", () => {
  it.each([
    ["BOOKED", 5],
    ["booking_sent", 5],
    ["READY_TO_BOOK", 5],
    ["QUALIFIED", 4],
    ["WARM_LEAD", 3],
    ["POTENTIAL_LEAD", 2],
    ["CASUAL", 0],
    ["NON_BUSINESS", 0],
    ["awaiting_reply", 1],
    [undefined, 1],
  ])("%s ranks %i", (threadState, rank) => {
    expect(leadThreadRank({ threadState })).toBe(rank);
  });

  it("orders by rank, then newest activity, activity-less last; seconds and ms alike", () => {
    const leads: Lead[] = [
      { _id: "quiet-5", threadState: "READY_TO_BOOK", lastMessages: [said(secondsAgo(9000))] },
      { _id: "fresh-3", threadState: "WARM_LEAD", lastMessages: [said(msAgo(10))] },
      { _id: "none-3", threadState: "WARM_LEAD" },
      { _id: "old-ms-3", threadState: "WARM_LEAD", lastMessages: [said(msAgo(500))] },
      { _id: "mid-s-3", threadState: "WARM_LEAD", lastMessages: [said(secondsAgo(100))] },
    ];
    expect(sortLeadsForInbox(leads).map((l) => l._id)).toEqual([
      "quiet-5",
      "fresh-3",
      "mid-s-3",
      "old-ms-3",
      "none-3",
    ]);
  });
});

describe("timestamps in seconds or milliseconds", () => {
  it.each([
    ["seconds", secondsAgo(5 * 60), "5m"],
    ["milliseconds", msAgo(5 * 60), "5m"],
    ["seconds", secondsAgo(3 * 3600), "3h"],
    ["milliseconds", msAgo(3 * 3600), "3h"],
    ["seconds", secondsAgo(2 * 86400), "2d"],
    ["milliseconds", msAgo(30), "Now"],
  ])("a message %s old reads %s", (_, timestamp, text) => {
    expect(relativeTimeShort({ lastMessages: [said(timestamp)] }, NOW)).toBe(text);
  });

  it("reads values above 10^12 as milliseconds and 10^12 itself as seconds", () => {
    expect(leadLastActivity({ lastMessages: [said(1e12 + 1)] })?.getTime()).toBe(1e12 + 1);
    expect(leadLastActivity({ lastMessages: [said(1e12)] })?.getTime()).toBe(1e15);
  });

  it("takes the newest message, else a parsable updatedAt, else nothing", () => {
    expect(
      leadLastActivity({
        lastMessages: [said(msAgo(60)), said(secondsAgo(10)), said(secondsAgo(90))],
      })?.getTime(),
    ).toBe(secondsAgo(10) * 1000);
    expect(leadLastActivity({ updatedAt: "2026-12-01T00:00:00Z" })?.toISOString()).toBe(
      "2026-12-01T00:00:00.000Z",
    );
    expect(leadLastActivity({ updatedAt: "not a date" })).toBeNull();
    expect(relativeTimeShort({}, NOW)).toBe("");
  });
});

describe("the 48-hour New badge", () => {
  const at = (ms: number) => ({ lastMessages: [said(NOW - ms)] });
  it.each<[string, Lead, boolean]>([
    ["new, no activity at all", { status: "new" }, true],
    ["missing status, no activity", {}, true],
    ["NEW in capitals, 1 hour", { status: "NEW", ...at(3_600_000) }, true],
    ["new, exactly 48 hours", { status: "new", ...at(NEW_LEAD_WINDOW_MS) }, true],
    ["new, 48 hours and a second", { status: "new", ...at(NEW_LEAD_WINDOW_MS + 1000) }, false],
    [
      "new, by updatedAt 3 days ago",
      { status: "new", updatedAt: new Date(NOW - 3 * 86_400_000).toISOString() },
      false,
    ],
    ["contacted, 1 hour", { status: "contacted", ...at(3_600_000) }, false],
  ])("%s: %s", (_, lead, shown) => {
    expect(isNewLead(lead, NOW)).toBe(shown);
  });
});

describe("lead texts", () => {
  it.each<[Lead, string]>([
    [{ lastMessages: [said(2, "newest"), said(1, "older")], lastMessage: "stored" }, "newest"],
    [{ lastMessages: [said(2, "  "), said(1, "older")], lastMessage: "stored" }, "stored"],
    [{ lastMessage: " ", notes: " walk-in " }, "walk-in"],
    [{}, ""],
  ])("preview of %j is %j", (lead, text) => {
    expect(leadPreviewText(lead)).toBe(text);
  });

  it.each<[Lead, string]>([
    [{ channel: "instagram", handle: "@ines", phone: "1" }, "@ines"],
    [{ channel: "whatsapp", handle: "ines", phone: " 1 " }, "1"],
    [{ channel: "email", email: "a@x.test", handle: "h" }, "a@x.test"],
    [{ channel: "manual", handle: "@h" }, "@h"],
    [{ channel: "weird" }, "No contact info"],
  ])("contact line of %j is %j", (lead, line) => {
    expect(leadContactLine(lead)).toBe(line);
  });

  it("keeps markup as plain text in the preview", () => {
    expect(leadPreviewText({ lastMessage: "<img src=x onerror=alert(1)>" })).toBe(
      "<img src=x onerror=alert(1)>",
    );
  });

  it("lists form answers in order, trimmed, and drops an unparsable date", () => {
    expect(
      leadDetailFields({
        whatDrawsYou: " light ",
        role: "Bride",
        weddingDate: "2027-09-18",
        receptionDate: "someday",
        weddingLocation: "  ",
      }),
    ).toEqual([
      { label: "Role", value: "Bride" },
      {
        label: "Event date",
        value: new Date(2027, 8, 18).toLocaleDateString(undefined, {
          year: "numeric",
          month: "long",
          day: "numeric",
        }),
      },
      { label: "What draws them to your work", value: "light" },
    ]);
  });

  it("makes a client body with only the filled contact details", () => {
    expect(
      leadToClientBody({ name: " Inês ", handle: " @ines ", email: " ", phone: null }),
    ).toEqual({
      name: "Inês",
      instagramHandle: "ines",
    });
  });
});

describe("the inbox lists", () => {
  const leads: Lead[] = [
    { _id: "ig-casual", name: "Casual", channel: "instagram", threadState: "CASUAL" },
    { _id: "manual-casual", name: "Walk-in", channel: "manual", threadState: "CASUAL" },
    { _id: "mail", name: "Mail", channel: "email", email: "ana@x.test" },
  ];
  const inquiries = [
    { _id: "q1", name: "Paulo", message: "Engagement" },
    { _id: "q2", name: "Done", convertedBookingId: "b1" },
  ];

  it("sends low-signal channel leads to Other, keeps manual ones in the main list", () => {
    const view = composeInbox(leads, inquiries, { channel: "all", search: "" });
    expect(view.main.map((l) => l._id)).toEqual(["manual-casual", "mail"]);
    expect(view.other.map((l) => l._id)).toEqual(["ig-casual"]);
    expect(view.inquiries.map((q) => q._id)).toEqual(["q1"]);
    expect(view.filterActive).toBe(false);
  });

  it.each([
    ["email", ["mail"], []],
    ["website", [], ["q1"]],
    ["all", ["mail"], []],
  ] as const)(
    "channel %s with search 'ANA ' keeps %j and inquiries %j",
    (channel, ids, shownInquiries) => {
      const view = composeInbox(leads, inquiries, {
        channel,
        search: channel === "website" ? "" : "ANA ",
      });
      expect([...view.main, ...view.other].map((l) => l._id)).toEqual(ids);
      expect(view.inquiries.map((q) => q._id)).toEqual(shownInquiries);
      expect(view.filterActive).toBe(true);
    },
  );

  it("puts a refused lead back on top, once", () => {
    const back = withLeadOnTop(leads, { _id: "mail", name: "Mail" });
    expect(back.map((l) => l._id)).toEqual(["mail", "ig-casual", "manual-casual"]);
  });

  it.each([
    [0, null],
    [1, "1"],
    [99, "99"],
    [150, "99+"],
  ])("inbox count %i shows %j", (count, text) => {
    expect(inboxBadgeText(count)).toBe(text);
  });
});
