import { describe, expect, it } from "vitest";
import type { Booking, Client } from "../../lib";
import {
  EMPTY_UPLOAD_SELECTION,
  alignBookingWithClient,
  alignGalleryWithCollections,
  dropMissingClient,
  matchManualClient,
  parseUploadSelection,
  typeForRights,
  withoutBooking,
  type UploadSelection,
} from "./upload_selection";

const MARIA: Client = { _id: "c-maria", name: "Maria Santos" };
const LENA: Client = { _id: "c-lena", name: "Lena Park" };
const WEDDING: Booking = { _id: "b-wedding", title: "Wedding", clientId: "c-maria" };
const stored = (extra: Partial<UploadSelection>): UploadSelection => ({
  ...EMPTY_UPLOAD_SELECTION,
  ...extra,
});

describe("reading the stored upload selection", () => {
  it.each([
    ["nothing stored", null, EMPTY_UPLOAD_SELECTION],
    ["a list", [1, 2], EMPTY_UPLOAD_SELECTION],
    [
      "a whole selection",
      {
        selectedClient: MARIA,
        selectedBooking: WEDDING,
        selectedEventId: "e1",
        uploadType: "edited",
      },
      stored({
        selectedClient: MARIA,
        selectedBooking: WEDDING,
        selectedEventId: "e1",
        uploadType: "edited",
      }),
    ],
    [
      "unreadable fields",
      {
        selectedClient: "Maria",
        selectedBooking: {},
        selectedEventId: 7,
        uploadType: "raw",
        manualClientName: 3,
      },
      EMPTY_UPLOAD_SELECTION,
    ],
  ])("%s", (_, raw, expected) => {
    expect(parseUploadSelection(raw)).toEqual(expected);
  });
});

describe("keeping the selection in step with the data", () => {
  it("selects the client a manual name matches, trimmed and case ignored", () => {
    const change = matchManualClient(stored({ manualClientName: "  maria SANTOS " }), [
      LENA,
      MARIA,
    ]);
    expect(change?.selection).toMatchObject({ selectedClient: MARIA, manualClientName: "" });
    expect(matchManualClient(stored({ manualClientName: "Nobody" }), [MARIA])).toBeNull();
  });

  it("drops a deleted client with its booking, gallery and the delivery", () => {
    const change = dropMissingClient(
      stored({ selectedClient: MARIA, selectedBooking: WEDDING, selectedEventId: "e1" }),
      [LENA],
    );
    expect(change).toEqual({
      selection: stored({}),
      dropDelivery: true,
    });
    expect(dropMissingClient(stored({ selectedClient: MARIA }), [MARIA])).toBeNull();
  });

  it.each([
    [
      "another client's booking is dropped",
      [{ ...WEDDING, clientId: "c-lena" }],
      { selectedBooking: null, selectedEventId: null },
      true,
    ],
    [
      "a booking that is gone is dropped",
      [],
      { selectedBooking: null, selectedEventId: null },
      true,
    ],
    [
      "the client's booking takes its fresh record",
      [{ ...WEDDING, title: "Wedding (renamed)" }],
      { selectedBooking: { ...WEDDING, title: "Wedding (renamed)" }, selectedEventId: "e1" },
      false,
    ],
  ])("%s", (_, bookings, expected, dropDelivery) => {
    const change = alignBookingWithClient(
      stored({ selectedClient: MARIA, selectedBooking: WEDDING, selectedEventId: "e1" }),
      bookings as Booking[],
    );
    expect(change?.selection).toMatchObject(expected);
    expect(change?.dropDelivery).toBe(dropDelivery);
  });

  it.each([
    ["a gallery not among the collections is dropped", "e9", [{ _id: "e1" }, { _id: "e2" }], null],
    ["the only collection is selected", null, [{ _id: "e1" }], "e1"],
    ["a known gallery stays", "e2", [{ _id: "e1" }, { _id: "e2" }], undefined],
    ["several collections select none", null, [{ _id: "e1" }, { _id: "e2" }], undefined],
  ])("%s", (_, selected, collections, expected) => {
    const change = alignGalleryWithCollections(stored({ selectedEventId: selected }), collections);
    if (expected === undefined) expect(change).toBeNull();
    else expect(change?.selection.selectedEventId).toBe(expected);
  });

  it.each([
    ["selection", { review: false, deliver: true }, "edited"],
    ["edited", { review: true, deliver: false }, "selection"],
    ["extra", { review: true, deliver: true }, "extra"],
    ["edited", { review: false, deliver: false }, "edited"],
  ] as const)("%s with %j becomes %s", (type, rights, expected) => {
    expect(typeForRights(type, rights)).toBe(expected);
  });
});

describe("leaving a booking", () => {
  it.each([
    [
      "the selected booking goes with its gallery",
      stored({ selectedClient: MARIA, selectedBooking: WEDDING, selectedEventId: "e1" }),
      stored({ selectedClient: MARIA }),
    ],
    [
      "another booking leaves the selection alone",
      stored({ selectedBooking: { _id: "b-x" } }),
      null,
    ],
    ["nothing selected", EMPTY_UPLOAD_SELECTION, null],
  ])("%s", (_, selection, expected) => {
    expect(withoutBooking(selection, "b-wedding")).toEqual(expected);
  });
});
