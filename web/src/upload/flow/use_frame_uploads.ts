// The frame's side of adding files to a gallery: the flow's state, its stored choices and its
// steps wired to the store, the service, the toasts and the upload engine. The frame holds this
// hook and hands what it returns to the gallery detail and to the upload views.
import { useCallback, useEffect, useMemo, useReducer, useRef, useState } from "react";
import { loadSelectionOrPlaceholder, log, storeGet, type CollectedFile } from "../../lib";
import { useToast } from "../../ui";
import { useUploadEngine, useUploadsSelector } from "../components/upload_manager_provider";
import type { UploadType } from "../lib/upload_types";
import { createFlowSteps, type FlowFacts } from "./flow_steps";
import { INITIAL_FLOW_STATE, currentDelivery, flowReducer } from "./flow_state";
import type { FrameUploadsInput, GalleryNames } from "./gallery_facts";
import type { DeliveryTarget } from "./upload_plan";
import { FULL_RIGHTS, galleryRights } from "./upload_rights";
import { SKIP_UPLOAD_CONFIRM_KEY, withoutBooking } from "./upload_selection";
import { useStoredSelection } from "./use_stored_selection";

export type { FrameUploadsInput } from "./gallery_facts";
export type { PendingConfirm, TypeChoice } from "./flow_state";

const sizeOf = (files: readonly CollectedFile[]) => files.reduce((sum, f) => sum + f.size, 0);

