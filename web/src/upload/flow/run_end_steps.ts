// The end of a run: the review pane cancelled, the videos that follow a review batch, "Done"
// (to the gallery the run went to) and "Upload more".
import type { CollectedFile } from "../../lib";
import { afterDone, queueWasReview } from "./flow_decisions";
import type { FlowPorts } from "./flow_steps";
import { queueSettled, type UploadOverrides } from "./upload_plan";
import { isSharedBookingId } from "./upload_rights";

/** Videos of a review batch, sent as finals once its photos are up. */
export interface FollowUp {
  batch: { files: CollectedFile[]; overrides: UploadOverrides } | null;
}

export function createRunEndSteps(
  ports: FlowPorts,
  followUp: FollowUp,
  startNow: (files: CollectedFile[], overrides: UploadOverrides) => void,
) {
  const { dispatch, setDeliveryTarget } = ports;

  // Cancelling keeps a running upload and the files that failed; only a settled queue goes.
  function cancelReview() {
    dispatch({ type: "review-closed" });
    setDeliveryTarget(null);
    const { files, preparingStatus } = ports.engine.getState();
    if (queueSettled(files, preparingStatus)) void ports.engine.clearQueue();
  }

  /** The photos of a review batch are up: its videos follow as finals. */
  function sendFollowUp() {
    if (!followUp.batch) return;
    const next = followUp.batch;
    followUp.batch = null;
    startNow(next.files, next.overrides);
  }

  function clearQueue() {
    followUp.batch = null;
    void ports.engine.clearQueue();
  }

  function openUploadedGallery(galleryId: string, bookingId: string | null) {
    clearQueue();
    setDeliveryTarget(null);
    const { input } = ports.facts();
    input.refreshGalleries();
    input.showGallery({
      galleryId,
      bookingId,
      shared: isSharedBookingId(bookingId, input.ownBookings, input.sharedBookings),
    });
    dispatch({ type: "finished-gallery-opened" });
  }

  function done() {
    const now = ports.facts();
    const target = ports.engine.getState().uploadTarget;
    const next = afterDone(
      target?.eventId,
      now.input.openGallery?.galleryId,
      now.flow.finishedOpened,
    );
    if (next === "open-uploaded-gallery" && target?.eventId) {
      openUploadedGallery(target.eventId, target.bookingId);
    } else {
      clearQueue();
      setDeliveryTarget(null);
      if (next === "refresh-open-gallery") now.input.refreshGalleries();
    }
    ports.saveSelection(now.stored.selection);
  }

  /** "Upload more to this gallery". */
  function clearForMore() {
    const files = ports.engine.getState().files;
    const endsReview = queueWasReview(files, ports.facts().flow.galleryUploadType);
    dispatch({ type: "cleared-for-more", endsReview });
    clearQueue();
    if (endsReview) setDeliveryTarget(null);
  }

  return { cancelReview, sendFollowUp, clearQueue, done, clearForMore };
}
