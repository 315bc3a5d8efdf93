import { bookingSearchPlaceholder, screenSubLine } from "./screen_texts";
import { filterSharedBookings } from "./shared_list";
import { filterCancelledBookings } from "./cancelled_list";

describe("bookings screen texts", () => {
  const base = {
    inMembership: false,
    loading: false,
    canCreateOwn: true,
    ownCount: 0,
    sharedCount: 0,
  };
  it.each([
    [{ inMembership: true, ownCount: 3 }, "Studio pipeline"],
    [{ loading: true }, "Loading…"],
    [{ ownCount: 1 }, "1 booking"],
    [{ ownCount: 12, sharedCount: 2 }, "12 bookings \u00b7 2 shared"],
    [{ canCreateOwn: false, ownCount: 4, sharedCount: 2 }, "2 shared"],
    [{}, "Pipeline \u00b7 schedule"],
    [{ canCreateOwn: false }, "Bookings shared with you"],
  ])("reads %j as %s", (changes, text) => {
    expect(screenSubLine({ ...base, ...changes })).toBe(text);
  });

  it.each([
    [true, "own", "Search studio bookings…"],
    [false, "own", "Search your bookings…"],
    [false, "shared", "Search shared bookings…"],
    [false, "cancelled", "Search cancelled bookings…"],
  ] as const)("places the search hint (membership %s, %s)", (membership, scope, text) => {
    expect(bookingSearchPlaceholder(membership, scope)).toBe(text);
  });

  it("searches shared bookings by title, event and owner, and cancelled ones by client", () => {
    const shared = [
      { _id: "1", title: "Garden party", owner_name: "Cleo Marsh", is_shared: true },
      { _id: "2", title: "Elopement", eventTitle: "Cliffs", is_shared: true },
    ];
    expect(filterSharedBookings(shared, "  MARSH ").map((b) => b._id)).toEqual(["1"]);
    expect(filterSharedBookings(shared, "cliffs").map((b) => b._id)).toEqual(["2"]);
    expect(filterSharedBookings(shared, " ")).toHaveLength(2);
    const cancelled = [{ _id: "3", title: "Portraits", clientName: "Lena Ortiz" }];
    expect(filterCancelledBookings(cancelled, "ortiz")).toHaveLength(1);
    expect(filterCancelledBookings(cancelled, "tom")).toHaveLength(0);
  });
});
