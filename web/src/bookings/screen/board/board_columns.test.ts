import type { Booking } from "../../../lib";
import {
  columnsFromGroups,
  columnsFromSearch,
  movedColumns,
  optimisticGroupStatus,
  withBookingPutBack,
  withoutBooking,
  withStatus,
  type BoardColumns,
} from "./board_columns";

const booking = (id: string, status: string, eventDate?: string): Booking => ({
  _id: id,
  title: id,
  status,
  eventDate,
});

describe("board columns", () => {
  const now = new Date(2026, 11, 17, 12, 0);

  it("leaves ended shoots out of Upcoming but keeps them in search results", () => {
    const past = booking("past", "active", "2026-12-10");
    const later = booking("later", "active", "2027-03-06");
    const undated = booking("undated", "pending");
    const columns = columnsFromGroups({ upcoming: [past, later, undated] }, now);
    expect(columns.upcoming.map((b) => b._id)).toEqual(["later", "undated"]);
    const found = columnsFromSearch([past, booking("gone", "declined"), booking("odd", "mystery")]);
    expect(found.upcoming.map((b) => b._id)).toEqual(["past", "odd"]);
    expect(found.cancelled.map((b) => b._id)).toEqual(["gone"]);
  });

  it.each([
    ["upcoming", "active"],
    ["in_progress", "in_selection"],
    ["delivered", "delivered"],
    ["cancelled", "active"],
  ] as const)("gives a card dropped on %s the status %s", (group, status) => {
    expect(optimisticGroupStatus(group)).toBe(status);
  });

  it("moves a booking to the top of its target and refuses a move to where it is", () => {
    const columns = columnsFromSearch([
      booking("a", "active"),
      booking("b", "in_selection"),
      booking("c", "edited"),
    ]);
    const moved = movedColumns(columns, "a", "in_progress");
    expect(moved?.upcoming).toEqual([]);
    expect(moved?.in_progress.map((b) => [b._id, b.status])).toEqual([
      ["a", "in_selection"],
      ["b", "in_selection"],
      ["c", "edited"],
    ]);
    expect(movedColumns(columns, "b", "in_progress")).toBeNull();
    expect(movedColumns(columns, "missing", "delivered")).toBeNull();
    expect(columns.upcoming.map((b) => b._id)).toEqual(["a"]);
  });

  it("puts the service's status on the booking where it is after a reload", () => {
    const reloaded = columnsFromSearch([booking("a", "delivered")]);
    expect(withStatus(reloaded, "a", "completed").delivered[0].status).toBe("completed");
  });

  it("puts a refused booking back at its old place and keeps the moves made since", () => {
    const before = columnsFromSearch([
      booking("a", "active"),
      booking("b", "active"),
      booking("c", "active"),
    ]);
    // "b" was taken out (a cancel on its way), then "c" moved on and "a" was reloaded.
    const since = movedColumns(withoutBooking(before, "b"), "c", "delivered") as BoardColumns;
    const back = withBookingPutBack(since, before, "b");
    expect(back.upcoming.map((x) => x._id)).toEqual(["a", "b"]);
    expect(back.delivered.map((x) => x._id)).toEqual(["c"]);
    expect(withBookingPutBack(since, before, "missing")).toBe(since);
  });
});
