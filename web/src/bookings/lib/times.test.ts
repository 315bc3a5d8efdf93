// Runs under several time zones (see scripts/test-timezones.sh): every expectation is in
// local calendar terms, so it must hold in each of them.
import { describe, expect, it } from "vitest";
import {
  formatShortDate,
  formatEventDateRange,
  isMultiDayEvent,
  isRealDate,
  realDateOrNull,
} from "./calendar_dates";
import {
  bookingEventEnd,
  customReminderMinutes,
  daysSinceDate,
  endTimeFromPackages,
  formatClockTime,
  formatDuration,
  hoursBetween,
  isBeforeEventEnd,
  isPastDate,
  parseClockTime,
  reminderLabel,
  serviceDurationMinutes,
  shootAgoText,
  toggleReminder,
} from "./times";

const local = (y: number, m: number, d: number, h = 0, min = 0, s = 0, ms = 0) =>
  new Date(y, m - 1, d, h, min, s, ms);
const key = (date: Date) =>
  `${date.getFullYear()}-${String(date.getMonth() + 1).padStart(2, "0")}-${String(date.getDate()).padStart(2, "0")}`;

describe("calendar dates", () => {
  it.each([
    ["1972-01-01", true],
    ["1970-01-01", false],
    ["", false],
    ["  ", false],
    ["2025-02-30", false],
    ["nonsense", false],
    ["2025-03-06T10:00:00Z", true],
  ])("isRealDate(%j) is %s", (text, real) => {
    expect(isRealDate(text)).toBe(real);
  });

  it("prints bare dates as the day written", () => {
    expect(formatShortDate("2027-03-06")).toBe("Mar 6, 2027");
    expect(formatShortDate(" 2025-12-31 ")).toBe("Dec 31, 2025");
    expect(realDateOrNull(" 2025-01-02 ")).toBe("2025-01-02");
  });

  it.each([
    ["2025-03-03", null, "Mar 3, 2025"],
    ["2025-03-03", "2025-03-05", "Mar 3–5, 2025"],
    ["2025-03-30", "2025-04-02", "Mar 30 – Apr 2, 2025"],
    ["2024-12-30", "2025-01-02T00:00:00Z", "Dec 30, 2024 – Jan 2, 2025"],
    ["2025-03-03", "2025-03-01", "Mar 3, 2025"],
    ["2025-13-03", null, null],
  ])("range %s to %s", (start, end, text) => {
    expect(formatEventDateRange(start, end)).toBe(text);
  });

  it("tells multi-day events", () => {
    expect(isMultiDayEvent("2025-03-03", "2025-03-04")).toBe(true);
    expect(isMultiDayEvent("2025-03-03", "2025-03-03")).toBe(false);
    expect(isMultiDayEvent(null, "2025-03-04")).toBe(false);
  });
});

describe("clock and durations", () => {
  it.each([
    [30, "30mins"],
    [60, "1hr"],
    [90, "1hr 30mins"],
    [150, "2hrs 30mins"],
  ])("formatDuration(%s)", (minutes, text) => expect(formatDuration(minutes)).toBe(text));

  it.each([
    ["9:05", 545],
    ["23:59", 1439],
    [" 07:00 ", 420],
    ["24:00", null],
    ["7:60", null],
    ["7:00pm", null],
    ["", null],
  ])("parseClockTime(%j)", (text, minutes) => expect(parseClockTime(text)).toBe(minutes));

  it("wraps clock times and package ends past midnight", () => {
    expect(formatClockTime(-30)).toBe("23:30");
    expect(formatClockTime(1500)).toBe("01:00");
    expect(endTimeFromPackages("23:00", [{ durationMinutes: 120 }])).toBe("01:00");
    expect(endTimeFromPackages("10:00", [{ durationMinutes: 60, isAllDay: true }])).toBeNull();
  });

  it("counts package quantities up and all-day packages as no duration", () => {
    expect(serviceDurationMinutes([{ durationMinutes: 90, quantity: 1.5 }])).toBe(180);
    expect(serviceDurationMinutes([{ durationMinutes: 90, quantity: Number.NaN }])).toBe(90);
    expect(serviceDurationMinutes([{ durationMinutes: 0 }])).toBeNull();
  });

  it.each([
    ["10:00", "10:00", 24],
    ["22:30", "01:00", 2.5],
    ["09:00", "17:20", 8.33],
    ["09:00", "", null],
  ])("hoursBetween(%s, %s)", (start, end, hours) => expect(hoursBetween(start, end)).toBe(hours));
});

