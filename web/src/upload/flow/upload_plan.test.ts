import { describe, expect, it } from "vitest";
import type { Booking, Client } from "../../lib";
import {
  NO_UPLOAD_RIGHT,
  NO_VIDEO_RIGHT,
  SELECT_GALLERY_FIRST,
  planRoute,
  queueSettled,
  resolveUploadRequest,
  type DeliveryTarget,
  type StartContext,
  type UploadOverrides,
} from "./upload_plan";
import { FULL_RIGHTS } from "./upload_rights";
import { EMPTY_UPLOAD_SELECTION, type UploadSelection } from "./upload_selection";

const file = (name: string) => ({ name, path: `/shoot/${name}`, size: 10 });
const MARIA: Client = { _id: "client-maria", name: "Maria Santos" };
const WEDDING: Booking = { _id: "booking-wedding", title: "Wedding", eventTitle: "Big day" };
const STORED: UploadSelection = {
  ...EMPTY_UPLOAD_SELECTION,
  selectedClient: MARIA,
  selectedBooking: WEDDING,
  selectedEventId: "event-stored",
  uploadType: "extra",
};
const TARGET: DeliveryTarget = {
  selectionId: "event-target",
  bookingId: "booking-target",
  clientName: "Target client",
  bookingName: "Target booking",
  eventName: "Target gallery",
  selectedFileNames: new Set(),
  skipReview: false,
};
const base: StartContext = {
  selection: STORED,
  storedCollections: [{ _id: "event-stored", title: "Ceremony" }],
  deliveryTarget: null,
  openGallery: null,
  detailMeta: null,
  studioName: "North Light",
  watermarkEnabled: true,
};

type Row = [string, UploadOverrides, Partial<StartContext>, Record<string, unknown> | string];

describe("start the upload", () => {
  const rows: Row[] = [
    [
      "everything from the stored selection",
      {},
      {},
      {
        uploadType: "extra",
        bookingId: "booking-wedding",
        eventId: "event-stored",
        eventName: "Ceremony",
        bookingName: "Wedding",
        clientName: "Maria Santos",
        clientId: "client-maria",
      },
    ],
    [
      "the overrides win over everything",
      {
        uploadType: "selection",
        bookingId: "b-o",
        eventId: "e-o",
        eventName: "E",
        bookingName: "B",
        clientName: "C",
        clientId: "c-o",
        extraInvoiceId: "inv-1",
      },
      { deliveryTarget: TARGET, openGallery: { galleryId: "g", bookingId: "b-g" } },
      {
        uploadType: "selection",
        bookingId: "b-o",
        eventId: "e-o",
        eventName: "E",
        bookingName: "B",
        clientName: "C",
        clientId: "c-o",
        extraInvoiceId: "inv-1",
      },
    ],
    [
      "a delivery in progress gives the type, booking and gallery",
      {},
      { deliveryTarget: TARGET, openGallery: { galleryId: "g", bookingId: "b-g" } },
      { uploadType: "edited", bookingId: "booking-target", eventId: "event-target" },
    ],
    [
      "the open gallery's booking comes before the stored one",
      {},
      { openGallery: { galleryId: "g", bookingId: "b-g" } },
      { bookingId: "b-g", eventId: "event-stored" },
    ],
    [
      "the detail's booking name comes before the stored booking's title",
      {},
      { detailMeta: { bookingName: "From the detail" } },
      { bookingName: "From the detail" },
    ],
    [
      "a booking without a title gives its event title",
      {},
      {
        selection: { ...STORED, selectedBooking: { _id: "b", title: "  ", eventTitle: "Big day" } },
      },
      { bookingName: "Big day" },
    ],
    [
      "manual client mode takes the written names, trimmed",
      {},
      {
        selection: {
          ...STORED,
          selectedClient: null,
          manualClientName: "  Walk-in  ",
          manualEventName: " Headshots ",
          selectedEventId: null,
        },
      },
      { clientName: "Walk-in", eventName: "Headshots", clientId: undefined, eventId: undefined },
    ],
    [
      "a blank stored gallery id counts as none",
      { eventName: "Named" },
      { selection: { ...STORED, selectedEventId: "   " } },
      { eventId: undefined, eventName: "Named" },
    ],
    [
      "a booking with neither gallery nor name is refused",
      {},
      { selection: { ...STORED, selectedEventId: null } },
      SELECT_GALLERY_FIRST,
    ],
    [
      "no booking at all needs no gallery",
      {},
      { selection: EMPTY_UPLOAD_SELECTION, storedCollections: null },
      { bookingId: undefined, eventId: undefined, uploadType: "selection" },
    ],
  ];

  it.each(rows)("%s", (_, overrides, context, expected) => {
    const answer = resolveUploadRequest([file("a.jpg")], overrides, { ...base, ...context });
    if (typeof expected === "string") {
      expect(answer).toEqual({ error: expected });
      return;
    }
    expect("request" in answer).toBe(true);
    if ("request" in answer) expect(answer.request).toMatchObject(expected);
  });

  it("sends the files, the studio and the stored watermark flag", () => {
    const answer = resolveUploadRequest(
      [file("a.jpg"), file("b.mov")],
      {},
      {
        ...base,
        watermarkEnabled: false,
      },
    );
    expect(answer).toMatchObject({
      request: {
        filePaths: [file("a.jpg"), file("b.mov")],
        studioName: "North Light",
        watermarkEnabled: false,
        showNobraLogo: false,
      },
    });
  });
});

