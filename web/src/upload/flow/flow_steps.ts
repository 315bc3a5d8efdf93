// The steps of adding files to a gallery, from "add photos" to the run's "Done": pick the type,
// check the rights, ask for confirmation, compare delivered files with the client's selection,
// and start the engine. Each step reads the flow as it is when it runs (a step may wait on the
// service), changes it through actions, and reaches the store, the service and the frame only
// through the ports it is given, so the steps run the same under a test as in the window.
import type { CollectedFile, Selection } from "../../lib";
import type { UploadEngine } from "../components/upload_manager_provider";
import { isSupportedMediaFile, isVideoFile } from "../lib/file_kinds";
import { clientSelectedFileNames, needsSelectionUploadCheck } from "../lib/selection_facts";
import type { UploadType } from "../lib/upload_types";
import {
  deliveryOverrides,
  firstText,
  galleryContextFor,
  isUnknownGallery,
  openedDeliveryTarget,
  reviewBeforeStart,
  reviewTarget,
  typeChoiceFor,
  type GalleryContext,
} from "./flow_decisions";
import type { FlowAction, FlowState } from "./flow_state";
import type { FrameUploadsInput } from "./gallery_facts";
import type { StoredUploadState } from "./stored_selection";
import {
  planRoute,
  resolveUploadRequest,
  type DeliveryTarget,
  type UploadOverrides,
} from "./upload_plan";
import { createRunEndSteps, type FollowUp } from "./run_end_steps";
import type { GalleryRights } from "./upload_rights";
import type { UploadSelection } from "./upload_selection";

/** The flow as it stands when a step reads it. */
export interface FlowFacts {
  input: FrameUploadsInput;
  stored: StoredUploadState;
  flow: FlowState;
  /** The delivery as it counts now (see `currentDelivery`). */
  deliveryTarget: DeliveryTarget | null;
  rights: GalleryRights;
}

export interface FlowPorts {
  facts(): FlowFacts;
  engine: Pick<UploadEngine, "getState" | "startUpload" | "clearQueue">;
  dispatch(action: FlowAction): void;
  /** Arms or ends a delivery and tells the frame. */
  setDeliveryTarget(target: DeliveryTarget | null): void;
  saveSelection(selection: UploadSelection): void;
  skipConfirmFromNowOn(): void;
  /** Whether the user chose not to be asked, read from the store. */
  readSkipConfirm(): Promise<boolean>;
  /** A gallery from the service, or a placeholder under these names when it is not listed yet. */
  loadGallery(galleryId: string, context: GalleryContext): Promise<Selection>;
  fail(text: string): void;
  logError(message: string, error: unknown): void;
}

type ReviewAnswer = "reviewing" | "failed" | "skip";

export type FlowSteps = ReturnType<typeof createFlowSteps>;

