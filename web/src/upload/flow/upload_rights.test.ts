import { describe, expect, it } from "vitest";
import type { Booking } from "../../lib";
import { FULL_RIGHTS, galleryRights, isSharedBookingId } from "./upload_rights";

const access = (permissions: Record<string, boolean>) => ({ permissions });
const OWN: Booking[] = [{ _id: "own-1" }, { _id: "own-marked", is_shared: true }];
const SHARED: Booking[] = [
  { _id: "shared-review", access: access({ can_upload_selection: true }) },
  {
    _id: "shared-all",
    access: access({
      can_upload_selection: true,
      can_upload_edited: true,
      can_manage_events: true,
    }),
  },
];

describe("whether a gallery's booking is shared", () => {
  it.each([
    ["a booking of the shared list", "shared-review", true],
    ["an own booking", "own-1", false],
    ["an own-list booking marked shared", "own-marked", true],
    ["a booking in neither list", "elsewhere", false],
    ["no booking", null, false],
  ])("%s: %s", (_, id, shared) => {
    expect(isSharedBookingId(id, OWN, SHARED)).toBe(shared);
  });
});

describe("what the user may do in the open gallery", () => {
  it.each([
    ["their own gallery", { bookingId: "own-1", shared: false }, FULL_RIGHTS],
    [
      "a shared gallery with the review right only",
      { bookingId: "shared-review", shared: true },
      { review: true, deliver: false, extra: false, manageEvents: false },
    ],
    [
      "a shared gallery with every right, never extras",
      { bookingId: "shared-all", shared: true },
      { review: true, deliver: true, extra: false, manageEvents: true },
    ],
    [
      "a shared gallery whose booking is not loaded",
      { bookingId: "elsewhere", shared: true },
      { review: false, deliver: false, extra: false, manageEvents: false },
    ],
  ])("%s", (_, gallery, rights) => {
    expect(galleryRights(gallery, OWN, SHARED)).toEqual(rights);
  });
});
