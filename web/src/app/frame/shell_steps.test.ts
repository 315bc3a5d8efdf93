import type { Booking } from "../../lib";
import type { FrameShortcut } from "../palette/frame_shortcuts";
import {
  createdCollectionStep,
  galleryListSource,
  leaveQuestion,
  liveNoticeTouchesGalleries,
  marksAllGalleriesViewed,
  shortcutStep,
  uploadsJustSettled,
  type ShortcutFacts,
} from "./shell_steps";

const allShown: ShortcutFacts = {
  visibility: { showCollaboration: true, showAlbums: true },
  galleryShown: false,
  inOwnStudio: true,
};
const noneShown: ShortcutFacts = {
  visibility: { showCollaboration: false, showAlbums: false },
  galleryShown: false,
  inOwnStudio: false,
};

describe("what a frame shortcut does", () => {
  it.each<[FrameShortcut, Partial<ShortcutFacts>, unknown]>([
    ["toggle-palette", {}, { kind: "toggle-palette" }],
    ["focus-album", {}, { kind: "focus-album" }],
    ["go-selections", {}, { kind: "go", target: "selections" }],
    ["go-collaboration", {}, { kind: "go", target: "collaboration" }],
    ["go-album", {}, { kind: "frame", action: { type: "open-album-area" } }],
    // With a gallery shown the files panel opens; without, the wizard makes a gallery first.
    ["add-files", { galleryShown: true }, { kind: "pick-files" }],
    ["add-files", {}, { kind: "new-gallery-wizard" }],
    ["add-files", { inOwnStudio: false }, { kind: "none" }],
    ["close-gallery", {}, { kind: "close-gallery" }],
  ])("%s with %j: %j", (shortcut, facts, step) => {
    expect(shortcutStep(shortcut, { ...allShown, ...facts })).toEqual(step);
  });

  it.each<[FrameShortcut, unknown]>([
    // Hidden areas are not opened by their keys; the always-present ones still are.
    ["go-collaboration", { kind: "none" }],
    ["go-album", { kind: "none" }],
    ["go-selections", { kind: "go", target: "selections" }],
    ["add-files", { kind: "none" }],
    ["focus-album", { kind: "focus-album" }],
  ])("%s where the area is hidden: %j", (shortcut, step) => {
    expect(shortcutStep(shortcut, noneShown)).toEqual(step);
  });

  it("picks files in another studio's gallery, where no wizard is offered", () => {
    expect(shortcutStep("add-files", { ...noneShown, galleryShown: true })).toEqual({
      kind: "pick-files",
    });
  });
});

describe("the frame's reactions to outside events", () => {
  it.each([
    ["selections", true],
    ["collaboration", false],
    ["home", false],
  ] as const)("going to %s counts the new galleries seen: %s", (area, marks) => {
    expect(marksAllGalleriesViewed(area)).toBe(marks);
  });

  it.each([
    [null, null],
    [{ kind: "own" } as const, undefined],
    [{ kind: "membership", membershipId: "m1" } as const, "m1"],
  ])("loads the gallery list for scope %j from %j", (scope, source) => {
    expect(galleryListSource(scope)).toBe(source);
  });

  it.each([
    [{ type: "selection.submitted" }, true],
    [{ type: "gallery.liked" }, true],
    [{ type: "gallery.downloaded" }, true],
    [{ type: "booking.created" }, false],
    [{ type: 7 }, false],
    [{}, false],
    [null, false],
    ["gallery.liked", false],
  ])("a live notice %j reloads the galleries: %s", (detail, reloads) => {
    expect(liveNoticeTouchesGalleries(detail)).toBe(reloads);
  });

  it.each([
    [false, true, true],
    [true, true, false],
    [false, false, false],
    [true, false, false],
  ])("uploads complete %s then %s settle now: %s", (was, now, settled) => {
    expect(uploadsJustSettled(was, now)).toBe(settled);
  });

  it.each([
    [{ title: "Wedding", eventTitle: "Party" }, 'Leave "Wedding"?'],
    [{ title: "", eventTitle: "Party" }, 'Leave "Party"?'],
    [{}, 'Leave ""?'],
  ])("asks before leaving %j", (booking, start) => {
    expect(leaveQuestion({ _id: "b1", ...booking } as Booking)).toBe(
      `${start} You will lose access until re-invited.`,
    );
  });
});

describe("a collection the wizard made", () => {
  const made = {
    eventId: "e9",
    bookingId: "b2",
    eventTitle: "Portraits",
    bookingName: "",
    clientName: "Ana",
  };
  const now = new Date("2026-03-04T05:06:07.000Z");
  const listed = { _id: "b2", eventDate: "2026-05-01", bookingCode: "BK-2" } as Booking;
  const picked = { _id: "b2", eventDate: "2026-06-01", bookingCode: "BK-P" } as Booking;

  it.each([
    ["the picked booking", picked, [listed], "2026-06-01", "BK-P"],
    [
      "the listed booking of that id",
      null,
      [{ _id: "b1" } as Booking, listed],
      "2026-05-01",
      "BK-2",
    ],
    ["no booking known, dated now", null, [{ _id: "b1" } as Booking], now.toISOString(), null],
  ])("is listed at once from %s", (_, chosen, known, date, code) => {
    const step = createdCollectionStep(made, chosen, known, now);
    expect(step.entry).toMatchObject({
      eventId: "e9",
      bookingId: "b2",
      eventTitle: "Portraits",
      bookingName: "Booking",
      clientName: "Ana",
      bookingDate: date,
      bookingCode: code,
    });
  });

  it("opens in the frame with its names shown while its detail loads", () => {
    expect(createdCollectionStep(made, null, [], now).action).toEqual({
      type: "collection-created",
      gallery: { galleryId: "e9", bookingId: "b2", shared: false },
      pending: { eventId: "e9", eventTitle: "Portraits", bookingName: "", clientName: "Ana" },
    });
  });
});
