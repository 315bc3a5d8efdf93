// Runs under several time zones (see scripts/test-timezones.sh): "today", "tomorrow" and weekdays are local days.
import { describe, expect, it } from "vitest";
import type { Booking, SelectionGroup } from "../../lib";
import {
  greetingFor,
  greetingHeading,
  greetingName,
  newLeadsLink,
  pipelineCounts,
  relativeDay,
  upcomingShoots,
} from "./home_texts";
import { checklistItems, checklistProgress } from "./checklist";

describe("the greeting", () => {
  it.each([
    { hour: 11, studio: "", user: "  Ana   Reyes ", heading: "Good morning, Ana!" },
    { hour: 12, studio: " North Light ", user: "Ana", heading: "Good afternoon, North Light!" },
    { hour: 18, studio: null, user: null, heading: "Good evening!" },
  ])("at $hour:00 with studio $studio and user $user", ({ hour, studio, user, heading }) => {
    expect(greetingHeading(hour, greetingName(studio, user))).toBe(heading);
  });

  it.each([
    { clock: [11, 59], greeting: "Good morning" },
    { clock: [12, 0], greeting: "Good afternoon" },
    { clock: [17, 59], greeting: "Good afternoon" },
    { clock: [18, 0], greeting: "Good evening" },
  ])("on the local clock at $clock", ({ clock: [hour, minute], greeting }) => {
    expect(greetingFor(new Date(2026, 11, 17, hour, minute).getHours())).toBe(greeting);
  });
});

describe("the upcoming shoots", () => {
  const now = new Date(2026, 11, 17, 15, 0);
  const booking = (id: string, fields: Partial<Booking>): Booking => ({
    _id: id,
    status: "confirmed",
    ...fields,
  });
  it("keeps dated bookings whose event has not ended, earliest first", () => {
    const list = upcomingShoots(
      [
        booking("later", { eventDate: "2026-12-20", eventTime: "10:00", eventHours: 2 }),
        booking("ended", { eventDate: "2026-12-17", eventTime: "12:00", eventHours: 2 }),
        booking("undated", {}),
        booking("soon", { eventDate: "2026-12-17", eventTime: "16:00", eventHours: 2 }),
      ],
      now,
    );
    expect(list.map((b) => b._id)).toEqual(["soon", "later"]);
  });

  it.each([
    { date: "2026-12-17", text: "Today" },
    { date: "2026-12-18", text: "Tomorrow" },
    { date: "2026-12-19", text: "Saturday" },
    { date: "2026-12-23", text: "Wednesday" },
    { date: "2026-12-24", text: null },
    { date: "2026-12-16", text: null },
  ])("calls $date $text", ({ date, text }) => {
    expect(relativeDay(date, now)).toBe(text);
  });

  // New York moves its clocks on 8 March and 1 November 2026: those nights last 23 and 25 hours.
  it.each([
    { now: new Date(2026, 2, 7, 0, 30), date: "2026-03-09", text: "Monday" },
    { now: new Date(2026, 2, 7, 23, 30), date: "2026-03-08", text: "Tomorrow" },
    { now: new Date(2026, 2, 8, 23, 59), date: "2026-03-14", text: "Saturday" },
    { now: new Date(2026, 2, 8, 23, 59), date: "2026-03-15", text: null },
    { now: new Date(2026, 9, 31, 23, 30), date: "2026-11-01", text: "Tomorrow" },
    { now: new Date(2026, 9, 31, 0, 0), date: "2026-11-02", text: "Monday" },
    { now: new Date(2026, 10, 1, 0, 0), date: "2026-11-07", text: "Saturday" },
    { now: new Date(2026, 10, 1, 0, 0), date: "2026-11-08", text: null },
  ])("counts calendar days across a clock change: $date from $now", ({ now: at, date, text }) => {
    expect(relativeDay(date, at)).toBe(text);
  });

  it("shows the twenty earliest of a full fetch of fifty", () => {
    const fifty = Array.from({ length: 50 }, (_, i) =>
      booking(`b${49 - i}`, { eventDate: `2027-02-${String(28 - (i % 28)).padStart(2, "0")}` }),
    );
    const list = upcomingShoots(fifty, now);
    expect(list).toHaveLength(20);
    const dates = list.map((b) => String(b.eventDate));
    expect(dates).toEqual([...dates].sort());
    expect(dates[0]).toBe("2027-02-01");
  });
});

describe("the new leads link", () => {
  it.each([
    { count: 1, text: "1 new lead" },
    { count: 7, text: "7 new leads" },
    { count: 49, text: "49 new leads" },
    { count: 50, text: "50+ new leads" },
  ])("$count", ({ count, text }) => expect(newLeadsLink(count)).toBe(text));
});

describe("the gallery pipeline", () => {
  const group = (shared: boolean, statuses: string[]): SelectionGroup => ({
    booking: { is_shared: shared, client_avatar_url: null },
    events: statuses.map((status, i) => ({
      id: `g${i}`,
      name: "Gallery",
      total_photos: 0,
      selected_count: 0,
      status,
    })),
  });
  it("counts only the studio's own galleries per stage", () => {
    expect(
      pipelineCounts([
        group(false, ["new", "delivered", "delivered", "archived"]),
        group(true, ["ready", "delivered"]),
        group(false, ["pending", "edited", "ready"]),
      ]),
    ).toEqual({ new: 1, pending: 1, ready: 1, edited: 1, delivered: 2 });
  });
});

describe("the set-up checklist", () => {
  const facts = {
    serviceCount: 1,
    clientCount: 1,
    ownedBookingCount: 1,
    deliveredGalleryCount: 1,
    paymentsConfigured: true,
  };
  it.each([
    { name: "everything done", facts, done: 5, percent: 100, title: "You're all set up!" },
    {
      name: "two of five",
      facts: { ...facts, clientCount: 0, ownedBookingCount: 0, paymentsConfigured: false },
      done: 2,
      percent: 40,
      title: "Finish setting up your studio",
    },
  ])("$name", ({ facts: given, done, percent, title }) => {
    expect(checklistProgress(checklistItems(given))).toEqual({ done, total: 5, percent, title });
  });
});
