// The open gallery's screen state wired to React: the loaded detail (or the placeholder of a
// gallery just made), the screen's reducer, the effects that answer a new gallery, a refresh and
// the frame's requests, and the file lists every part of the screen reads. The rules are in
// detail_screen_state and the view modules; this hook runs them.
import { useCallback, useEffect, useMemo, useReducer, useRef, type MouseEvent } from "react";
import { isNotFoundError, placeholderSelection } from "../../../lib";
import { likedFileNames } from "../../../upload";
import { clientNoteCount } from "../lib/activity";
import { uploadTypeForView } from "../lib/add_files";
import { coverStorageKey, notedFileNames } from "../lib/detail_controls";
import {
  INITIAL_DETAIL_SCREEN_STATE,
  detailScreenReducer,
  firstGalleryView,
} from "../lib/detail_screen_state";
import { canRemoveFile, downloadsByFileName } from "../lib/file_removal";
import {
  clientSelectionTest,
  defaultGalleryView,
  filterByMedia,
  galleryViewFiles,
  galleryViewToggle,
  isVideoFileRecord,
  sortedGalleryFiles,
} from "../lib/gallery_view";
import { galleryDetailLabels } from "../lib/labels";
import type {
  DetailMeta,
  GalleryDetail,
  GalleryFile,
  GalleryUploadProps,
  GalleryView,
} from "../lib/types";
import { useFileRemoval } from "./use_file_removal";
import { useGalleryActions } from "./use_gallery_actions";
import { useGalleryDetail } from "./use_gallery_detail";

export interface DetailScreenInput {
  selectionId: string;
  bookingIdFromList?: string | null;
  refreshTrigger: number;
  pendingCollection?: { eventTitle: string; bookingName: string; clientName: string } | null;
  onCollectionReady?: () => void;
  onDetailMeta?: (meta: DetailMeta) => void;
  openNotesOnLoad?: boolean;
  onOpenNotesConsumed?: () => void;
  openActivityOnLoad?: boolean;
  onOpenActivityConsumed?: () => void;
  galleryUpload?: GalleryUploadProps;
  onCollectionDeleted?: () => void;
  onCollectionMoved?: (selectionId: string, bookingId: string) => void;
}

