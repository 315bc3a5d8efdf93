import type { BookingCalendarEntry, DateOverride } from "../../../lib";
import {
  blockConfirmationText,
  isBlockedDay,
  scheduleEntrySubtitle,
  scheduleEntryTitle,
  toggledOverrides,
} from "./schedule_days";

const entry = (fields: Partial<BookingCalendarEntry>): BookingCalendarEntry => ({
  id: "e",
  ...fields,
});

describe("schedule days", () => {
  const custom: DateOverride = {
    date: "2027-03-06",
    type: "custom_hours",
    ranges: [{ startTime: "10:00", endTime: "12:00" }],
  };
  const blockedForCalendar: DateOverride = {
    date: "2027-03-06",
    type: "blocked",
    calendarIds: ["cal-main"],
  };
  const otherDay: DateOverride = { date: "2027-03-07", type: "blocked" };

  it("does not take custom hours for a block, and blocks beside them", () => {
    expect(isBlockedDay([custom], "2027-03-06")).toBe(false);
    expect(toggledOverrides([custom], "2027-03-06")).toEqual([
      custom,
      { date: "2027-03-06", type: "blocked" },
    ]);
  });

  it("unblocks every blocked entry of the day, also those naming calendars", () => {
    const overrides = [
      custom,
      blockedForCalendar,
      { date: "2027-03-06", type: "blocked" as const },
      otherDay,
    ];
    expect(isBlockedDay(overrides, "2027-03-06")).toBe(true);
    expect(toggledOverrides(overrides, "2027-03-06")).toEqual([custom, otherDay]);
  });

  it.each([
    [
      [entry({ eventTitle: "Lena" })],
      "This day has 1 booking (Lena). Blocking it only stops new bookings \u2014 existing ones stay.",
    ],
    [
      [entry({ eventTitle: " Lena " }), entry({ clientName: "Tom" })],
      "This day has 2 bookings (Lena, Tom). Blocking it only stops new bookings \u2014 existing ones stay.",
    ],
  ])("words the block confirmation", (entries, text) => {
    expect(blockConfirmationText(entries)).toBe(text);
  });

  it.each([
    [
      { eventTitle: "Portraits", clientName: "Lena", eventTime: "14:00", eventHours: 2 },
      "Portraits",
      "2:00 PM \u00b7 2 hrs \u00b7 Lena",
    ],
    [{ clientName: "Lena", isAllDay: true }, "Lena", "All day \u00b7 Booking"],
    [{}, "Booking", "Booking"],
  ])("titles the entry %j", (fields, title, subtitle) => {
    expect(scheduleEntryTitle(entry(fields))).toBe(title);
    expect(scheduleEntrySubtitle(entry(fields))).toBe(subtitle);
  });
});
