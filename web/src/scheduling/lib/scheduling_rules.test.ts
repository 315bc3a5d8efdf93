import { afterEach, describe, expect, it, vi } from "vitest";
import type { Availability } from "../../lib";
import { isValidTimeRange, timezoneChoices, TIMEZONE_OPTIONS } from "./availability_rules";
import { bookingLink, bookingLinkLabel } from "./booking_link";
import { calendarStatusText, isSyncOn } from "./calendar_sync";
import { isOpenableConnectAddress } from "./connect_address";
import { DelayedMerge } from "./delayed_merge";
import { numberFieldText, numberFieldValue, type NumberField } from "./number_fields";
import { planSave, SaveSequence } from "./save_plan";
import { syncedAgoText } from "./synced_ago";

describe("isValidTimeRange", () => {
  it.each([
    ["09:00", "17:00", true],
    ["09:00", "09:01", true],
    ["09:00", "09:00", false],
    ["22:00", "02:00", false],
    ["17:00", "09:00", false],
  ])("%s to %s is %s", (start, end, valid) => {
    expect(isValidTimeRange(start, end)).toBe(valid);
  });
});

describe("timezoneChoices", () => {
  it("keeps a stored zone outside the offered list as an extra choice", () => {
    expect(timezoneChoices("Asia/Tokyo")).toEqual([...TIMEZONE_OPTIONS, "Asia/Tokyo"]);
  });
  it.each([null, "", "Europe/Paris"])("offers the list alone for %j", (stored) => {
    expect(timezoneChoices(stored)).toEqual([...TIMEZONE_OPTIONS]);
  });
});

describe("numberFieldValue", () => {
  it.each<[NumberField, string, number | null]>([
    ["durationMinutes", "0", 60],
    ["durationMinutes", "", 60],
    ["durationMinutes", "abc", 60],
    ["durationMinutes", "15", 15],
    ["durationMinutes", "2", 5],
    ["durationMinutes", "-30", 5],
    ["durationMinutes", "45.6", 46],
    ["minNoticeHours", "-3", 0],
    ["minNoticeHours", "2.4", 2],
    ["minNoticeHours", "x", 0],
    ["maxAdvanceDays", "0", 1],
    ["maxAdvanceDays", "-7", 1],
    ["maxAdvanceDays", "30", 30],
    ["bufferMinutes", "-10", 0],
    ["bufferMinutes", "7.5", 8],
    ["selfServeDepositPercent", "", 1],
    ["selfServeDepositPercent", "150", 99],
    ["selfServeDepositPercent", "0", 1],
    ["selfServeDepositPercent", "33.3", 33],
    ["selfServeDepositPercent", "half", null],
  ])("%s %j saves %j", (field, text, saved) => {
    expect(numberFieldValue(field, text)).toBe(saved);
  });

  it("shows the defaults of absent values", () => {
    const empty: Availability = {};
    expect(
      (["durationMinutes", "minNoticeHours", "maxAdvanceDays", "bufferMinutes"] as const).map(
        (field) => numberFieldText(field, empty),
      ),
    ).toEqual(["60", "24", "60", "0"]);
  });
});

describe("syncedAgoText", () => {
  const now = Date.parse("2026-12-18T12:00:00Z");
  const ago = (ms: number) => new Date(now - ms).toISOString();
  it.each([
    [ago(20_000), "just now"],
    [ago(90_000), "2m ago"],
    [ago(59 * 60_000), "59m ago"],
    [ago(90 * 60_000), "2h ago"],
    [ago(30 * 3_600_000), "1d ago"],
    [ago(60 * 3_600_000), "3d ago"],
  ])("%s reads %s", (time, text) => {
    expect(syncedAgoText(time, now)).toBe(text);
  });
  it.each([null, undefined, "", "not a time"])("%j gives nothing", (time) => {
    expect(syncedAgoText(time, now)).toBeNull();
  });
});

describe("calendar rows", () => {
  const connected = { platform: "google_calendar", isConnected: true, lastSyncAt: null };
  it("counts a connected calendar without a channel as syncing", () => {
    expect(isSyncOn("google_calendar", connected, [])).toBe(true);
    expect(
      isSyncOn("google_calendar", connected, [{ platform: "google_calendar", enabled: false }]),
    ).toBe(false);
    expect(isSyncOn("google_calendar", undefined, [])).toBe(false);
  });
  it.each([
    [connected, true, false, "Connected"],
    [connected, false, false, "Paused — sync is off"],
    [
      undefined,
      false,
      true,
      "Finish connecting in the browser window that opened, then come back here.",
    ],
    [undefined, false, false, "Not connected"],
  ])("status %#", (integration, syncOn, waiting, text) => {
    expect(calendarStatusText(integration, syncOn, waiting)).toBe(text);
  });
});