describe("event end", () => {
  it.each([
    [
      "overnight without an end date",
      { eventDate: "2026-05-10", eventTime: "22:00", eventEndTime: "02:00" },
      local(2026, 5, 11, 2),
    ],
    [
      "no overnight with an end date",
      {
        eventDate: "2026-05-10",
        eventEndDate: "2026-05-10",
        eventTime: "22:00",
        eventEndTime: "02:00",
      },
      local(2026, 5, 10, 2),
    ],
    [
      "a start time alone",
      { eventDate: "2026-05-10", eventTime: "14:30" },
      local(2026, 5, 10, 14, 30),
    ],
    [
      "all day over three days",
      { eventDate: "2026-05-10", eventEndDate: "2026-05-12", isAllDay: true },
      local(2026, 5, 12, 23, 59, 59, 999),
    ],
    [
      "an end date before the start",
      { eventDate: "2026-05-10T09:00:00Z", eventEndDate: "2026-05-01", isAllDay: true },
      local(2026, 5, 10, 23, 59, 59, 999),
    ],
    ["no times", { eventDate: "2026-05-10" }, local(2026, 5, 10, 23, 59, 59, 999)],
  ])("%s", (_, booking, end) => {
    expect(bookingEventEnd(booking)?.getTime()).toBe(end.getTime());
  });

  it("treats a booking without a date as not over", () => {
    expect(bookingEventEnd({ eventDate: "soon" })).toBeNull();
    expect(isBeforeEventEnd({})).toBe(true);
    expect(isBeforeEventEnd({ eventDate: "2000-01-01" })).toBe(false);
  });

  it("compares dates with today's local day", () => {
    const now = local(2026, 3, 8, 0, 30);
    expect(isPastDate("2026-03-08", now)).toBe(false);
    expect(isPastDate("2026-03-07", now)).toBe(true);
    expect(isPastDate("1970-01-01", now)).toBe(false);
    expect(daysSinceDate(key(local(2026, 3, 1)), local(2026, 3, 31, 23))).toBe(30);
    expect(daysSinceDate("2030-01-01", now)).toBe(0);
    expect([0, 1, 3].map(shootAgoText)).toEqual([
      "Shoot was today",
      "Shoot was yesterday",
      "Shoot was 3 days ago",
    ]);
  });
});

describe("reminders", () => {
  it.each([
    [2, "days", 2880],
    [90, "minutes", 90],
    [3, "minutes", null],
    [8, "days", null],
    [1.5, "hours", null],
    [0, "hours", null],
  ] as const)("%s %s is %s minutes", (amount, unit, minutes) => {
    expect(customReminderMinutes(amount, unit)).toBe(minutes);
  });

  it.each([
    [2880, "2 days before"],
    [1440, "1 day before"],
    [60, "1 hour before"],
    [180, "3 hours before"],
    [90, "90 min before"],
    [1, "1 min before"],
  ])("labels %s minutes", (minutes, label) => expect(reminderLabel(minutes)).toBe(label));

  it("toggles values keeping the list ascending", () => {
    expect(toggleReminder([10, 60], 30)).toEqual([10, 30, 60]);
    expect(toggleReminder([10, 30, 60], 30)).toEqual([10, 60]);
  });
});
