import { describe, expect, it } from "vitest";
import type { Booking } from "../../lib";
import { guardArea, areaVisibility, type AreaId } from "./areas";
import {
  backToDashboard,
  galleryBack,
  openBookingFrom,
  planNavigation,
  returnLabel,
  workspaceLanding,
  type NavigationSource,
  type NavigationState,
  type ReopenBooking,
} from "./navigation";

describe("return labels", () => {
  it.each([
    ["timesheet", "Back to Timesheet"],
    ["selections", "Back to Gallery"],
    ["home", "Back to Dashboard"],
    [null, "Back to Dashboard"],
  ] as const)("origin %s", (origin, label) => {
    expect(returnLabel(origin)).toBe(label);
  });
});

describe("planNavigation", () => {
  it.each<[NavigationSource, AreaId, AreaId, boolean, boolean]>([
    ["sidebar", "selections", "selections", true, true],
    ["sidebar", "selections", "money", false, true],
    ["sidebar", "home", "selections", true, false],
    ["palette", "selections", "selections", true, false],
    ["menu", "selections", "album", false, false],
  ])("%s from %s to %s", (source, current, target, markViewed, closeGallery) => {
    expect(planNavigation(current, target, source)).toStrictEqual({
      state: { area: target, originArea: null },
      markAllGalleriesViewed: markViewed,
      closeOpenGallery: closeGallery,
    });
  });

  it("navigating elsewhere forgets the timesheet's bookings exception", () => {
    const member = areaVisibility({
      user: {},
      membership: { id: "m1", can_use_timesheet: true },
      canCreateBookings: false,
      sharedBookingCount: null,
    });
    const opened = openBookingFrom("timesheet", "b1");
    expect(guardArea(opened.state.area, member, opened.state.originArea)).toBe("collaboration");
    const { state } = planNavigation("collaboration", "collaboration", "palette");
    expect(guardArea(state.area, member, state.originArea)).toBe("selections");
  });
});

describe("opening and leaving", () => {
  const booking = { _id: "b1", title: "Wedding" } as Booking;

  it.each([
    ["home", { tab: "collaboration", bookingId: "b1", booking }],
    ["selections", { tab: "collaboration", bookingId: "b1", booking }],
  ] as const)("a booking from %s remembers its origin", (origin, reopen) => {
    expect(openBookingFrom(origin, "b1", booking)).toStrictEqual({
      state: { area: "collaboration", originArea: origin },
      reopen,
    });
  });

  it.each<[string, NavigationState, ReopenBooking | null, NavigationState, ReopenBooking | null]>([
    [
      "the wizard's return target wins",
      { area: "selections", originArea: "home" },
      { tab: "clients", bookingId: "b2" },
      { area: "clients", originArea: "home" },
      { tab: "clients", bookingId: "b2" },
    ],
    [
      "back to the origin",
      { area: "selections", originArea: "timesheet" },
      null,
      { area: "timesheet", originArea: null },
      null,
    ],
    [
      "no origin stays on the list",
      { area: "selections", originArea: null },
      null,
      { area: "selections", originArea: null },
      null,
    ],
  ])("gallery back: %s", (_case, current, target, state, reopen) => {
    expect(galleryBack(current, target)).toStrictEqual({ state, reopen });
  });

  it.each([
    [true, "selections"],
    [false, "home"],
  ] as const)("a workspace change in a membership=%s lands on %s", (inMembership, area) => {
    expect(workspaceLanding(inMembership)).toStrictEqual({ area, originArea: null });
  });

  it("back to the dashboard forgets the origin", () => {
    expect(backToDashboard()).toStrictEqual({ area: "home", originArea: null });
  });
});