export function useFrameUploads(input: FrameUploadsInput) {
  // The frame holds this hook: it reads only the flags it acts on, not every progress notice.
  const engine = useUploadEngine();
  const active = useUploadsSelector(
    (s) => s.files.length > 0 || s.isUploading || s.preparingStatus !== null,
  );
  const isComplete = useUploadsSelector((s) => s.isComplete);
  const { showToast } = useToast();

  const [flow, dispatch] = useReducer(flowReducer, INITIAL_FLOW_STATE);
  const inputNow = useRef(input);
  inputNow.current = input;
  const setDeliveryTarget = useCallback((target: DeliveryTarget | null) => {
    dispatch({ type: "delivery-set", target });
    inputNow.current.onDeliveryChanged(target?.selectionId ?? null);
  }, []);
  const dropDelivery = useCallback(() => setDeliveryTarget(null), [setDeliveryTarget]);
  const stored = useStoredSelection({
    ownBookings: input.ownBookings,
    sharedBookings: input.sharedBookings,
    onDeliveryDropped: dropDelivery,
  });

  const { openGallery, ownBookings, sharedBookings } = input;
  const { deliveryTarget, reviewFiles } = currentDelivery(flow, input.deliveryGalleryId);
  const rights = useMemo(
    () => galleryRights(openGallery, ownBookings, sharedBookings),
    [openGallery, ownBookings, sharedBookings],
  );

  // Every step reads the flow as it is when the step runs.
  const facts: FlowFacts = { input, stored: stored.state, flow, deliveryTarget, rights };
  const live = useRef({ facts, showToast });
  live.current = { facts, showToast };
  const { saveSelection, skipConfirmFromNowOn, latest: storedNow } = stored;
  const [steps] = useState(() =>
    createFlowSteps({
      facts: () => live.current.facts,
      engine,
      dispatch,
      setDeliveryTarget,
      saveSelection,
      skipConfirmFromNowOn,
      readSkipConfirm: async () =>
        (await storeGet(SKIP_UPLOAD_CONFIRM_KEY).catch(() => null)) === true,
      loadGallery: (galleryId, context) =>
        loadSelectionOrPlaceholder(galleryId, {
          bookingId: context.bookingId ?? null,
          eventTitle: context.eventName,
          bookingName: context.bookingName,
          clientName: context.clientName,
        }),
      fail: (text) => live.current.showToast(text, "error"),
      logError: (message, error) => log.error("uploads", message, error),
    }),
  );

  // The open gallery's type follows its rights; without an open gallery its details go.
  useEffect(() => {
    dispatch(openGallery ? { type: "rights-changed", rights } : { type: "gallery-gone" });
  }, [openGallery, rights]);

  // A run that starts opens the panel.
  const wasActive = useRef(active);
  useEffect(() => {
    if (active && !wasActive.current) dispatch({ type: "expanded-set", expanded: true });
    wasActive.current = active;
  }, [active]);
  // Leaving the Galleries area during a run folds the panel into the pill.
  const activeNow = useRef(active);
  activeNow.current = active;
  useEffect(() => {
    if (!input.inGalleries && activeNow.current)
      dispatch({ type: "expanded-set", expanded: false });
  }, [input.area, input.inGalleries]);

  useEffect(() => {
    if (isComplete) steps.sendFollowUp();
  }, [isComplete, steps]);

  const setExpanded = useCallback(
    (expanded: boolean) => dispatch({ type: "expanded-set", expanded }),
    [],
  );
  const onDetailMeta = useCallback(
    (meta: GalleryNames) => dispatch({ type: "detail-reported", meta }),
    [],
  );
  /** A booking left: the stored selection lets go of it. */
  const forgetBooking = useCallback(
    (bookingId: string) => {
      const next = withoutBooking(storedNow.current.selection, bookingId);
      if (next) saveSelection(next);
    },
    [storedNow, saveSelection],
  );
  /** The gallery closed: its warning goes (the frame ends a delivery into it). */
  const onGalleryClosed = useCallback(() => dispatch({ type: "warned", warning: null }), []);
  const onGalleryPublished = useCallback(() => {
    inputNow.current.refreshGalleries();
    inputNow.current.refreshBookingLists();
  }, []);

  const busy = reviewFiles !== null || active;
  const isDeliveryMode =
    !!openGallery &&
    deliveryTarget?.selectionId === openGallery.galleryId &&
    !active &&
    reviewFiles === null;

  const galleryUpload = {
    uploadType: flow.galleryUploadType,
    onUploadTypeChange: (type: string) =>
      dispatch({ type: "type-set", uploadType: type as UploadType }),
    onAddPhotos: (files: unknown[]) => void steps.addPhotos(files as CollectedFile[]),
    canUploadSelection: rights.review,
    canUploadEdited: rights.deliver,
    disabled: busy,
    warning: flow.warning,
    isDeliveryMode,
    onCancelDeliveryMode: () => {
      setDeliveryTarget(null);
      dispatch({ type: "type-set", uploadType: "selection" });
    },
  };

  return {
    rights: openGallery ? rights : FULL_RIGHTS,
    selection: stored.state.selection,
    storedCollections: stored.state.storedCollections,
    watermark: stored.state.watermark,
    setWatermark: stored.setWatermark,
    galleryUploadType: flow.galleryUploadType,
    detailMeta: flow.detailMeta,
    deliveryTarget,
    reviewFiles,
    pendingConfirm: flow.pendingConfirm,
    typeChoice: flow.typeChoice,
    active,
    expanded: flow.expanded,
    setExpanded,
    galleryUpload,
    addPhotos: steps.addPhotos,
    onUploadEdited: steps.uploadEdited,
    onDetailMeta,
    onGalleryClosed,
    forgetBooking,
    chooseType: steps.chooseType,
    cancelType: () => dispatch({ type: "type-closed" }),
    confirmPending: (dontAsk: boolean) => void steps.confirmPending(dontAsk),
    cancelPending: () => dispatch({ type: "confirm-closed" }),
    confirmReview: steps.confirmReview,
    cancelReview: steps.cancelReview,
    onDone: steps.done,
    onClear: steps.clearForMore,
    onCancel: steps.clearQueue,
    onGalleryPublished,
    sizeOf,
  };
}

export type FrameUploads = ReturnType<typeof useFrameUploads>;