export function useDetailScreen(input: DetailScreenInput) {
  const { selectionId, refreshTrigger } = input;
  const loaded = useGalleryDetail(selectionId);
  const [state, dispatch] = useReducer(detailScreenReducer, INITIAL_DETAIL_SCREEN_STATE);

  // A gallery just made shows from what the wizard knew until the service lists it.
  const pendingPlaceholder =
    !loaded.detail && input.pendingCollection && loaded.error && isNotFoundError(loaded.error)
      ? placeholderSelection(selectionId, {
          bookingId: input.bookingIdFromList ?? null,
          ...input.pendingCollection,
        })
      : null;
  const detail = loaded.detail ?? (pendingPlaceholder as GalleryDetail | null);
  const bookingId = detail?.booking_id ?? input.bookingIdFromList ?? null;
  const status = detail?.selection_status ?? "new";

  const reload = loaded.refresh;
  const reloadAll = useCallback(async () => {
    dispatch({ type: "column-refresh" });
    await reload();
  }, [reload]);

  // A new gallery starts clean; its first detail then picks the view. The first gallery starts
  // clean already, and drawing it twice would cost a large gallery its quick first paint.
  const cleanFor = useRef(selectionId);
  useEffect(() => {
    if (cleanFor.current === selectionId) return;
    cleanFor.current = selectionId;
    dispatch({ type: "gallery-changed" });
  }, [selectionId]);

  // Only a new counter value reloads: the value the screen opens with is the session's earlier
  // refreshes, and the gallery is loading already.
  const seenTrigger = useRef(refreshTrigger);
  useEffect(() => {
    if (refreshTrigger === seenTrigger.current) return;
    seenTrigger.current = refreshTrigger;
    // The collections column counts the same files, so it is asked again too.
    if (refreshTrigger > 0) void reloadAll();
  }, [refreshTrigger, reloadAll]);

  const deliveryMode = input.galleryUpload?.isDeliveryMode === true;
  useEffect(() => {
    if (!loaded.detail || state.viewSetFor === selectionId) return;
    const view = firstGalleryView(defaultGalleryView(loaded.detail), {
      deliveryMode,
      openNotes: input.openNotesOnLoad === true,
    });
    dispatch({ type: "first-detail", selectionId, view });
  }, [loaded.detail, selectionId, deliveryMode, input.openNotesOnLoad, state.viewSetFor]);

  useEffect(() => {
    if (!loaded.detail) return;
    const labels = galleryDetailLabels(loaded.detail);
    input.onDetailMeta?.({
      clientName: labels.clientName,
      bookingName: labels.bookingName,
      eventName: labels.collectionName,
      selectionStatus: loaded.detail.selection_status,
      intendedForAlbum: loaded.detail.intended_for_album === true,
    });
    if (input.pendingCollection) input.onCollectionReady?.();
    // Reported once per detail.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [loaded.detail]);

  const noteCount = clientNoteCount(detail?.selection_by_email);
  useEffect(() => {
    if (!loaded.detail) return;
    dispatch({
      type: "open-requests",
      openNotes: input.openNotesOnLoad === true,
      noteCount,
      delivered: loaded.detail.selection_status === "delivered",
      openActivity: input.openActivityOnLoad === true,
    });
    if (input.openNotesOnLoad) input.onOpenNotesConsumed?.();
    if (input.openActivityOnLoad) input.onOpenActivityConsumed?.();
    // Acts on the requests of the frame once the gallery is there.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [loaded.detail, input.openNotesOnLoad, input.openActivityOnLoad]);

  const view = detail ? galleryViewToggle(detail, state.chosenView) : "all";
  const isClientSelected = useMemo(
    () => (detail ? clientSelectionTest(detail) : () => false),
    [detail],
  );
  const viewFiles = useMemo(() => (detail ? galleryViewFiles(detail, view) : []), [detail, view]);
  const shownFiles = useMemo(
    () =>
      sortedGalleryFiles(filterByMedia(viewFiles, state.mediaFilter), state.sort, isClientSelected),
    [viewFiles, state.mediaFilter, state.sort, isClientSelected],
  );
  const downloads = useMemo(() => (detail ? downloadsByFileName(detail) : new Map()), [detail]);
  const liked = useMemo(() => (detail ? likedFileNames(detail) : []), [detail]);
  const notedNames = useMemo(() => notedFileNames(detail), [detail]);
  const removal = useMemo(
    () => ({ bookingId, status, view, isClientSelected }),
    [bookingId, status, view, isClientSelected],
  );
  const canRemove = useCallback((file: GalleryFile) => canRemoveFile(file, removal), [removal]);
  const { bulkIds } = state;
  const bulkFiles = useMemo(
    () => (bulkIds.size === 0 ? [] : shownFiles.filter((f) => f.file_id && bulkIds.has(f.file_id))),
    [shownFiles, bulkIds],
  );
  const bulkRemovable = useMemo(() => bulkFiles.filter(canRemove), [bulkFiles, canRemove]);
  // The photos themselves are gathered only when they are opened in another program.
  const viewHasPhoto = useMemo(() => shownFiles.some((f) => !isVideoFileRecord(f)), [shownFiles]);
  const viewHasVideo = useMemo(() => viewFiles.some(isVideoFileRecord), [viewFiles]);

  const removing = useFileRemoval(bookingId, selectionId, reloadAll);
  const actions = useGalleryActions({
    detail,
    selectionId,
    bookingId,
    reload: reloadAll,
    onCollectionDeleted: input.onCollectionDeleted,
    onCollectionMoved: input.onCollectionMoved,
  });

  const changeView = (next: GalleryView) => {
    dispatch({ type: "view-chosen", view: next });
    const upload = input.galleryUpload;
    const type = upload ? uploadTypeForView(upload, next, status) : null;
    if (type) upload?.onUploadTypeChange(type);
  };
  const selectAll = () =>
    dispatch({
      type: "bulk-select-all",
      fileIds: shownFiles.flatMap((f) => (f.file_id ? [f.file_id] : [])),
    });
  const toggleBulk = useCallback((file: GalleryFile) => {
    dispatch({ type: "bulk-toggle", fileId: file.file_id, enterBulk: false });
  }, []);
  const openPreview = useCallback(
    (file: GalleryFile) => {
      const index = shownFiles.indexOf(file);
      if (index >= 0) dispatch({ type: "lightbox", at: { list: "grid", index } });
    },
    [shownFiles],
  );
  const onTileMenu = useCallback((event: MouseEvent, file: GalleryFile) => {
    dispatch({ type: "menu", menu: { x: event.clientX, y: event.clientY, file } });
  }, []);
  const askRemoveOne = useCallback((file: GalleryFile) => {
    dispatch({ type: "dialog", dialog: { kind: "remove-one", file } });
  }, []);

  return {
    loaded,
    detail,
    bookingId,
    status,
    state,
    dispatch,
    reload,
    reloadAll,
    noteCount,
    view,
    isClientSelected,
    viewFiles,
    shownFiles,
    downloads,
    liked,
    notedNames,
    canRemove,
    bulkFiles,
    bulkRemovable,
    viewHasPhoto,
    viewHasVideo,
    albumCoverKey: coverStorageKey(detail),
    removing,
    actions,
    changeView,
    selectAll,
    toggleBulk,
    openPreview,
    onTileMenu,
    askRemoveOne,
  };
}

export type DetailScreen = ReturnType<typeof useDetailScreen>;
