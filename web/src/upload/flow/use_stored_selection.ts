// The stored upload choices, read once and kept in step with the clients, their bookings and the
// galleries: a choice that no longer exists lets go, a manual client name that now matches a
// client becomes that client, and a booking of one gallery selects it.
import { useCallback, useEffect, useReducer, useRef } from "react";
import {
  fetchAllClientBookings,
  fetchClientsList,
  listBookingEvents,
  storeGet,
  storeSet,
  type Booking,
} from "../../lib";
import { INITIAL_STORED_STATE, storedReducer, type StoredUploadState } from "./stored_selection";
import { galleryRights, isSharedBookingId } from "./upload_rights";
import {
  SKIP_UPLOAD_CONFIRM_KEY,
  UPLOAD_SELECTION_KEY,
  UPLOAD_WATERMARK_KEY,
  alignBookingWithClient,
  alignGalleryWithCollections,
  dropMissingClient,
  isManualClientMode,
  matchManualClient,
  typeForRights,
  type SelectionChange,
  type UploadSelection,
} from "./upload_selection";

export interface StoredSelectionInput {
  ownBookings: readonly Booking[];
  sharedBookings: readonly Booking[];
  /** A change took away the booking or client of a delivery in progress. Stable. */
  onDeliveryDropped: () => void;
}

export function useStoredSelection({
  ownBookings,
  sharedBookings,
  onDeliveryDropped,
}: StoredSelectionInput) {
  const [state, dispatch] = useReducer(storedReducer, INITIAL_STORED_STATE);
  // Loads that end later compare with the selection as it is then, not as it was at their start.
  const latest = useRef<StoredUploadState>(state);
  latest.current = state;

  const saveSelection = useCallback((selection: UploadSelection) => {
    latest.current = { ...latest.current, selection };
    dispatch({ type: "selection-saved", selection });
    void storeSet(UPLOAD_SELECTION_KEY, selection).catch(() => undefined);
  }, []);

  const apply = useCallback(
    (change: SelectionChange | null) => {
      if (!change) return;
      if (change.dropDelivery) onDeliveryDropped();
      saveSelection(change.selection);
    },
    [onDeliveryDropped, saveSelection],
  );

  const setWatermark = useCallback((watermark: boolean) => {
    dispatch({ type: "watermark-set", watermark });
    void storeSet(UPLOAD_WATERMARK_KEY, watermark).catch(() => undefined);
  }, []);

  const skipConfirmFromNowOn = useCallback(() => {
    dispatch({ type: "confirm-skipped" });
    void storeSet(SKIP_UPLOAD_CONFIRM_KEY, true).catch(() => undefined);
  }, []);

  useEffect(() => {
    let active = true;
    void Promise.all([
      storeGet<unknown>(SKIP_UPLOAD_CONFIRM_KEY).catch(() => null),
      storeGet<unknown>(UPLOAD_WATERMARK_KEY).catch(() => null),
      storeGet<unknown>(UPLOAD_SELECTION_KEY).catch(() => null),
    ]).then(([skipConfirm, watermark, selection]) => {
      if (active) dispatch({ type: "restored", skipConfirm, watermark, selection });
    });
    return () => {
      active = false;
    };
  }, []);

  const { restored, selection } = state;
  const clientId = selection.selectedClient?._id as string | undefined;
  const storedBookingId = selection.selectedBooking?._id as string | undefined;
  const needsClients = restored && (clientId !== undefined || isManualClientMode(selection));

  useEffect(() => {
    if (!needsClients) return;
    let active = true;
    void (async () => {
      const clients = await fetchClientsList().catch(() => null);
      if (!clients || !active) return;
      const now = latest.current.selection;
      apply(matchManualClient(now, clients) ?? dropMissingClient(now, clients));
    })();
    return () => {
      active = false;
    };
  }, [needsClients, clientId, apply]);

  useEffect(() => {
    if (!restored || !clientId || !storedBookingId) return;
    let active = true;
    void fetchAllClientBookings(clientId).then(
      (bookings) => {
        if (active) apply(alignBookingWithClient(latest.current.selection, bookings));
      },
      () => undefined,
    );
    return () => {
      active = false;
    };
  }, [restored, clientId, storedBookingId, apply]);

  useEffect(() => {
    dispatch({ type: "collections-loaded", collections: null });
    if (!restored || !storedBookingId) return;
    let active = true;
    void listBookingEvents(storedBookingId).then(
      (collections) => {
        if (!active) return;
        dispatch({ type: "collections-loaded", collections });
        apply(alignGalleryWithCollections(latest.current.selection, collections));
      },
      () => undefined,
    );
    return () => {
      active = false;
    };
  }, [restored, storedBookingId, apply]);

  // A stored booking shared with the user takes the one type its rights leave.
  useEffect(() => {
    if (!restored || !storedBookingId) return;
    if (!isSharedBookingId(storedBookingId, ownBookings, sharedBookings)) return;
    const storedRights = galleryRights(
      { bookingId: storedBookingId, shared: true },
      ownBookings,
      sharedBookings,
    );
    const now = latest.current.selection;
    const type = typeForRights(now.uploadType, storedRights);
    if (type !== now.uploadType) saveSelection({ ...now, uploadType: type });
  }, [restored, storedBookingId, ownBookings, sharedBookings, saveSelection]);

  return { state, latest, saveSelection, setWatermark, skipConfirmFromNowOn };
}