describe("routing a batch", () => {
  const photos = [file("a.jpg"), file("b.CR3")];
  const videos = [file("c.mov")];
  const onlyReview = { ...FULL_RIGHTS, deliver: false, extra: false };
  const onlyDeliver = { ...FULL_RIGHTS, review: false, extra: false };

  it.each([
    [
      "review photos",
      photos,
      "selection",
      FULL_RIGHTS,
      false,
      { kind: "send", files: photos, type: "selection", videosAfter: [], warning: null },
    ],
    [
      "a review batch with videos sends the videos as finals after the photos",
      [...photos, ...videos],
      "selection",
      FULL_RIGHTS,
      false,
      { kind: "send", files: photos, type: "selection", videosAfter: videos, warning: null },
    ],
    [
      "a review batch of videos only goes as finals",
      videos,
      "selection",
      FULL_RIGHTS,
      false,
      { kind: "send", files: videos, type: "edited", videosAfter: [], warning: null },
    ],
    [
      "videos in a shared gallery without the delivery right are left out with a warning",
      [...photos, ...videos],
      "selection",
      onlyReview,
      true,
      { kind: "send", files: photos, type: "selection", videosAfter: [], warning: NO_VIDEO_RIGHT },
    ],
    [
      "only videos without the delivery right are refused",
      videos,
      "selection",
      onlyReview,
      true,
      { kind: "refused", warning: NO_VIDEO_RIGHT },
    ],
    [
      "delivery without its right is refused",
      photos,
      "edited",
      onlyReview,
      true,
      { kind: "refused", warning: NO_UPLOAD_RIGHT },
    ],
    [
      "review without its right is refused",
      photos,
      "selection",
      onlyDeliver,
      true,
      { kind: "refused", warning: NO_UPLOAD_RIGHT },
    ],
    [
      "delivery sends the whole batch",
      [...photos, ...videos],
      "edited",
      FULL_RIGHTS,
      false,
      {
        kind: "send",
        files: [...photos, ...videos],
        type: "edited",
        videosAfter: [],
        warning: null,
      },
    ],
    [
      "extras in a shared gallery are refused",
      photos,
      "extra",
      { ...FULL_RIGHTS, extra: false },
      true,
      { kind: "refused", warning: NO_UPLOAD_RIGHT },
    ],
  ] as const)("%s", (_, files, type, rights, shared, expected) => {
    expect(planRoute(files, type, rights, shared)).toEqual(expected);
  });
});

describe("cancelling the delivery review", () => {
  const done = { status: "completed" };
  it.each([
    ["a finished queue is cleared", [done, done], null, true],
    ["failed files stay for their retry", [done, { status: "failed" }], null, false],
    ["a running upload goes on", [done, { status: "uploading" }], null, false],
    ["waiting files go on", [{ status: "queued" }], null, false],
    ["a queue still being prepared goes on", [done], "Preparing 2 of 3 files...", false],
    ["an empty queue has nothing to clear", [], null, false],
  ])("%s", (_, files, preparing, cleared) => {
    expect(queueSettled(files, preparing)).toBe(cleared);
  });
});
