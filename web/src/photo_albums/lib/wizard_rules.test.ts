import {
  bookingMatchesSearch,
  canBuildAlbumFromBooking,
  clampCustomSide,
  parsePhotoCount,
  photoCountHint,
  suggestedPhotoCount,
  typedCustomSide,
  wizardBookings,
  type WizardBooking,
} from "./wizard_rules";

describe("the photo count field", () => {
  it.each([
    ["0", 20, null, null, "Enter a number from 1 to 200."],
    ["201", 20, null, null, "Enter a number from 1 to 200."],
    ["abc", 20, null, null, "Enter a number from 1 to 200."],
    ["80", 2, null, null, "80 photos need at least 9 pages."],
    ["30", 20, 1, null, "These collections have 1 edited photo. Upload more to fill 30."],
    ["30", 20, 12, null, "These collections have 12 edited photos. Upload more to fill 30."],
    ["45", 20, 300, 45, "Your client picked 45 photos. All of them go in."],
    ["40.4", 20, 300, 45, "You or your client pick up to 40 photos, and all of them are placed."],
    ["", 20, 0, null, "No edited photos in these collections yet. Upload edits before generating."],
    [
      "",
      20,
      300,
      null,
      "Leave blank and the AI picks the best of the 300 edited photos for the pages.",
    ],
    ["", 20, null, null, "Leave blank and the AI picks the best photos for the pages."],
  ])("%j with %d pages, %j in collections, %j picks: %s", (text, pages, total, picks, hint) => {
    expect(
      photoCountHint({
        input: parsePhotoCount(text),
        maxPages: pages,
        collectionTotal: total,
        clientPicks: picks,
      }),
    ).toBe(hint);
  });

  it.each([
    [45, 20, 2, 200, 45],
    [null, 45, 300, 20, 45],
    [null, null, 300, 20, 150],
    [null, null, 300, 2, 21],
    [null, null, 1, 20, 1],
    [null, null, 0, 20, null],
    [null, null, null, 20, null],
  ])(
    "suggests from seed %j, picks %j, total %j, %d pages: %j",
    (seed, picks, total, pages, want) => {
      expect(
        suggestedPhotoCount({
          seedCount: seed,
          clientPicks: picks,
          collectionTotal: total,
          maxPages: pages,
        }),
      ).toBe(want);
    },
  );
});

describe("custom sides", () => {
  it.each([
    ["45", 30],
    ["", 4],
    ["x", 4],
    ["12.5", 12.5],
    ["2", 2],
  ])("typing %j leaves %d", (text, want) => expect(typedCustomSide(text)).toBe(want));

  it.each([
    [2, 4],
    [31, 30],
    [12.3, 12.5],
  ])("leaving %d makes it %d", (value, want) => expect(clampCustomSide(value)).toBe(want));
});

describe("bookings in the wizard", () => {
  const own = { _id: "b1", title: "Wedding", client_name: "Ana Ruiz", booking_code: "AR-7" };
  const shared = (access: Record<string, unknown> | undefined): WizardBooking => ({
    _id: "b2",
    title: "Gala",
    client_name: "Lee",
    owner: { name: "Mo Studio" },
    isShared: true,
    ...(access ? { access } : {}),
  });

  it.each([
    ["", true],
    ["ana", true],
    ["WEDD", true],
    ["ar-7", true],
    ["gala", false],
  ])("search %j matches the own booking: %s", (query, want) =>
    expect(bookingMatchesSearch(own, query)).toBe(want),
  );

  it("finds a shared booking by its owner", () =>
    expect(bookingMatchesSearch(shared(undefined), "mo stu")).toBe(true));

  it.each([
    ["no access record", undefined, true],
    ["owner access", { is_owner: true }, true],
    ["upload of edits", { permissions: { can_upload_edited: true } }, true],
    ["view only", { permissions: { can_view_gallery: true } }, false],
  ])("a shared booking with %s may be used: %s", (_, access, want) =>
    expect(canBuildAlbumFromBooking(shared(access))).toBe(want),
  );

  it("lists own bookings, then new shared ones, then new standalone collections", () => {
    const list = wizardBookings(
      [own],
      [{ ...own }, { _id: "b2" }],
      [{ _id: "b2" }, { _id: "c9", title: "Portraits" }],
    );
    expect(list.map((b) => [b._id, !!b.isShared, !!b.isStandalone])).toEqual([
      ["b1", false, false],
      ["b2", true, false],
      ["c9", false, true],
    ]);
  });
});