describe("isOpenableConnectAddress", () => {
  const service = "http://127.0.0.1:47800/api";
  it.each([
    ["https://accounts.example.com/o/auth?x=1", true],
    ["http://127.0.0.1:47800/api/integrations/google-calendar/authorize?state=a", true],
    ["http://127.0.0.1:9999/elsewhere", false],
    ["http://accounts.example.com/o/auth", false],
    ["file:///etc/passwd", false],
    ["javascript:alert(1)", false],
    ["not a url", false],
  ])("%s → %s", (address, allowed) => {
    expect(isOpenableConnectAddress(address, service)).toBe(allowed);
  });
});

describe("bookingLink", () => {
  it("escapes the slug and is the same address for copy and preview", () => {
    const link = bookingLink("https://gallery.example.com/", "north light/?#");
    expect(link).toBe("https://gallery.example.com/studio/north%20light%2F%3F%23/book");
    expect(bookingLinkLabel(link)).toBe("gallery.example.com/studio/north%20light%2F%3F%23/book");
  });
});

describe("planSave", () => {
  const valid = [{ dayOfWeek: 1, startTime: "09:00", endTime: "17:00" }];
  const invalid = [{ dayOfWeek: 1, startTime: "17:00", endTime: "09:00" }];

  it("sends a change at once while the ranges are valid", () => {
    expect(planSave({}, { bufferMinutes: 5 }, { weeklyRules: valid })).toEqual({
      send: { bufferMinutes: 5 },
      held: {},
    });
  });

  it("holds changes refused while a range is invalid and sends them with the fix", () => {
    let plan = planSave({}, { weeklyRules: invalid }, { weeklyRules: valid });
    expect(plan.send).toBeNull();
    plan = planSave(plan.held, { selfServeDepositPercent: 50 }, { weeklyRules: invalid });
    expect(plan.send).toBeNull();
    plan = planSave(plan.held, { weeklyRules: valid }, { weeklyRules: invalid });
    expect(plan).toEqual({
      send: { weeklyRules: valid, selfServeDepositPercent: 50 },
      held: {},
    });
  });
  it("holds changes while a date's custom hours end before they start", () => {
    const custom = (endTime: string) => [
      {
        date: "2027-03-10",
        type: "custom_hours" as const,
        ranges: [{ startTime: "12:00", endTime }],
      },
    ];
    let plan = planSave({}, { dateOverrides: custom("11:00") }, { weeklyRules: valid });
    expect(plan.send).toBeNull();
    plan = planSave(
      plan.held,
      { bufferMinutes: 10 },
      { weeklyRules: valid, dateOverrides: custom("11:00") },
    );
    expect(plan.send).toBeNull();
    plan = planSave(plan.held, { dateOverrides: custom("16:00") }, { weeklyRules: valid });
    expect(plan.send).toEqual({ dateOverrides: custom("16:00"), bufferMinutes: 10 });
  });
});

describe("SaveSequence", () => {
  it("lets only the latest save's answer through and ends when the last one does", () => {
    const saves = new SaveSequence();
    const older = saves.begin();
    const newer = saves.begin();
    expect(saves.isLatest(older)).toBe(false);
    expect(saves.isLatest(newer)).toBe(true);
    expect(saves.end()).toBe(false);
    expect(saves.end()).toBe(true);
  });
});

describe("DelayedMerge", () => {
  afterEach(() => vi.useRealTimers());

  it("sends the changes made within the wait together, 500 ms after the last", () => {
    vi.useFakeTimers();
    const send = vi.fn();
    const merge = new DelayedMerge<Availability>(500, send);
    merge.add({ minNoticeHours: 2 });
    vi.advanceTimersByTime(400);
    merge.add({ bufferMinutes: 15 });
    vi.advanceTimersByTime(499);
    expect(send).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(send).toHaveBeenCalledExactlyOnceWith({ minNoticeHours: 2, bufferMinutes: 15 });
  });

  it("flushes what is waiting at once, and only once", () => {
    vi.useFakeTimers();
    const send = vi.fn();
    const merge = new DelayedMerge<Availability>(500, send);
    merge.add({ durationMinutes: 15 });
    merge.flush();
    vi.advanceTimersByTime(1_000);
    merge.flush();
    expect(send).toHaveBeenCalledExactlyOnceWith({ durationMinutes: 15 });
  });
});
