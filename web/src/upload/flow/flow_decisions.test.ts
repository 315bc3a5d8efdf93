import { describe, expect, it } from "vitest";
import type { Selection } from "../../lib";
import {
  afterDone,
  galleryContextFor,
  queueWasReview,
  reviewBeforeStart,
  reviewTarget,
  typeChoiceFor,
} from "./flow_decisions";
import type { PendingConfirm } from "./flow_state";
import { FULL_RIGHTS } from "./upload_rights";
import { EMPTY_UPLOAD_SELECTION, type UploadSelection } from "./upload_selection";

const photo = { name: "a.jpg", path: "/a.jpg", size: 1 };
const video = { name: "clip.mp4", path: "/clip.mp4", size: 1 };
const OPEN = { galleryId: "g-open", bookingId: "b-open", shared: false };
const STORED: UploadSelection = {
  ...EMPTY_UPLOAD_SELECTION,
  selectedClient: { _id: "c-1", name: "Stored Client" },
  selectedBooking: { _id: "b-stored", title: "Stored booking" },
  selectedEventId: "g-stored",
};
const GALLERY = {
  _id: "g-open",
  client_name: "Gallery Client",
  booking_name: "Gallery booking",
  event_title: "Gallery title",
  files: [],
} as unknown as Selection;

describe("where a delivery goes and under which names", () => {
  it.each([
    ["the caller's names come first", { clientName: "Caller" }, null, undefined, "Caller"],
    ["then the open detail's", {}, { clientName: "Detail" }, undefined, "Detail"],
    ["then the gallery's own", {}, null, undefined, "Gallery Client"],
  ])("%s", (_, context, meta, listedTitle, clientName) => {
    const target = reviewTarget("g-open", "b-open", GALLERY, {
      context,
      meta,
      stored: STORED,
      listedTitle,
    });
    expect(target.clientName).toBe(clientName);
  });

  it.each([
    ["the gallery's title in the booking's list", "Listed", { ...GALLERY }, "Listed"],
    ["the gallery's own title", undefined, { ...GALLERY }, "Gallery title"],
    ["Untitled when nothing names it", undefined, { ...GALLERY, event_title: "" }, "Untitled"],
  ])("the gallery is named by %s", (_, listedTitle, gallery, eventName) => {
    const target = reviewTarget("g-open", "b-open", gallery as Selection, {
      meta: null,
      stored: STORED,
      listedTitle,
    });
    expect(target.eventName).toBe(eventName);
  });

  it("names a gallery just created by its own names before the service lists it", () => {
    const pending = { eventId: "g-new", eventTitle: "New", bookingName: "B", clientName: "C" };
    expect(galleryContextFor("g-new", pending, OPEN, { eventName: "Other" })).toEqual({
      bookingId: "b-open",
      eventName: "New",
      bookingName: "B",
      clientName: "C",
    });
    expect(galleryContextFor("g-open", pending, null, null).eventName).toBe("Untitled");
  });
});

describe("what a confirmed batch does", () => {
  const pending = (type: PendingConfirm["type"], files = [photo]): PendingConfirm => ({
    files,
    type,
    overrides: {},
  });
  it.each([
    ["finals of photos into the open gallery are reviewed", pending("edited"), OPEN, "g-open"],
    ["finals go to the stored gallery without one open", pending("edited"), null, "g-stored"],
    ["finals of videos only start at once", pending("edited", [video]), OPEN, null],
    ["photos for review start at once", pending("selection"), OPEN, null],
  ])("%s", (_, batch, openGallery, reviewed) => {
    const facts = { selection: STORED, openGallery, storedCollections: null };
    expect(reviewBeforeStart(batch, facts)).toBe(reviewed);
  });

  it("starts at once when no booking is known to review against", () => {
    const facts = { selection: EMPTY_UPLOAD_SELECTION, openGallery: null, storedCollections: [] };
    expect(reviewBeforeStart({ ...pending("edited"), overrides: { eventId: "g-1" } }, facts)).toBe(
      null,
    );
  });
});

describe("the type dialog a batch gets", () => {
  const REVIEW_ONLY = { ...FULL_RIGHTS, deliver: false, extra: false };
  it.each([
    ["an open gallery", FULL_RIGHTS, { reported: "new", status: "new" }, true],
    [
      "a gallery the client has finished",
      FULL_RIGHTS,
      { reported: "delivered", status: "delivered" },
      false,
    ],
    ["a status loaded, none reported", FULL_RIGHTS, { status: "new" }, true],
    ["an empty status reported", FULL_RIGHTS, { reported: "", status: "new" }, false],
  ])("review is offered for %s", (_, rights, status, canReview) => {
    const choice = typeChoiceFor([photo], "b-1", rights, { ...status, submittedAt: null });
    expect(choice?.canReview).toBe(canReview);
  });

  it("gives no dialog where only review is allowed and the gallery is closed for it", () => {
    expect(
      typeChoiceFor([photo], "b-1", REVIEW_ONLY, { status: "delivered", submittedAt: null }),
    ).toBeNull();
  });
});

describe("the end of a run", () => {
  it.each([
    ["a run with no gallery", null, "g-1", false, "clear"],
    ["a run into the open gallery", "g-1", "g-1", false, "refresh-open-gallery"],
    ["a run into another gallery", "g-2", "g-1", false, "open-uploaded-gallery"],
    ["a run whose gallery was opened already", "g-2", "g-1", true, "clear"],
  ] as const)("Done on %s", (_, target, open, opened, next) => {
    expect(afterDone(target, open, opened)).toBe(next);
  });

  it.each([
    ["files sent for review", [{ uploadType: "selection" as const }], "edited", true],
    ["finals", [{ uploadType: "edited" as const }], "selection", false],
    ["untyped files of a review gallery", [{}], "selection", true],
    ["untyped files of a delivery", [{}], "edited", false],
  ] as const)("a queue of %s was a review run", (_, files, galleryType, review) => {
    expect(queueWasReview(files, galleryType)).toBe(review);
  });
});
