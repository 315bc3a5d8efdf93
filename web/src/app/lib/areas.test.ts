import { describe, expect, it } from "vitest";
import type { StudioMembership } from "../../lib";
import {
  areaContent,
  areaVisibility,
  galleryListScope,
  guardArea,
  visibleSidebarItems,
  type AreaId,
  type AreaVisibility,
  type OriginArea,
  type VisibilityInput,
} from "./areas";

const membership = (fields: Partial<StudioMembership> = {}): StudioMembership => ({
  id: "m1",
  ...fields,
});

const input = (fields: Partial<VisibilityInput> = {}): VisibilityInput => ({
  user: {},
  membership: null,
  canCreateBookings: true,
  sharedBookingCount: null,
  ...fields,
});

/** A membership that may not see galleries and has no timesheet. */
const blindMembership = membership({ default_permissions: { canViewGallery: false } });

const own = areaVisibility(input());
const ownWithoutBookings = areaVisibility(input({ user: { can_create_own_bookings: false } }));
const blind = areaVisibility(input({ membership: blindMembership, canCreateBookings: false }));
const timesheetMember = areaVisibility(
  input({
    membership: membership({ can_use_timesheet: true, can_create_expenses: true }),
    canCreateBookings: false,
  }),
);

describe("areaVisibility", () => {
  it.each([
    ["no permissions at all", {}, true],
    ["only upload for delivery", { canViewGallery: false, canUploadEdited: true }, true],
    ["snake_case selections review", { can_view_gallery: false, can_view_selections: true }, true],
    ["gallery access explicitly off", { canViewGallery: false }, false],
    [
      "gallery access off, management off",
      { can_view_gallery: false, canManageEvents: false },
      false,
    ],
  ])("galleries in a membership: %s", (_case, permissions, shown) => {
    const flags = areaVisibility(
      input({ membership: membership({ default_permissions: permissions }) }),
    );
    expect(flags.showGalleries).toBe(shown);
  });

  it.each([
    ["the user's own switch wins", { show_shared_tab: false }, 5, false],
    [
      "shared count while the list loads",
      { shared_booking_count: 2, can_create_own_bookings: false },
      null,
      true,
    ],
    [
      "the loaded list replaces the count",
      { shared_booking_count: 2, can_create_own_bookings: false },
      0,
      false,
    ],
    ["own bookings open the tab", {}, 0, true],
  ])("bookings in the own studio: %s", (_case, user, sharedBookingCount, shown) => {
    expect(areaVisibility(input({ user, sharedBookingCount })).showCollaboration).toBe(shown);
  });

  it("a membership follows the studio's rights, not the user's", () => {
    const flags = areaVisibility(
      input({
        user: { show_shared_tab: true },
        membership: membership(),
        canCreateBookings: false,
      }),
    );
    expect(flags).toStrictEqual({
      inMembership: true,
      showHome: false,
      showGalleries: true,
      showCollaboration: false,
      showStudioCrm: false,
      showMoney: false,
      showAlbums: false,
      showTimesheet: false,
      showExpenses: false,
    });
  });

  it.each([
    [
      "own studio",
      own,
      ["home", "selections", "collaboration", "timesheet", "clients", "money", "album"],
    ],
    [
      "own studio without own bookings",
      ownWithoutBookings,
      ["home", "selections", "timesheet", "album"],
    ],
    [
      "membership with timesheet and expenses",
      timesheetMember,
      ["selections", "timesheet", "expenses"],
    ],
    ["membership without gallery access", blind, []],
  ])("sidebar entries: %s", (_case, flags, ids) => {
    expect(visibleSidebarItems(flags).map((item) => item.id)).toStrictEqual(ids);
  });
});

describe("guardArea", () => {
  it.each<[string, AreaId, AreaVisibility, OriginArea | null, AreaId]>([
    ["own studio keeps every area", "money", own, null, "money"],
    ["people without own bookings", "clients", ownWithoutBookings, null, "selections"],
    ["money without own bookings", "money", ownWithoutBookings, null, "selections"],
    [
      "bookings from the timesheet inside a membership",
      "collaboration",
      timesheetMember,
      "timesheet",
      "collaboration",
    ],
    ["bookings in a membership otherwise", "collaboration", timesheetMember, null, "selections"],
    ["bookings from home does not count", "collaboration", timesheetMember, "home", "selections"],
    ["albums in a membership", "album", timesheetMember, null, "selections"],
    ["expenses in the own studio", "expenses", own, null, "home"],
    ["timesheet in a membership without one", "timesheet", blind, null, "selections"],
    ["expenses where granted", "expenses", timesheetMember, null, "expenses"],
    ["home in a membership", "home", timesheetMember, null, "selections"],
    ["studio settings areas in a membership", "ratecard", timesheetMember, null, "selections"],
    ["studio page in the own studio", "studio", own, null, "studio"],
    ["home without galleries and timesheet", "home", blind, null, "selections"],
    ["galleries without gallery access stay put", "selections", blind, null, "selections"],
  ])("%s", (_case, area, flags, origin, expected) => {
    expect(guardArea(area, flags, origin)).toBe(expected);
  });

  it("sends a member without galleries to the timesheet", () => {
    const flags = areaVisibility(
      input({ membership: membership({ ...blindMembership, can_use_timesheet: true }) }),
    );
    expect(guardArea("selections", flags, null)).toBe("timesheet");
    expect(guardArea("home", flags, null)).toBe("timesheet");
  });

  it("every area settles in one step", () => {
    const areas: AreaId[] = [
      "home",
      "selections",
      "collaboration",
      "timesheet",
      "clients",
      "money",
    ];
    for (const flags of [own, ownWithoutBookings, blind, timesheetMember]) {
      for (const area of [
        ...areas,
        "expenses",
        "album",
        "studio",
        "ratecard",
        "scheduling",
      ] as AreaId[]) {
        const landed = guardArea(area, flags, null);
        expect(guardArea(landed, flags, null)).toBe(landed);
      }
    }
  });
});

describe("galleries without gallery access", () => {
  it("show an empty state and load no list", () => {
    expect(areaContent("selections", blind)).toStrictEqual({ kind: "no-gallery-access" });
    expect(galleryListScope(blindMembership, blind, false)).toBeNull();
  });

  it.each([
    ["own studio", null, own, false, { kind: "own" }],
    [
      "membership",
      membership({ id: "m7" }),
      timesheetMember,
      false,
      { kind: "membership", membershipId: "m7" },
    ],
    ["while switching", null, own, true, null],
  ])("gallery list of the %s", (_case, active, flags, switching, scope) => {
    expect(galleryListScope(active, flags, switching)).toStrictEqual(scope);
  });

  it("other areas fill with their screen", () => {
    expect(areaContent("selections", own)).toStrictEqual({ kind: "screen", area: "selections" });
    expect(areaContent("timesheet", blind)).toStrictEqual({ kind: "screen", area: "timesheet" });
  });
});
