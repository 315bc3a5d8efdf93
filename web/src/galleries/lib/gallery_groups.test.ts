import {
  addLocalCollection,
  capitalizeWords,
  galleryListKey,
  mergeGalleryGroups,
  parseSortMode,
  sortGalleryGroups,
  sortGalleryGroupsBy,
  type GalleryGroup,
} from "./gallery_groups";
import {
  DEFAULT_GALLERY_FILTERS,
  applyGalleryFilters,
  bookingOptionsForClient,
  galleryFilterOptions,
  statusCounts,
  type GalleryFilters,
} from "./gallery_filters";
import { event, group } from "./testing";

const ids = (groups: GalleryGroup[]) =>
  groups.map((g) => `${g.booking.id}:${g.events.map((e) => e.id).join(",")}`);

describe("gallery group order", () => {
  it.each([
    [
      "groups by their newest gallery, galleries newest first",
      [
        group("a", [event("a1", "2026-01-01T00:00:00Z"), event("a2", "2026-03-01T00:00:00Z")]),
        group("b", [event("b1", "2026-02-01T00:00:00Z")]),
      ],
      ["a:a2,a1", "b:b1"],
    ],
    [
      "missing and unparsable times count as 0; equal times keep their order",
      [
        group("a", [event("a1", null)]),
        group("b", [event("b1", "not a date")]),
        group("c", [event("c1", "2026-01-01T00:00:00Z")]),
      ],
      ["c:c1", "a:a1", "b:b1"],
    ],
    [
      "equal gallery times by name",
      [group("a", [event("zeta", "2026-01-01T00:00:00Z"), event("alpha", "2026-01-01T00:00:00Z")])],
      ["a:alpha,zeta"],
    ],
  ])("%s", (_, groups, expected) => {
    expect(ids(sortGalleryGroups(groups))).toEqual(expected);
  });

  it.each(["default", "name"] as const)(
    "gives the same group objects when the same groups are sorted again (%s)",
    (mode) => {
      const groups = [
        group("a", [event("a1", "2026-01-01T00:00:00Z"), event("a2", "2026-03-01T00:00:00Z")]),
        group("b", [event("b1", "2026-02-01T00:00:00Z")]),
      ];
      const first = sortGalleryGroupsBy(groups, mode);
      const again = sortGalleryGroupsBy(groups, mode);
      expect(again).toEqual(first);
      again.forEach((g, i) => expect(g).toBe(first[i]));
      // Sorting what was sorted also keeps the objects, and the given groups stay as they were.
      sortGalleryGroupsBy(first, mode).forEach((g, i) => expect(g).toBe(first[i]));
      expect(groups[0].events.map((e) => e.id)).toEqual(["a1", "a2"]);
      expect(first.find((g) => g.booking.id === "a")?.events.map((e) => e.id)).toEqual([
        "a2",
        "a1",
      ]);
    },
  );

  it("sorts by client name, else booking name, for the name mode", () => {
    const groups = [
      group("b1", [event("x", "2027-01-01T00:00:00Z")], { client_name: "  zoe " }),
      group("b2", [event("y", "2020-01-01T00:00:00Z")], { client_name: null, name: "Ana wedding" }),
      group("b3", [event("z", "2021-01-01T00:00:00Z")], { client_name: "Marta" }),
    ];
    expect(sortGalleryGroupsBy(groups, "name").map((g) => g.booking.id)).toEqual([
      "b2",
      "b3",
      "b1",
    ]);
    expect(sortGalleryGroupsBy(groups, "recent").map((g) => g.booking.id)).toEqual([
      "b1",
      "b3",
      "b2",
    ]);
  });

  it.each([
    ["name", "name"],
    ["recent", "recent"],
    ["size", "default"],
    [null, "default"],
  ])("a stored sort %s reads as %s", (stored, mode) => {
    expect(parseSortMode(stored)).toBe(mode);
  });
});

