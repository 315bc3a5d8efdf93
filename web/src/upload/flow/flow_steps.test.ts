import { describe, expect, it, vi } from "vitest";
import type { Booking, CollectedFile, Selection } from "../../lib";
import type { UploadManagerState, UploadRequest } from "../lib/upload_manager";
import { createFlowSteps, type FlowPorts } from "./flow_steps";
import { INITIAL_FLOW_STATE, currentDelivery, flowReducer, type FlowState } from "./flow_state";
import type { FrameUploadsInput, GalleryNames, UploadGallery } from "./gallery_facts";
import { INITIAL_STORED_STATE, type StoredUploadState } from "./stored_selection";
import { galleryRights } from "./upload_rights";

const file = (name: string): CollectedFile => ({ name, path: `/card/${name}`, size: 10 });
const PHOTOS = [file("a.jpg"), file("b.jpg")];
const OWN: UploadGallery = { galleryId: "g-1", bookingId: "b-1", shared: false };
const SHARED: UploadGallery = { galleryId: "g-2", bookingId: "b-2", shared: true };
const sharedBooking = (access: Record<string, boolean>): Booking => ({
  _id: "b-2",
  title: "Shared wedding",
  access: { permissions: access },
});

/** A gallery as the service returns it; `picked` names the files the client selected. */
function gallery(id: string, extra: Partial<Selection> & { picked?: string[] } = {}): Selection {
  const { picked = [], ...rest } = extra;
  return {
    _id: id,
    booking_id: "b-1",
    booking_code: "CODE",
    booking_name: "Wedding",
    client_name: "Maria Santos",
    client_avatar_url: null,
    event_title: "Ceremony",
    selection_status: picked.length > 0 ? "ready" : "new",
    selection_limit: 0,
    selection_locked: false,
    color_theme: null,
    total_photos: 2,
    selected_count: picked.length,
    delivered_at: "",
    selection_submitted_at: null,
    skipped_count: 0,
    files: picked.map((name) => ({ _id: name, file_name: name, selected: true })),
    ...rest,
  } as Selection;
}

interface Setup {
  openGallery?: UploadGallery | null;
  sharedBookings?: Booking[];
  galleries?: Selection[];
  skipConfirm?: boolean | null;
  storedSkip?: boolean;
  detailMeta?: GalleryNames;
  queue?: Partial<UploadManagerState>;
}

/** The steps over the real reducer, with the store, the service and the engine faked. */
function drive(setup: Setup = {}) {
  let flow: FlowState = setup.detailMeta
    ? flowReducer(INITIAL_FLOW_STATE, { type: "detail-reported", meta: setup.detailMeta })
    : INITIAL_FLOW_STATE;
  let stored: StoredUploadState = {
    ...INITIAL_STORED_STATE,
    restored: true,
    skipConfirm: setup.skipConfirm === undefined ? false : setup.skipConfirm,
  };
  let frameDelivery: string | null = null;
  const input: FrameUploadsInput = {
    openGallery: setup.openGallery === undefined ? OWN : setup.openGallery,
    pendingCollection: null,
    area: "selections",
    inGalleries: true,
    ownBookings: [],
    sharedBookings: setup.sharedBookings ?? [],
    user: null,
    refreshGalleries: vi.fn(),
    refreshBookingLists: vi.fn(),
    showGallery: vi.fn(),
    deliveryGalleryId: null,
    onDeliveryChanged: (id) => {
      frameDelivery = id;
    },
  };
  const galleries = new Map((setup.galleries ?? []).map((g) => [g._id, g]));
  const failures: string[] = [];
  const queue = { files: [], preparingStatus: null, uploadTarget: null, ...setup.queue };
  const engine = {
    getState: () => queue as UploadManagerState,
    startUpload: vi.fn<(request: UploadRequest) => Promise<void>>(async () => undefined),
    clearQueue: vi.fn(async () => undefined),
  };
  const ports: FlowPorts = {
    facts: () => ({
      input: { ...input, deliveryGalleryId: frameDelivery },
      stored,
      flow,
      deliveryTarget: currentDelivery(flow, frameDelivery).deliveryTarget,
      rights: galleryRights(input.openGallery, input.ownBookings, input.sharedBookings),
    }),
    engine,
    dispatch: (action) => {
      flow = flowReducer(flow, action);
    },
    setDeliveryTarget: (target) => {
      flow = flowReducer(flow, { type: "delivery-set", target });
      frameDelivery = target?.selectionId ?? null;
    },
    saveSelection: (selection) => {
      stored = { ...stored, selection };
    },
    skipConfirmFromNowOn: () => {
      stored = { ...stored, skipConfirm: true };
    },
    readSkipConfirm: async () => setup.storedSkip === true,
    loadGallery: async (id) => {
      await Promise.resolve();
      const found = galleries.get(id);
      if (!found) throw new Error("404");
      return found;
    },
    fail: (text) => failures.push(text),
    logError: () => undefined,
  };
  const steps = createFlowSteps(ports);
  const started = () =>
    engine.startUpload.mock.calls.map(([request]) => ({
      type: request.uploadType,
      files: request.filePaths.map((f) => f.name),
      eventName: request.eventName,
    }));
  return {
    steps,
    engine,
    input,
    failures,
    started,
    flow: () => flow,
    delivery: () => currentDelivery(flow, frameDelivery),
  };
}

