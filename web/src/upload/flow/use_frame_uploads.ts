// The frame's side of adding files to a gallery: it picks the upload type, checks the user's
// rights, asks for confirmation, compares delivered files with the client's selection, starts
// the upload engine, and follows the run in the panel or the pill until the user is done.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import {
  fetchAllClientBookings,
  fetchClientsList,
  listBookingEvents,
  loadSelectionOrPlaceholder,
  log,
  storeGet,
  storeSet,
  type Booking,
  type BookingEvent,
  type CollectedFile,
  type Selection,
  type User,
} from "../../lib";
import { useToast } from "../../ui";
import { useUploadEngine, useUploadsSelector } from "../components/upload_manager_provider";
import { isSupportedMediaFile, isVideoFile } from "../lib/file_kinds";
import {
  clientSelectedFileNames,
  isSelectionOpenOrEdited,
  isSelectionSubmitted,
  needsSelectionUploadCheck,
} from "../lib/selection_facts";
import type { UploadType } from "../lib/upload_types";
import type { GalleryNames, PendingGalleryNames, UploadGallery } from "./gallery_facts";
import {
  planRoute,
  queueSettled,
  resolveUploadRequest,
  type DeliveryTarget,
  type UploadOverrides,
} from "./upload_plan";
import { FULL_RIGHTS, galleryRights, isSharedBookingId } from "./upload_rights";
import {
  EMPTY_UPLOAD_SELECTION,
  SKIP_UPLOAD_CONFIRM_KEY,
  UPLOAD_SELECTION_KEY,
  UPLOAD_WATERMARK_KEY,
  alignBookingWithClient,
  alignGalleryWithCollections,
  dropMissingClient,
  isManualClientMode,
  matchManualClient,
  parseUploadSelection,
  typeForRights,
  withoutBooking,
  type SelectionChange,
  type UploadSelection,
} from "./upload_selection";

export interface FrameUploadsInput {
  openGallery: UploadGallery | null;
  pendingCollection: PendingGalleryNames | null;
  /** The area the frame shows: moving to another one outside Galleries folds the panel. */
  area: string;
  /** The frame shows the Galleries area. */
  inGalleries: boolean;
  ownBookings: readonly Booking[];
  sharedBookings: readonly Booking[];
  user: User | null;
  /** Reloads the gallery list and the open gallery. */
  refreshGalleries: () => void;
  refreshBookingLists: () => void;
  /** Opens a gallery in the Galleries area, marked viewed. */
  showGallery: (gallery: UploadGallery) => void;
  /** The gallery the frame holds a delivery for; null when it ended. */
  deliveryGalleryId: string | null;
  /** A delivery was armed for this gallery, or ended (null). */
  onDeliveryChanged: (galleryId: string | null) => void;
}

export interface TypeChoice {
  files: CollectedFile[];
  bookingId: string;
  defaultUploadType?: UploadType;
  canReview: boolean;
}

export interface PendingConfirm {
  files: CollectedFile[];
  type: UploadType;
  overrides: UploadOverrides;
}

type ReviewAnswer = "reviewing" | "failed" | "skip";

interface GalleryContext {
  bookingId?: string | null;
  clientName?: string;
  bookingName?: string;
  eventName?: string;
}

const sizeOf = (files: readonly CollectedFile[]) => files.reduce((sum, f) => sum + f.size, 0);
const firstText = (...values: (string | null | undefined)[]) =>
  values.find((v) => typeof v === "string" && v.trim() !== "")?.trim() ?? "";