describe("merging pages and local collections", () => {
  it("keeps groups in order of first appearance and adds only new galleries", () => {
    const merged = mergeGalleryGroups(
      [group("a", [event("a1", null)]), group("b", [event("b1", null)])],
      [group("b", [event("b1", null), event("b2", null)]), group("c", [event("c1", null)])],
    );
    expect(ids(merged)).toEqual(["a:a1", "b:b1,b2", "c:c1"]);
  });

  it("keeps the objects of groups a further page adds nothing to, and never edits the pages", () => {
    const first = [group("a", [event("a1", null)]), group("b", [event("b1", null)])];
    const page = [
      group("b", [event("b1", null), event("b2", null)]),
      group("a", [event("a1", null)]),
    ];
    const merged = mergeGalleryGroups(first, page);
    expect(ids(merged)).toEqual(["a:a1", "b:b1,b2"]);
    expect(merged[0]).toBe(first[0]);
    expect(merged[1]).not.toBe(first[1]);
    expect(ids(first)).toEqual(["a:a1", "b:b1"]);
    expect(ids(page)).toEqual(["b:b1,b2", "a:a1"]);
  });

  const info = { eventId: "new1", eventTitle: "Reception", bookingId: "a", bookingName: "A" };
  const now = new Date("2026-05-01T10:00:00Z");

  it.each([
    ["into its booking's group, first", [group("a", [event("a1", null)])], ["a:new1,a1"]],
    ["unchanged when already listed", [group("a", [event("new1", null)])], ["a:new1"]],
    ["as a new group first otherwise", [group("b", [event("b1", null)])], ["a:new1", "b:b1"]],
  ])("puts a local collection %s", (_, groups, expected) => {
    const result = addLocalCollection(groups, info, now);
    expect(ids(result)).toEqual(expected);
  });

  it("gives the placeholder status new and the current time", () => {
    const [created] = addLocalCollection([], { ...info, bookingDate: null }, now);
    expect(created.events[0]).toMatchObject({ status: "new", updated_at: now.toISOString() });
    expect(created.booking).toMatchObject({ date: now.toISOString(), booking_code: "" });
  });
});

describe("texts and keys", () => {
  it.each([
    ["  ana   reyes ", "Ana   Reyes"],
    ["mcDonald o'neil", "McDonald O'neil"],
    ["élodie", "Élodie"],
    ["", ""],
  ])("capitalizeWords(%j) is %j", (text, expected) => {
    expect(capitalizeWords(text)).toBe(expected);
  });

  it.each([
    [undefined, "  Ade ", "own:Ade"],
    ["m1", "", "m1:__all__"],
    [null, "   ", "own:__all__"],
  ])("galleryListKey(%j, %j) is %j", (membership, q, key) => {
    expect(galleryListKey(membership, q)).toBe(key);
  });
});

describe("gallery filters", () => {
  const groups = [
    group(
      "w",
      [event("w1", null, { status: "delivered" }), event("w2", null, { status: "pending" })],
      {
        client_name: "Maria Santos",
        name: "maria — wedding",
        booking_code: "NL-1",
      },
    ),
    group("p", [event("p1", null, { status: "pending" })], {
      client_name: " maria santos",
      name: "Maria — Portraits",
    }),
    group("s", [event("s1", null, { status: "new" })], {
      client_name: "Rui",
      name: "Garden",
      is_shared: true,
      owner_name: "cleo",
    }),
  ];
  const filters = (patch: Partial<GalleryFilters>) => ({ ...DEFAULT_GALLERY_FILTERS, ...patch });

  it.each<[string, Partial<GalleryFilters>, string, string[]]>([
    ["mine by default", {}, "", ["w:w1,w2", "p:p1"]],
    ["shared scope", { scope: "shared" }, "", ["s:s1"]],
    ["all scope", { scope: "all" }, "", ["w:w1,w2", "p:p1", "s:s1"]],
    ["status keeps only matching galleries", { status: "delivered" }, "", ["w:w1"]],
    ["client by trimmed lower-case name", { clientKey: "maria santos" }, "", ["w:w1,w2", "p:p1"]],
    ["booking", { bookingId: "p" }, "", ["p:p1"]],
    ["search in the booking code", {}, "nl-1", ["w:w1,w2"]],
    ["search in a gallery name", { scope: "all" }, "S1", ["s:s1"]],
    ["search finding nothing", {}, "zzz", []],
  ])("%s", (_, patch, query, expected) => {
    expect(ids(applyGalleryFilters(groups, filters(patch), query))).toEqual(expected);
  });

  it("offers distinct clients and their bookings, title-cased and sorted", () => {
    const options = galleryFilterOptions(groups);
    expect(options.clients).toEqual([
      { value: "maria santos", label: "Maria Santos" },
      { value: "rui", label: "Rui" },
    ]);
    expect(bookingOptionsForClient(groups, "maria santos").map((o) => o.label)).toEqual([
      "Maria — Portraits",
      "Maria — Wedding",
    ]);
    expect(options.statuses.map((o) => o.label)).toEqual([
      "New",
      "Pending",
      "Ready for edit",
      "Edited",
      "Delivered",
    ]);
  });

  it("counts galleries per status", () => {
    expect(statusCounts(groups)).toEqual({
      all: 4,
      new: 1,
      pending: 2,
      ready: 0,
      edited: 0,
      delivered: 1,
    });
  });
});