describe("adding photos to the open gallery", () => {
  it.each([
    ["no gallery is open", { openGallery: null }, PHOTOS, { failure: "Select a gallery first" }],
    [
      "the gallery has no booking, not even on the service",
      {
        openGallery: { galleryId: "g-1", bookingId: null, shared: false },
        galleries: [gallery("g-1", { booking_id: null })],
      },
      PHOTOS,
      { failure: "This gallery is not linked to a booking yet" },
    ],
    [
      "one of the files is no photo or video",
      {},
      [file("a.jpg"), file("notes.txt")],
      { warning: "Unsupported file type: notes.txt" },
    ],
    [
      "a gallery of the studio still open for review",
      { detailMeta: { selectionStatus: "new" } },
      PHOTOS,
      { choice: { canReview: true, defaultUploadType: undefined } },
    ],
    [
      "a gallery whose client submitted a selection",
      { galleries: [gallery("g-1", { selection_submitted_at: "2026-01-02T10:00:00Z" })] },
      PHOTOS,
      { choice: { canReview: true, defaultUploadType: "edited" } },
    ],
    [
      "a shared gallery where the user may only review, once the client has finished",
      {
        openGallery: SHARED,
        sharedBookings: [sharedBooking({ can_upload_selection: true })],
        detailMeta: { selectionStatus: "delivered" },
      },
      PHOTOS,
      { confirm: "selection" },
    ],
  ])("%s", async (_, setup: Setup, files, outcome) => {
    const run = drive(setup);
    await run.steps.addPhotos(files);
    const flow = run.flow();
    expect({
      failure: run.failures[0],
      warning: flow.warning ?? undefined,
      choice: flow.typeChoice
        ? {
            canReview: flow.typeChoice.canReview,
            defaultUploadType: flow.typeChoice.defaultUploadType,
          }
        : undefined,
      confirm: flow.pendingConfirm?.type,
    }).toEqual(outcome);
    expect(run.engine.startUpload).not.toHaveBeenCalled();
  });
});

