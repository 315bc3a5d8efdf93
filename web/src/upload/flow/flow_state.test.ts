import { describe, expect, it } from "vitest";
import { INITIAL_FLOW_STATE, currentDelivery, flowReducer, type FlowState } from "./flow_state";
import type { DeliveryTarget } from "./upload_plan";

const TARGET: DeliveryTarget = {
  selectionId: "g-1",
  bookingId: "b-1",
  clientName: "Maria",
  bookingName: "Wedding",
  eventName: "Ceremony",
  selectedFileNames: new Set(),
  skipReview: false,
};
const FILES = [{ name: "a.jpg", path: "/a.jpg", size: 1 }];
const state = (extra: Partial<FlowState>): FlowState => ({ ...INITIAL_FLOW_STATE, ...extra });

describe("the upload flow's state", () => {
  it.each([
    [
      "a deliver-only gallery turns review into delivery",
      state({ galleryUploadType: "selection" }),
      { type: "rights-changed", rights: { review: false, deliver: true } },
      { galleryUploadType: "edited" },
    ],
    [
      "a review-only gallery turns delivery into review",
      state({ galleryUploadType: "edited" }),
      { type: "rights-changed", rights: { review: true, deliver: false } },
      { galleryUploadType: "selection" },
    ],
    [
      "a closed gallery takes its names and warning along",
      state({ detailMeta: { eventName: "Ceremony" }, warning: "Unsupported file type: a.txt" }),
      { type: "gallery-gone" },
      { detailMeta: null, warning: null },
    ],
    [
      "the deliver button closes the review and the confirmation",
      state({
        heldReview: FILES,
        pendingConfirm: { files: FILES, type: "selection", overrides: {} },
      }),
      { type: "delivery-opened" },
      { galleryUploadType: "edited", heldReview: null, pendingConfirm: null },
    ],
    [
      "upload more after a review run goes back to review",
      state({ galleryUploadType: "edited", finishedOpened: true }),
      { type: "cleared-for-more", endsReview: true },
      { galleryUploadType: "selection", finishedOpened: false },
    ],
    [
      "upload more after finals keeps the type",
      state({ galleryUploadType: "edited", finishedOpened: true }),
      { type: "cleared-for-more", endsReview: false },
      { galleryUploadType: "edited", finishedOpened: false },
    ],
  ] as const)("%s", (_, before, action, after) => {
    expect(flowReducer(before, action)).toMatchObject(after);
  });

  it("keeps the same record when the detail reports the same names again", () => {
    const meta = { clientName: "Maria", eventName: "Ceremony", selectionStatus: "new" };
    const once = flowReducer(INITIAL_FLOW_STATE, { type: "detail-reported", meta });
    expect(flowReducer(once, { type: "detail-reported", meta: { ...meta } })).toBe(once);
    const changed = flowReducer(once, {
      type: "detail-reported",
      meta: { ...meta, selectionStatus: "ready" },
    });
    expect(changed.detailMeta?.selectionStatus).toBe("ready");
  });

  it.each([
    ["the frame holds the same gallery", "g-1", TARGET, FILES],
    ["the frame ended the delivery", null, null, null],
    ["the frame holds another gallery", "g-2", null, null],
  ])("a held delivery counts while %s", (_, frameHolds, target, review) => {
    const held = state({ heldTarget: TARGET, heldReview: FILES });
    expect(currentDelivery(held, frameHolds)).toEqual({
      deliveryTarget: target,
      reviewFiles: review,
    });
  });
});