export function useFrameUploads(input: FrameUploadsInput) {
  // The frame holds this hook: it reads only the flags it acts on, not every progress notice.
  const uploads = useUploadEngine();
  const active = useUploadsSelector(
    (s) => s.files.length > 0 || s.isUploading || s.preparingStatus !== null,
  );
  const isComplete = useUploadsSelector((s) => s.isComplete);
  const { showToast } = useToast();
  const fail = useCallback((text: string) => showToast(text, "error"), [showToast]);

  const [selection, setSelection] = useState<UploadSelection>(EMPTY_UPLOAD_SELECTION);
  const [restored, setRestored] = useState(false);
  const [skipConfirm, setSkipConfirm] = useState<boolean | null>(null);
  const [watermark, setWatermarkState] = useState(true);
  const [storedCollections, setStoredCollections] = useState<BookingEvent[] | null>(null);
  const [galleryUploadType, setGalleryUploadType] = useState<UploadType>("selection");
  const [detailMeta, setDetailMeta] = useState<GalleryNames | null>(null);
  const [warning, setWarning] = useState<string | null>(null);
  const [heldTarget, holdTarget] = useState<DeliveryTarget | null>(null);
  const [heldReview, setReviewFiles] = useState<CollectedFile[] | null>(null);
  const [pendingConfirm, setPendingConfirm] = useState<PendingConfirm | null>(null);
  const [typeChoice, setTypeChoice] = useState<TypeChoice | null>(null);
  const [expanded, setExpanded] = useState(false);
  const [finishedOpened, setFinishedOpened] = useState(false);
  // Videos of a review batch, sent as finals once its photos are up.
  const followUp = useRef<{ files: CollectedFile[]; overrides: UploadOverrides } | null>(null);

  const { openGallery, ownBookings, sharedBookings } = input;
  // A delivery counts only while the frame still holds it for its gallery: leaving the gallery
  // by any path ends it, and its review with it.
  const deliveryTarget = heldTarget?.selectionId === input.deliveryGalleryId ? heldTarget : null;
  const reviewFiles = deliveryTarget ? heldReview : null;
  const rights = useMemo(
    () => galleryRights(openGallery, ownBookings, sharedBookings),
    [openGallery, ownBookings, sharedBookings],
  );

  // Every asynchronous step reads the frame's state as it is when the step runs.
  const facts = {
    input,
    selection,
    skipConfirm,
    watermark,
    storedCollections,
    detailMeta,
    deliveryTarget,
    rights,
    uploads,
    pendingConfirm,
  };
  const live = useRef(facts);
  live.current = facts;

  const setDeliveryTarget = useCallback((target: DeliveryTarget | null) => {
    holdTarget(target);
    live.current.input.onDeliveryChanged(target?.selectionId ?? null);
  }, []);

  // ----- the stored keys -----

  const saveSelection = useCallback((next: UploadSelection) => {
    setSelection(next);
    void storeSet(UPLOAD_SELECTION_KEY, next).catch(() => undefined);
  }, []);

  useEffect(() => {
    let active = true;
    void Promise.all([
      storeGet<unknown>(SKIP_UPLOAD_CONFIRM_KEY).catch(() => null),
      storeGet<unknown>(UPLOAD_WATERMARK_KEY).catch(() => null),
      storeGet<unknown>(UPLOAD_SELECTION_KEY).catch(() => null),
    ]).then(([skip, mark, stored]) => {
      if (!active) return;
      setSkipConfirm(skip === true);
      setWatermarkState(mark !== false);
      setSelection(parseUploadSelection(stored));
      setRestored(true);
    });
    return () => {
      active = false;
    };
  }, []);

  const setWatermark = useCallback((value: boolean) => {
    setWatermarkState(value);
    void storeSet(UPLOAD_WATERMARK_KEY, value).catch(() => undefined);
  }, []);

  // The stored selection kept in step with the clients, their bookings and the galleries.
  const clientId = selection.selectedClient?._id as string | undefined;
  const storedBookingId = selection.selectedBooking?._id as string | undefined;
  const needsClients = restored && (clientId !== undefined || isManualClientMode(selection));
  useEffect(() => {
    if (!needsClients) return;
    let active = true;
    const apply = (next: SelectionChange | null) => {
      if (!next || !active) return;
      if (next.dropDelivery) setDeliveryTarget(null);
      saveSelection(next.selection);
    };
    void (async () => {
      const clients = await fetchClientsList().catch(() => null);
      if (!clients || !active) return;
      const now = live.current.selection;
      apply(matchManualClient(now, clients) ?? dropMissingClient(now, clients));
    })();
    return () => {
      active = false;
    };
  }, [needsClients, clientId, saveSelection, setDeliveryTarget]);

  useEffect(() => {
    if (!restored || !clientId || !storedBookingId) return;
    let active = true;
    void fetchAllClientBookings(clientId).then(
      (bookings) => {
        if (!active) return;
        const next = alignBookingWithClient(live.current.selection, bookings);
        if (next?.dropDelivery) setDeliveryTarget(null);
        if (next) saveSelection(next.selection);
      },
      () => undefined,
    );
    return () => {
      active = false;
    };
  }, [restored, clientId, storedBookingId, saveSelection, setDeliveryTarget]);

  useEffect(() => {
    setStoredCollections(null);
    if (!restored || !storedBookingId) return;
    let active = true;
    void listBookingEvents(storedBookingId).then(
      (collections) => {
        if (!active) return;
        setStoredCollections(collections);
        const next = alignGalleryWithCollections(live.current.selection, collections);
        if (next) saveSelection(next.selection);
      },
      () => undefined,
    );
    return () => {
      active = false;
    };
  }, [restored, storedBookingId, saveSelection]);

  // A stored booking shared with the user takes the one type its rights leave.
  useEffect(() => {
    if (!restored || !storedBookingId) return;
    if (!isSharedBookingId(storedBookingId, ownBookings, sharedBookings)) return;
    const storedRights = galleryRights(
      { bookingId: storedBookingId, shared: true },
      ownBookings,
      sharedBookings,
    );
    const now = live.current.selection;
    const type = typeForRights(now.uploadType, storedRights);
    if (type !== now.uploadType) saveSelection({ ...now, uploadType: type });
  }, [restored, storedBookingId, ownBookings, sharedBookings, saveSelection]);

  // The open gallery's type follows its rights; without an open gallery its details go.
  useEffect(() => {
    if (!openGallery) {
      setDetailMeta(null);
      setWarning(null);
      return;
    }
    setGalleryUploadType((type) => typeForRights(type, rights));
  }, [openGallery, rights]);

  // ----- loading a gallery for a step -----

  const galleryContext = useCallback((galleryId: string): GalleryContext => {
    const { input: now, detailMeta: meta } = live.current;
    const pending = now.pendingCollection?.eventId === galleryId ? now.pendingCollection : null;
    return {
      bookingId: now.openGallery?.bookingId ?? null,
      eventName: pending?.eventTitle || meta?.eventName || "Untitled",
      bookingName: pending?.bookingName || meta?.bookingName,
      clientName: pending?.clientName || meta?.clientName,
    };
  }, []);

  const loadGallery = useCallback(
    (galleryId: string, context: GalleryContext = galleryContext(galleryId)) =>
      loadSelectionOrPlaceholder(galleryId, {
        bookingId: context.bookingId ?? null,
        eventTitle: context.eventName,
        bookingName: context.bookingName,
        clientName: context.clientName,
      }),
    [galleryContext],
  );

  // ----- starting -----

  const startNow = useCallback(
    (files: CollectedFile[], overrides: UploadOverrides) => {
      setFinishedOpened(false);
      const now = live.current;
      const answer = resolveUploadRequest(files, overrides, {
        selection: now.selection,
        storedCollections: now.storedCollections,
        deliveryTarget: now.deliveryTarget,
        openGallery: now.input.openGallery,
        detailMeta: now.detailMeta,
        studioName: firstText(now.input.user?.studioName, now.input.user?.name) || undefined,
        watermarkEnabled: now.watermark,
      });
      if ("error" in answer) {
        fail(answer.error);
        return;
      }
      setExpanded(true);
      void now.uploads.startUpload(answer.request);
    },
    [fail],
  );

  const prepareDeliveryReview = useCallback(
    async (
      files: CollectedFile[],
      galleryId: string,
      context?: GalleryContext,
    ): Promise<ReviewAnswer> => {
      const now = live.current;
      const open = now.input.openGallery;
      const collections = now.storedCollections;
      const unknownGallery =
        !context &&
        galleryId !== open?.galleryId &&
        collections !== null &&
        !collections.some((c) => c._id === galleryId);
      if (galleryId.trim() === "" || unknownGallery) {
        fail("Select a gallery for this booking first");
        return "failed";
      }
      let gallery: Selection;
      try {
        gallery = await loadGallery(galleryId, { ...galleryContext(galleryId), ...context });
      } catch (error) {
        log.error("uploads", "Failed to prepare delivery review:", error);
        fail("Could not load selection for review");
        return "failed";
      }
      const stored = live.current.selection;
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
      const meta = live.current.detailMeta;
      const title = collections?.find((c) => c._id === galleryId)?.title;
      setDeliveryTarget({
        selectionId: galleryId,
        bookingId,
        clientName: firstText(
          context?.clientName,
          meta?.clientName,
          gallery.client_name,
          stored.selectedClient?.name,
          stored.manualClientName,
        ),
        bookingName: firstText(
          context?.bookingName,
          meta?.bookingName,
          gallery.booking_name,
          stored.selectedBooking?.title,
          stored.selectedBooking?.eventTitle,
        ),
        eventName:
          firstText(context?.eventName, title, gallery.event_title, meta?.eventName) || "Untitled",
        selectedFileNames: new Set(clientSelectedFileNames(gallery)),
        skipReview: false,
      });
      setReviewFiles(files);
      return "reviewing";
    },
    [fail, galleryContext, loadGallery, setDeliveryTarget],
  );

  const deliverFiles = useCallback(
    async (files: CollectedFile[]) => {
      const target = live.current.deliveryTarget;
      if (!target) return;
      const overrides: UploadOverrides = {
        bookingId: target.bookingId,
        eventId: target.selectionId,
        uploadType: "edited",
        clientName: target.clientName,
        bookingName: target.bookingName,
        eventName: target.eventName,
      };
      if (files.every((f) => isVideoFile(f.name))) {
        startNow(files, overrides);
        setDeliveryTarget(null);
        return;
      }
      let gallery: Selection;
      try {
        gallery = await loadGallery(target.selectionId, {
          bookingId: target.bookingId || live.current.input.openGallery?.bookingId,
          clientName: target.clientName,
          bookingName: target.bookingName,
          eventName: target.eventName,
        });
      } catch (error) {
        log.error("uploads", "Failed to load selection for delivery review:", error);
        fail("Could not load selection for review");
        return;
      }
      if (needsSelectionUploadCheck(gallery, files)) {
        setDeliveryTarget({
          ...target,
          bookingId: gallery.booking_id || target.bookingId,
          selectedFileNames: new Set(clientSelectedFileNames(gallery)),
          skipReview: false,
        });
        setReviewFiles(files);
        return;
      }
      startNow(files, overrides);
      setDeliveryTarget(null);
    },
    [fail, loadGallery, startNow, setDeliveryTarget],
  );

  /** Starts at once when the user chose not to be asked, else asks first. */
  const confirmationGate = useCallback(
    async (files: CollectedFile[], type: UploadType, overrides: UploadOverrides) => {
      let skip = live.current.skipConfirm;
      if (skip === null)
        skip = (await storeGet(SKIP_UPLOAD_CONFIRM_KEY).catch(() => null)) === true;
      if (skip) startNow(files, overrides);
      else setPendingConfirm({ files, type, overrides });
    },
    [startNow],
  );

  const confirmPending = useCallback(
    async (dontAskAgain: boolean) => {
      const pending = live.current.pendingConfirm;
      if (!pending) return;
      if (dontAskAgain) {
        setSkipConfirm(true);
        void storeSet(SKIP_UPLOAD_CONFIRM_KEY, true).catch(() => undefined);
      }
      setPendingConfirm(null);
      const now = live.current;
      if (now.deliveryTarget) {
        await deliverFiles(pending.files);
        return;
      }
      const type = pending.type ?? now.selection.uploadType;
      const open = now.input.openGallery;
      const galleryId = firstText(
        pending.overrides.eventId,
        open?.galleryId,
        now.selection.selectedEventId,
        now.storedCollections?.[0]?._id,
      );
      const bookingId = firstText(
        pending.overrides.bookingId,
        open?.bookingId,
        now.selection.selectedBooking?._id as string | undefined,
      );
      if (
        type === "edited" &&
        pending.files.some((f) => !isVideoFile(f.name)) &&
        galleryId &&
        bookingId
      ) {
        const answer = await prepareDeliveryReview(pending.files, galleryId);
        if (answer !== "skip") return;
      }
      startNow(pending.files, pending.overrides);
    },
    [deliverFiles, prepareDeliveryReview, startNow],
  );

  const route = useCallback(
    async (
      files: CollectedFile[],
      type: UploadType,
      bookingId: string,
      extraInvoiceId?: string,
    ) => {
      const now = live.current;
      const open = now.input.openGallery;
      const plan = planRoute(files, type, now.rights, open?.shared === true);
      if (plan.kind !== "send") {
        setWarning(plan.warning);
        return;
      }
      setWarning(plan.warning);
      setGalleryUploadType(type);
      if (open && now.deliveryTarget?.selectionId === open.galleryId && type !== "extra") {
        await deliverFiles([...files]);
        return;
      }
      const meta = now.detailMeta;
      const overrides: UploadOverrides = {
        bookingId,
        eventId: open?.galleryId,
        clientName: meta?.clientName,
        bookingName: meta?.bookingName,
        eventName: meta?.eventName,
        uploadType: plan.type,
        extraInvoiceId,
      };
      followUp.current =
        plan.videosAfter.length > 0
          ? { files: plan.videosAfter, overrides: { ...overrides, uploadType: "edited" } }
          : null;
      if (plan.type === "edited" && plan.files.some((f) => !isVideoFile(f.name)) && open) {
        const openBooking = findTitle(
          open.bookingId,
          now.input.ownBookings,
          now.input.sharedBookings,
        );
        const answer = await prepareDeliveryReview(plan.files, open.galleryId, {
          bookingId,
          clientName: meta?.clientName ?? "",
          bookingName: meta?.bookingName || openBooking || "",
          eventName: meta?.eventName ?? "",
        });
        if (answer !== "skip") return;
      }
      await confirmationGate(plan.files, plan.type, overrides);
    },
    [confirmationGate, deliverFiles, prepareDeliveryReview],
  );

  /** Add photos: the gallery's button, a drop on the window, or the upload shortcut. */
  const addPhotos = useCallback(
    async (files: CollectedFile[]) => {
      const now = live.current;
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
        setWarning(`Unsupported file type: ${unsupported.map((f) => f.name).join(", ")}`);
        return;
      }
      setWarning(null);
      if (live.current.deliveryTarget?.selectionId === open.galleryId) {
        await route(files, "edited", bookingId);
        return;
      }
      const metaStatus = live.current.detailMeta?.selectionStatus;
      let status = metaStatus;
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
      const r = live.current.rights;
      const mayReview = r.review && isSelectionOpenOrEdited(status);
      if (mayReview || r.deliver || r.extra) {
        setTypeChoice({
          files,
          bookingId,
          defaultUploadType: isSelectionSubmitted(status ?? "new", submittedAt)
            ? "edited"
            : undefined,
          canReview: r.review && isSelectionOpenOrEdited(metaStatus ?? status),
        });
        return;
      }
      await route(files, "selection", bookingId);
    },
    [fail, loadGallery, route],
  );

  /** The detail's deliver button: the gallery waits for finals. */
  const onUploadEdited = useCallback(
    async (galleryId: string) => {
      let gallery: Selection;
      try {
        gallery = await loadGallery(galleryId);
      } catch (error) {
        log.error("uploads", "Failed to open delivery upload from selection detail:", error);
        fail("Could not open delivery upload");
        return;
      }
      const bookingId = gallery.booking_id || live.current.input.openGallery?.bookingId;
      if (!bookingId) {
        fail("Could not resolve booking for this gallery");
        return;
      }
      setGalleryUploadType("edited");
      setDeliveryTarget({
        selectionId: galleryId,
        bookingId,
        clientName: gallery.client_name || "",
        bookingName: gallery.booking_name || "",
        eventName: gallery.event_title || "Untitled",
        selectedFileNames: new Set(clientSelectedFileNames(gallery)),
        skipReview: !needsSelectionUploadCheck(gallery),
      });
      setReviewFiles(null);
      setPendingConfirm(null);
    },
    [fail, loadGallery, setDeliveryTarget],
  );

  // ----- the review pane and the dialogs -----

  const confirmReview = useCallback(
    (files: CollectedFile[]) => {
      const target = live.current.deliveryTarget;
      setReviewFiles(null);
      if (target) {
        startNow(files, {
          bookingId: target.bookingId,
          eventId: target.selectionId,
          uploadType: "edited",
          clientName: target.clientName,
          bookingName: target.bookingName,
          eventName: target.eventName,
        });
      }
      setDeliveryTarget(null);
    },
    [startNow, setDeliveryTarget],
  );

  // Cancelling keeps a running upload and the files that failed; only a settled queue goes.
  const cancelReview = useCallback(() => {
    setReviewFiles(null);
    setDeliveryTarget(null);
    const engine = live.current.uploads;
    const { files, preparingStatus } = engine.getState();
    if (queueSettled(files, preparingStatus)) void engine.clearQueue();
  }, [setDeliveryTarget]);

  const chooseType = useCallback(
    (type: UploadType, extraInvoiceId?: string) => {
      const choice = typeChoice;
      setTypeChoice(null);
      if (choice) void route(choice.files, type, choice.bookingId, extraInvoiceId);
    },
    [route, typeChoice],
  );

  // ----- the run -----

  const wasActive = useRef(active);
  useEffect(() => {
    if (active && !wasActive.current) setExpanded(true);
    wasActive.current = active;
  }, [active]);
  // Leaving the Galleries area during a run folds the panel into the pill.
  const activeNow = useRef(active);
  activeNow.current = active;
  useEffect(() => {
    if (!input.inGalleries && activeNow.current) setExpanded(false);
  }, [input.area, input.inGalleries]);

  // The photos of a review batch are up: its videos follow as finals.
  useEffect(() => {
    if (!isComplete || !followUp.current) return;
    const next = followUp.current;
    followUp.current = null;
    startNow(next.files, next.overrides);
  }, [isComplete, startNow]);

  const clearQueue = useCallback(() => {
    followUp.current = null;
    void live.current.uploads.clearQueue();
  }, []);

  const openUploadedGallery = useCallback(
    (galleryId: string, bookingId: string | null) => {
      clearQueue();
      setDeliveryTarget(null);
      const { input: now } = live.current;
      now.refreshGalleries();
      now.showGallery({
        galleryId,
        bookingId,
        shared: isSharedBookingId(bookingId, now.ownBookings, now.sharedBookings),
      });
      setFinishedOpened(true);
    },
    [clearQueue, setDeliveryTarget],
  );

  const onDone = useCallback(() => {
    const now = live.current;
    const target = now.uploads.getState().uploadTarget;
    if (target?.eventId && !finishedOpened) {
      if (now.input.openGallery?.galleryId === target.eventId) {
        clearQueue();
        setDeliveryTarget(null);
        now.input.refreshGalleries();
      } else {
        openUploadedGallery(target.eventId, target.bookingId);
      }
    } else {
      clearQueue();
      setDeliveryTarget(null);
    }
    saveSelection(now.selection);
  }, [clearQueue, finishedOpened, openUploadedGallery, saveSelection, setDeliveryTarget]);

  const onClear = useCallback(() => {
    setFinishedOpened(false);
    const review = live.current.uploads
      .getState()
      .files.some(
        (f) => f.uploadType === "selection" || (!f.uploadType && galleryUploadType === "selection"),
      );
    clearQueue();
    if (review) {
      setGalleryUploadType("selection");
      setDeliveryTarget(null);
    }
  }, [clearQueue, galleryUploadType, setDeliveryTarget]);

  const onGalleryPublished = useCallback(() => {
    const { input: now } = live.current;
    now.refreshGalleries();
    now.refreshBookingLists();
  }, []);

  // ----- what the frame hands the gallery detail -----

  const onDetailMeta = useCallback((meta: GalleryNames) => {
    setDetailMeta((old) =>
      old &&
      old.clientName === meta.clientName &&
      old.bookingName === meta.bookingName &&
      old.eventName === meta.eventName &&
      old.selectionStatus === meta.selectionStatus &&
      old.intendedForAlbum === meta.intendedForAlbum
        ? old
        : meta,
    );
  }, []);

  /** A booking left: the stored selection lets go of it. */
  const forgetBooking = useCallback(
    (bookingId: string) => {
      const next = withoutBooking(live.current.selection, bookingId);
      if (next) saveSelection(next);
    },
    [saveSelection],
  );

  /** The gallery closed: its warning goes (the frame ends a delivery into it). */
  const onGalleryClosed = useCallback(() => setWarning(null), []);

  const busy = reviewFiles !== null || active;
  const isDeliveryMode =
    !!openGallery &&
    deliveryTarget?.selectionId === openGallery.galleryId &&
    !active &&
    reviewFiles === null;

  const galleryUpload = {
    uploadType: galleryUploadType,
    onUploadTypeChange: (type: string) => setGalleryUploadType(type as UploadType),
    onAddPhotos: (files: unknown[]) => void addPhotos(files as CollectedFile[]),
    canUploadSelection: rights.review,
    canUploadEdited: rights.deliver,
    disabled: busy,
    warning,
    isDeliveryMode,
    onCancelDeliveryMode: () => {
      setDeliveryTarget(null);
      setGalleryUploadType("selection");
    },
  };

  return {
    rights: openGallery ? rights : FULL_RIGHTS,
    selection,
    storedCollections,
    watermark,
    setWatermark,
    galleryUploadType,
    detailMeta,
    deliveryTarget,
    reviewFiles,
    pendingConfirm,
    typeChoice,
    active,
    expanded,
    setExpanded,
    galleryUpload,
    addPhotos,
    onUploadEdited,
    onDetailMeta,
    onGalleryClosed,
    forgetBooking,
    chooseType,
    cancelType: () => setTypeChoice(null),
    confirmPending: (dontAsk: boolean) => void confirmPending(dontAsk),
    cancelPending: () => setPendingConfirm(null),
    confirmReview,
    cancelReview,
    onDone,
    onClear,
    onCancel: clearQueue,
    onGalleryPublished,
    sizeOf,
  };
}

export type FrameUploads = ReturnType<typeof useFrameUploads>;

function findTitle(
  bookingId: string | null,
  own: readonly Booking[],
  shared: readonly Booking[],
): string | undefined {
  const booking = [...own, ...shared].find((b) => b._id === bookingId);
  return firstText(booking?.title, booking?.eventTitle) || undefined;
}
