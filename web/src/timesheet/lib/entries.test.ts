// Runs under several time zones (see scripts/test-timezones.sh): day keys stay the dates written.
import { describe, expect, it } from "vitest";
import {
  entriesByDay,
  eventDayKey,
  memberEventCounts,
  splitForCell,
  toTimesheetEntries,
  visibleEntries,
  type EntryFilter,
  type TimesheetEntry,
} from "./entries";

const entry = (over: Partial<TimesheetEntry>): TimesheetEntry => ({
  bookingId: "b",
  calendarId: "cal-a",
  title: "Shoot",
  dayKey: "2027-03-20",
  allDay: false,
  memberIds: [],
  canOpen: true,
  ...over,
});

const names: Record<string, string> = { "cal-a": "Shoots", "cal-hive": "Hive" };
const filter = (over: Partial<EntryFilter> = {}): EntryFilter => ({
  calendarIds: new Set(["cal-a", "cal-hive"]),
  enabledCalendarIds: new Set(["cal-a", "cal-hive"]),
  memberIds: new Set(),
  search: "",
  calendarName: (id) => names[id],
  ...over,
});
const ids = (list: TimesheetEntry[]) => list.map((e) => e.bookingId);

describe("toTimesheetEntries", () => {
  it("reads each day's entries in order, with the studio's defaults filled in", () => {
    const entries = toTimesheetEntries(
      {
        days: {
          "2027-03-01": [
            {
              id: "b1",
              eventTitle: "",
              isAllDay: true,
              eventTime: "10:00",
              ownerAssigned: true,
              assigneeTeamMemberIds: ["tm-1"],
            },
            {
              id: "b2",
              calendarId: "cal-hive",
              eventTime: "09:30",
              eventEndTime: "11:00",
              canOpen: false,
            },
          ],
        },
        unscheduled: [{ id: "b3" }],
      } as never,
      "cal-default",
    );
    expect(entries).toMatchObject([
      {
        bookingId: "b1",
        calendarId: "cal-default",
        title: "Booking",
        allDay: true,
        startTime: undefined,
        memberIds: ["__owner__", "tm-1"],
        canOpen: true,
        dayKey: "2027-03-01",
      },
      {
        bookingId: "b2",
        calendarId: "cal-hive",
        startTime: "09:30",
        endTime: "11:00",
        memberIds: [],
        canOpen: false,
      },
    ]);
  });

  it("leaves the calendar empty when the studio has no default", () => {
    expect(toTimesheetEntries({ days: { "2027-03-01": [{ id: "b" }] } }, null)[0].calendarId).toBe(
      "",
    );
  });
});

describe("eventDayKey", () => {
  it.each([
    ["2027-03-01", "2027-03-01"],
    ["2027-03-01T23:30:00.000Z", "2027-03-01"],
    ["2027-03-01T00:30:00+14:00", "2027-03-01"],
    ["March 1st", null],
    [null, null],
    [new Date(2027, 2, 1, 23, 59), "2027-03-01"],
    [new Date(2027, 2, 1, 0, 1), "2027-03-01"],
  ])("%s is the day %s", (value, key) => {
    expect(eventDayKey(value)).toBe(key);
  });
});

describe("visibleEntries", () => {
  const all = [
    entry({ bookingId: "on-a", calendarId: "cal-a", memberIds: ["tm-1"] }),
    entry({
      bookingId: "on-hive",
      calendarId: "cal-hive",
      title: "Portraits",
      memberIds: ["__owner__"],
    }),
    entry({ bookingId: "archived", calendarId: "cal-old" }),
    entry({ bookingId: "nowhere", calendarId: "" }),
    entry({ bookingId: "client", clientName: "Rui Costa", location: "Porto" }),
  ];

  it.each<[string, Partial<EntryFilter>, string[]]>([
    ["everything", {}, ["on-a", "on-hive", "archived", "nowhere", "client"]],
    [
      "a switched-off calendar hides its entries only",
      { enabledCalendarIds: new Set(["cal-hive"]) },
      ["on-hive", "archived", "nowhere"],
    ],
    ["a calendar's name finds its entries", { search: "  HIVE " }, ["on-hive"]],
    ["client and location are searched", { search: "porto" }, ["client"]],
    [
      "a member filter keeps entries listing a filtered member",
      { memberIds: new Set(["tm-1", "tm-9"]) },
      ["on-a"],
    ],
    ["the owner is a member like any other", { memberIds: new Set(["__owner__"]) }, ["on-hive"]],
  ])("%s", (_, over, expected) => {
    expect(ids(visibleEntries(all, filter(over)))).toEqual(expected);
  });

  it("counts members on shown calendars whatever the search and member filter", () => {
    const counts = memberEventCounts(all, filter({ enabledCalendarIds: new Set(["cal-a"]) }));
    expect(Object.fromEntries(counts)).toEqual({ "tm-1": 1 });
  });
});

describe("a day's entries", () => {
  it("come all-day first, then by start time as text", () => {
    const day = entriesByDay([
      entry({ bookingId: "two", startTime: "14:00" }),
      entry({ bookingId: "nine", startTime: "09:30" }),
      entry({ bookingId: "two-b", startTime: "14:00" }),
      entry({ bookingId: "all-day", allDay: true }),
      entry({ bookingId: "untimed" }),
      entry({ bookingId: "other-day", dayKey: "2027-03-21" }),
    ]);
    expect(ids(day.get("2027-03-20")!)).toEqual(["all-day", "untimed", "nine", "two", "two-b"]);
    expect(ids(day.get("2027-03-21")!)).toEqual(["other-day"]);
  });

  it.each([
    [3, 3, 0],
    [4, 4, 0],
    [6, 4, 2],
  ])("%i entries show %i chips and %i more", (count, shown, more) => {
    const split = splitForCell(
      Array.from({ length: count }, (_, i) => entry({ bookingId: `b${i}` })),
    );
    expect([split.shown.length, split.more]).toEqual([shown, more]);
  });
});
