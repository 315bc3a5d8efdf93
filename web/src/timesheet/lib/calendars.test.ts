import { describe, expect, it } from "vitest";
import {
  calendarColour,
  NEUTRAL_COLOUR,
  reconcileEnabled,
  toggleEnabled,
  toTimesheetCalendar,
} from "./calendars";

describe("calendars", () => {
  it.each([
    ["no colour", null, NEUTRAL_COLOUR],
    ["a colour that is not a record", "red", NEUTRAL_COLOUR],
    ["a colour missing a part", { solid: "#123456" }, { ...NEUTRAL_COLOUR, solid: "#123456" }],
  ])("draws %s in neutral colours", (_, color, expected) => {
    expect(calendarColour(color as never)).toEqual(expected);
  });

  it("reads a member's role from whether they may add events", () => {
    const record = { id: "c", name: "Hive", can_create_events: true, booking_count: 3 };
    expect(toTimesheetCalendar(record, false)).toMatchObject({
      myRole: "editor",
      canCreateEvents: true,
      eventCount: 3,
    });
    expect(toTimesheetCalendar({ ...record, can_create_events: false }, false).myRole).toBe(
      "viewer",
    );
    expect(toTimesheetCalendar(record, true).myRole).toBe("owner");
    expect(toTimesheetCalendar({ id: "c", name: "x" }, true)).not.toHaveProperty("canCreateEvents");
  });

  it("keeps the last shown calendar on", () => {
    expect([...toggleEnabled(new Set(["a"]), "a")]).toEqual(["a"]);
    expect([...toggleEnabled(new Set(["a", "b"]), "a")]).toEqual(["b"]);
    expect([...toggleEnabled(new Set(["b"]), "a")].sort()).toEqual(["a", "b"]);
  });

  it("switches new calendars on, drops gone ones, and shows all when none is left", () => {
    expect([...reconcileEnabled(new Set(["a"]), ["a", "b"], ["a", "b", "c"])]).toEqual(["a", "c"]);
    expect([...reconcileEnabled(new Set(["b"]), ["a", "b"], ["a"])]).toEqual(["a"]);
  });
});