describe("a type chosen for a batch", () => {
  it("sends the photos for review first and their videos as finals after them", async () => {
    const run = drive({ detailMeta: { selectionStatus: "new", eventName: "Ceremony" } });
    await run.steps.addPhotos([file("a.jpg"), file("clip.mp4")]);
    run.steps.chooseType("selection");
    await vi.waitFor(() => expect(run.flow().pendingConfirm).not.toBeNull());
    await run.steps.confirmPending(false);
    expect(run.started()).toEqual([{ type: "selection", files: ["a.jpg"], eventName: "Ceremony" }]);
    run.steps.sendFollowUp();
    run.steps.sendFollowUp();
    expect(run.started()[1]).toEqual({
      type: "edited",
      files: ["clip.mp4"],
      eventName: "Ceremony",
    });
    expect(run.started()).toHaveLength(2);
  });

  it("holds finals for the client's selection to be checked, then sends them under its names", async () => {
    const run = drive({
      detailMeta: { selectionStatus: "ready" },
      galleries: [gallery("g-1", { picked: ["a.jpg"] })],
    });
    await run.steps.addPhotos(PHOTOS);
    run.steps.chooseType("edited");
    await vi.waitFor(() => expect(run.delivery().reviewFiles).toEqual(PHOTOS));
    expect(run.delivery().deliveryTarget).toMatchObject({
      selectionId: "g-1",
      clientName: "Maria Santos",
      eventName: "Ceremony",
      selectedFileNames: new Set(["a.jpg"]),
    });
    run.steps.confirmReview([PHOTOS[0]]);
    expect(run.started()).toEqual([{ type: "edited", files: ["a.jpg"], eventName: "Ceremony" }]);
    expect(run.delivery()).toEqual({ deliveryTarget: null, reviewFiles: null });
  });

  it.each([
    ["asks first when the user did not opt out", false, undefined, "asked"],
    ["starts at once when the user opted out", true, undefined, "started"],
    ["reads the store when the choice is not known yet", null, true, "started"],
  ])("%s", async (_, skipConfirm, storedSkip, outcome) => {
    const run = drive({ skipConfirm, storedSkip, detailMeta: { selectionStatus: "new" } });
    await run.steps.addPhotos(PHOTOS);
    run.steps.chooseType("extra");
    await vi.waitFor(() =>
      expect(run.flow().pendingConfirm !== null || run.started().length > 0).toBe(true),
    );
    expect(run.flow().pendingConfirm ? "asked" : "started").toBe(outcome);
  });

  it("refuses a type the shared booking does not allow, and says why", async () => {
    const run = drive({
      openGallery: SHARED,
      sharedBookings: [sharedBooking({ can_upload_selection: true, can_upload_edited: true })],
      detailMeta: { selectionStatus: "new" },
    });
    await run.steps.addPhotos(PHOTOS);
    run.steps.chooseType("extra");
    await vi.waitFor(() =>
      expect(run.flow().warning).toBe("You don't have permission to upload here"),
    );
    expect(run.flow().pendingConfirm).toBeNull();
  });
});

describe("the detail's deliver button", () => {
  it("arms a delivery named after the gallery, which the frame hears of", async () => {
    const run = drive({ galleries: [gallery("g-1", { picked: ["a.jpg"] })] });
    await run.steps.uploadEdited("g-1");
    expect(run.flow().galleryUploadType).toBe("edited");
    expect(run.delivery().deliveryTarget).toMatchObject({
      selectionId: "g-1",
      bookingName: "Wedding",
      skipReview: false,
    });
  });

  it("says so when the gallery cannot be loaded", async () => {
    const run = drive();
    await run.steps.uploadEdited("g-missing");
    expect(run.failures).toEqual(["Could not open delivery upload"]);
    expect(run.delivery().deliveryTarget).toBeNull();
  });
});

describe("the end of a run", () => {
  it.each([
    ["every file is done", [{ status: "completed" }], true],
    ["a file is still being sent", [{ status: "completed" }, { status: "uploading" }], false],
    ["a file failed and waits for its retry", [{ status: "failed" }], false],
  ])("cancelling the review when %s", async (_, files, cleared) => {
    const run = drive({
      galleries: [gallery("g-1", { picked: ["a.jpg"] })],
      queue: { files: files as UploadManagerState["files"] },
    });
    await run.steps.uploadEdited("g-1");
    run.steps.cancelReview();
    expect(run.delivery().deliveryTarget).toBeNull();
    expect(run.engine.clearQueue).toHaveBeenCalledTimes(cleared ? 1 : 0);
  });

  it.each([
    ["the open gallery", "g-1", "refresh"],
    ["another gallery", "g-9", "open"],
  ])("Done on a run into %s", (_, eventId, outcome) => {
    const run = drive({ queue: { uploadTarget: { eventId, bookingId: "b-1" } } });
    run.steps.done();
    expect(run.engine.clearQueue).toHaveBeenCalled();
    expect(run.input.refreshGalleries).toHaveBeenCalledTimes(1);
    expect(run.input.showGallery).toHaveBeenCalledTimes(outcome === "open" ? 1 : 0);
    expect(run.flow().finishedOpened).toBe(outcome === "open");
  });

  it("Done after the gallery was opened once only clears the queue", () => {
    const run = drive({ queue: { uploadTarget: { eventId: "g-9", bookingId: "b-1" } } });
    run.steps.done();
    run.steps.done();
    expect(run.input.showGallery).toHaveBeenCalledTimes(1);
  });
});