export function createFlowSteps(ports: FlowPorts) {
  const { dispatch, fail, setDeliveryTarget } = ports;
  const followUp: FollowUp = { batch: null };

  const contextOf = (galleryId: string): GalleryContext => {
    const { input, flow } = ports.facts();
    return galleryContextFor(
      galleryId,
      input.pendingCollection,
      input.openGallery,
      flow.detailMeta,
    );
  };
  const loadGallery = (galleryId: string, context: GalleryContext = contextOf(galleryId)) =>
    ports.loadGallery(galleryId, context);

  function startNow(files: CollectedFile[], overrides: UploadOverrides) {
    dispatch({ type: "start-asked" });
    const now = ports.facts();
    const answer = resolveUploadRequest(files, overrides, {
      selection: now.stored.selection,
      storedCollections: now.stored.storedCollections,
      deliveryTarget: now.deliveryTarget,
      openGallery: now.input.openGallery,
      detailMeta: now.flow.detailMeta,
      studioName: firstText(now.input.user?.studioName, now.input.user?.name) || undefined,
      watermarkEnabled: now.stored.watermark,
    });
    if ("error" in answer) {
      fail(answer.error);
      return;
    }
    dispatch({ type: "run-shown" });
    void ports.engine.startUpload(answer.request);
  }

  function holdForReview(target: DeliveryTarget, files: CollectedFile[]) {
    setDeliveryTarget(target);
    dispatch({ type: "review-held", files });
  }

  async function prepareDeliveryReview(
    files: CollectedFile[],
    galleryId: string,
    context?: GalleryContext,
  ): Promise<ReviewAnswer> {
    const now = ports.facts();
    const open = now.input.openGallery;
    const collections = now.stored.storedCollections;
    const unknown = !context && isUnknownGallery(galleryId, open?.galleryId, collections);
    if (galleryId.trim() === "" || unknown) {
      fail("Select a gallery for this booking first");
      return "failed";
    }
    let gallery: Selection;
    try {
      gallery = await loadGallery(galleryId, { ...contextOf(galleryId), ...context });
    } catch (error) {
      ports.logError("Failed to prepare delivery review:", error);
      fail("Could not load selection for review");
      return "failed";
    }
    const later = ports.facts();
    const stored = later.stored.selection;
    const bookingId = firstText(
      context?.bookingId,
      open?.bookingId,
      stored.selectedBooking?._id as string | undefined,
      gallery.booking_id,
    );
    if (!bookingId) {
      fail("Could not resolve booking for this gallery");
      return "failed";
    }
    if (!needsSelectionUploadCheck(gallery, files)) return "skip";
    const listedTitle = collections?.find((c) => c._id === galleryId)?.title;
    const target = reviewTarget(galleryId, bookingId, gallery, {
      context,
      meta: later.flow.detailMeta,
      stored,
      listedTitle,
    });
    holdForReview(target, files);
    return "reviewing";
  }

  async function deliverFiles(files: CollectedFile[]) {
    const target = ports.facts().deliveryTarget;
    if (!target) return;
    const overrides = deliveryOverrides(target);
    if (files.every((f) => isVideoFile(f.name))) {
      startNow(files, overrides);
      setDeliveryTarget(null);
      return;
    }
    let gallery: Selection;
    try {
      gallery = await loadGallery(target.selectionId, {
        bookingId: target.bookingId || ports.facts().input.openGallery?.bookingId,
        clientName: target.clientName,
        bookingName: target.bookingName,
        eventName: target.eventName,
      });
    } catch (error) {
      ports.logError("Failed to load selection for delivery review:", error);
      fail("Could not load selection for review");
      return;
    }
    if (needsSelectionUploadCheck(gallery, files)) {
      holdForReview(
        {
          ...target,
          bookingId: gallery.booking_id || target.bookingId,
          selectedFileNames: new Set(clientSelectedFileNames(gallery)),
          skipReview: false,
        },
        files,
      );
      return;
    }
    startNow(files, overrides);
    setDeliveryTarget(null);
  }

  /** Starts at once when the user chose not to be asked, else asks first. */
  async function confirmationGate(
    files: CollectedFile[],
    type: UploadType,
    overrides: UploadOverrides,
  ) {
    const known = ports.facts().stored.skipConfirm;
    const skip = known ?? (await ports.readSkipConfirm());
    if (skip) startNow(files, overrides);
    else dispatch({ type: "confirm-asked", pending: { files, type, overrides } });
  }

  async function confirmPending(dontAskAgain: boolean) {
    const pending = ports.facts().flow.pendingConfirm;
    if (!pending) return;
    if (dontAskAgain) ports.skipConfirmFromNowOn();
    dispatch({ type: "confirm-closed" });
    const now = ports.facts();
    if (now.deliveryTarget) {
      await deliverFiles(pending.files);
      return;
    }
    const reviewGalleryId = reviewBeforeStart(pending, {
      selection: now.stored.selection,
      openGallery: now.input.openGallery,
      storedCollections: now.stored.storedCollections,
    });
    if (reviewGalleryId) {
      const answer = await prepareDeliveryReview(pending.files, reviewGalleryId);
      if (answer !== "skip") return;
    }
    startNow(pending.files, pending.overrides);
  }

  async function route(
    files: CollectedFile[],
    type: UploadType,
    bookingId: string,
    extraInvoiceId?: string,
  ) {
    const now = ports.facts();
    const open = now.input.openGallery;
    const plan = planRoute(files, type, now.rights, open?.shared === true);
    dispatch({ type: "warned", warning: plan.warning });
    if (plan.kind !== "send") return;
    dispatch({ type: "type-set", uploadType: type });
    if (open && now.deliveryTarget?.selectionId === open.galleryId && type !== "extra") {
      await deliverFiles([...files]);
      return;
    }
    const meta = now.flow.detailMeta;
    const overrides: UploadOverrides = {
      bookingId,
      eventId: open?.galleryId,
      clientName: meta?.clientName,
      bookingName: meta?.bookingName,
      eventName: meta?.eventName,
      uploadType: plan.type,
      extraInvoiceId,
    };
    followUp.batch =
      plan.videosAfter.length > 0
        ? { files: plan.videosAfter, overrides: { ...overrides, uploadType: "edited" } }
        : null;
    if (plan.type === "edited" && plan.files.some((f) => !isVideoFile(f.name)) && open) {
      const booking = [...now.input.ownBookings, ...now.input.sharedBookings].find(
        (b) => b._id === open.bookingId,
      );
      const answer = await prepareDeliveryReview(plan.files, open.galleryId, {
        bookingId,
        clientName: meta?.clientName ?? "",
        bookingName: meta?.bookingName || firstText(booking?.title, booking?.eventTitle),
        eventName: meta?.eventName ?? "",
      });
      if (answer !== "skip") return;
    }
    await confirmationGate(plan.files, plan.type, overrides);
  }

  /** Add photos: the gallery's button, a drop on the window, or the upload shortcut. */
  async function addPhotos(files: CollectedFile[]) {
    const now = ports.facts();
    const open = now.input.openGallery;
    if (!open) {
      fail("Select a gallery first");
      return;
    }
    let bookingId = open.bookingId || now.deliveryTarget?.bookingId || null;
    let loaded: Selection | null = null;
    if (!bookingId) {
      try {
        loaded = await loadGallery(open.galleryId);
        bookingId = loaded.booking_id;
      } catch {
        fail("Could not load gallery for upload");
        return;
      }
    }
    if (!bookingId) {
      fail("This gallery is not linked to a booking yet");
      return;
    }
    const unsupported = files.filter((f) => !isSupportedMediaFile(f.name));
    if (unsupported.length > 0) {
      const names = unsupported.map((f) => f.name).join(", ");
      dispatch({ type: "warned", warning: `Unsupported file type: ${names}` });
      return;
    }
    dispatch({ type: "warned", warning: null });
    if (ports.facts().deliveryTarget?.selectionId === open.galleryId) {
      await route(files, "edited", bookingId);
      return;
    }
    const reported = ports.facts().flow.detailMeta?.selectionStatus;
    let status = reported;
    let submittedAt: string | null = null;
    if (!status) {
      try {
        loaded ??= await loadGallery(open.galleryId);
        status = loaded.selection_status;
        submittedAt = loaded.selection_submitted_at;
      } catch {
        // Without a status the type dialog starts without a default.
      }
    }
    const choice = typeChoiceFor(files, bookingId, ports.facts().rights, {
      reported,
      status,
      submittedAt,
    });
    if (choice) dispatch({ type: "type-asked", choice });
    else await route(files, "selection", bookingId);
  }

  /** The detail's deliver button: the gallery waits for finals. */
  async function uploadEdited(galleryId: string) {
    let gallery: Selection;
    try {
      gallery = await loadGallery(galleryId);
    } catch (error) {
      ports.logError("Failed to open delivery upload from selection detail:", error);
      fail("Could not open delivery upload");
      return;
    }
    const bookingId = gallery.booking_id || ports.facts().input.openGallery?.bookingId;
    if (!bookingId) {
      fail("Could not resolve booking for this gallery");
      return;
    }
    dispatch({ type: "delivery-opened" });
    setDeliveryTarget(openedDeliveryTarget(galleryId, bookingId, gallery));
  }

  function confirmReview(files: CollectedFile[]) {
    const target = ports.facts().deliveryTarget;
    dispatch({ type: "review-closed" });
    if (target) startNow(files, deliveryOverrides(target));
    setDeliveryTarget(null);
  }

  function chooseType(type: UploadType, extraInvoiceId?: string) {
    const choice = ports.facts().flow.typeChoice;
    dispatch({ type: "type-closed" });
    if (choice) void route(choice.files, type, choice.bookingId, extraInvoiceId);
  }

  const runEnd = createRunEndSteps(ports, followUp, startNow);

  return {
    addPhotos,
    uploadEdited,
    chooseType,
    confirmPending,
    confirmReview,
    ...runEnd,
  };
}
