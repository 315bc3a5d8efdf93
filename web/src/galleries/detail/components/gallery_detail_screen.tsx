// The screen of one open gallery: its files in three views, the client's activity and notes, the
// booking's other collections, and the gallery's actions.
import { useCallback, useEffect, useMemo, useRef, useState, type MouseEvent } from "react";
import { isNotFoundError, placeholderSelection, type Booking } from "../../../lib";
import {
  AlertBanner,
  Button,
  ChevronLeftIcon,
  ConfirmDialog,
  EmptyState,
  useDownloads,
  useToast,
} from "../../../ui";
import { NewCollectionDialog } from "../../../bookings";
import { openCoverFromDetail } from "../../cover/cover_request";
import { GalleryDetailPanes, type GalleryDetailPanesProps } from "../../settings";
import {
  clientSelectedFileNames,
  likedFileNames,
  likesByEmail,
  photosOnly,
  readCopyFileNamesFormat,
  selectionsByEmail,
  videoStreamUrl,
  writeCopyFileNamesFormat,
  normalizeFileName,
  type CopyFileNamesFormat,
} from "../../../upload";
import { clientNoteCount, notesForFile } from "../lib/activity";
import { attachTargetName } from "../lib/attach";
import {
  bulkRemoveText,
  canRemoveFile,
  downloadsByFileName,
  isFileLiked,
  removeOneText,
  removeWarning,
} from "../lib/file_removal";
import {
  clientSelectionTest,
  defaultGalleryView,
  filterByMedia,
  galleryStatusLine,
  galleryViewChoices,
  galleryViewFiles,
  galleryViewToggle,
  isDeliveryStatus,
  isVideoFileRecord,
  sortedGalleryFiles,
} from "../lib/gallery_view";
import { galleryBreadcrumb, galleryDetailLabels } from "../lib/labels";
import { downloadItemsOf, fullSizeUrl } from "../lib/media";
import type { GalleryFile, GallerySort, GalleryView, MediaFilter } from "../lib/types";
import { useFileRemoval } from "../hooks/use_file_removal";
import { useGalleryActions } from "../hooks/use_gallery_actions";
import { useGalleryDetail } from "../hooks/use_gallery_detail";
import { BulkSelectBar } from "./bulk_select_bar";
import { ClientActivityPanel, ClientSelectionsPanel } from "./client_activity";
import { ClientNotesPanel } from "./client_notes_panel";
import { AttachBookingDialog, RenameCollectionDialog } from "./collection_dialogs";
import { CollectionTabs } from "./collection_tabs";
import { DetailHeader } from "./detail_header";
import { ExtraDeliverablesDrawer } from "./extra_deliverables_drawer";
import { AddFilesTile, DeliverEditsBar, usePickFilesToAdd } from "./add_files_entries";
import { canAddFilesInView } from "../lib/add_files";
import { GalleryActionsMenu } from "./gallery_actions_menu";
import { GalleryGrid } from "./gallery_grid";
import { GalleryPhotoTile } from "./gallery_photo_tile";
import { MediaLightbox } from "./media_lightbox";
import { TileContextMenu, type TileMenuState } from "./tile_context_menu";
import { DetailSkeleton } from "./detail_skeleton";

export interface GalleryUploadProps {
  uploadType: string;
  onUploadTypeChange: (type: string) => void;
  onAddPhotos: (files: unknown[]) => void;
  canUploadSelection: boolean;
  canUploadEdited: boolean;
  disabled: boolean;
  warning: string | null;
  isDeliveryMode: boolean;
  onCancelDeliveryMode: () => void;
}

export interface DetailMeta {
  clientName: string | null;
  bookingName: string | null;
  eventName: string;
  selectionStatus: string;
  intendedForAlbum: boolean;
}

export interface GalleryDetailScreenProps {
  selectionId: string;
  bookingIdFromList?: string | null;
  isShared?: boolean;
  onBack: () => void;
  refreshTrigger?: number;
  openNotesOnLoad?: boolean;
  onOpenNotesConsumed?: () => void;
  openActivityOnLoad?: boolean;
  onOpenActivityConsumed?: () => void;
  openActivityHighlightFileName?: string | null;
  onOpenActivityHighlightConsumed?: () => void;
  galleryUpload?: GalleryUploadProps;
  /** The deliver button: the gallery waits for finished files. */
  onUploadEdited?: (selectionId: string) => void;
  onDetailMeta?: (meta: DetailMeta) => void;
  pendingCollection?: { eventTitle: string; bookingName: string; clientName: string } | null;
  onCollectionReady?: () => void;
  canDeleteCollection?: boolean;
  onCollectionDeleted?: () => void;
  onCollectionMoved?: (selectionId: string, bookingId: string) => void;
  onViewBooking?: (bookingId: string) => void;
  onSelectCollection?: (selectionId: string) => void;
  /** Takes "New Collection" over; without it the screen asks for the new collection itself. */
  onAddCollection?: (bookingId: string, bookingName: string) => void;
  /** The settings pane, designer and cover editor are opened by their own screens. */
  onOpenSettings?: () => void;
  onOpenDesigner?: () => void;
  onOpenCoverEditor?: (file: GalleryFile) => void;
  /** The signed-in studio's name, shown on the cover. */
  studioName?: string | null;
  /** Starts a photobook of this collection, or of the client's picks. */
  onStartAlbum?: GalleryDetailPanesProps["onStartAlbum"];
}

const NO_EMAILS: string[] = [];
const fileKey = (file: GalleryFile) => file.file_id ?? file.file_name;

type Dialog =
  | { kind: "remove-one"; file: GalleryFile }
  | { kind: "remove-many" }
  | { kind: "unpublish" }
  | { kind: "delete" }
  | { kind: "rename" }
  | { kind: "attach" }
  | { kind: "change-booking"; booking: Booking }
  | { kind: "new-collection"; bookingId: string; bookingName: string }
  | null;

export function GalleryDetailScreen(props: GalleryDetailScreenProps) {
  const { selectionId, refreshTrigger = 0, isShared = false } = props;
  const loaded = useGalleryDetail(selectionId);
  const { startDownload, isDownloading } = useDownloads();

  const pendingPlaceholder =
    !loaded.detail && props.pendingCollection && loaded.error && isNotFoundError(loaded.error)
      ? placeholderSelection(selectionId, {
          bookingId: props.bookingIdFromList ?? null,
          ...props.pendingCollection,
        })
      : null;
  const detail = loaded.detail ?? (pendingPlaceholder as typeof loaded.detail);
  const bookingId = detail?.booking_id ?? props.bookingIdFromList ?? null;
  const status = detail?.selection_status ?? "new";

  const [chosenView, setChosenView] = useState<GalleryView>("all");
  const [mediaFilter, setMediaFilter] = useState<MediaFilter>("all");
  const [sort, setSort] = useState<GallerySort>("name");
  const [lightbox, setLightbox] = useState<{ list: "grid" | "extra"; index: number } | null>(null);
  const [menu, setMenu] = useState<TileMenuState | null>(null);
  const [bulkMode, setBulkMode] = useState(false);
  const [bulkIds, setBulkIds] = useState<ReadonlySet<string>>(new Set());
  const [activityMode, setActivityMode] = useState(false);
  const [notesOpen, setNotesOpen] = useState(false);
  const [drawerHeight, setDrawerHeight] = useState(0);
  const [dialog, setDialog] = useState<Dialog>(null);
  const [pane, setPane] = useState<"settings" | "designer" | null>(null);
  const { showToast } = useToast();
  const [columnRefresh, setColumnRefresh] = useState(0);
  const [copyFormat, setCopyFormat] = useState<CopyFileNamesFormat>(readCopyFileNamesFormat);
  const viewSetFor = useRef<string | null>(null);
  const contentRef = useRef<HTMLDivElement>(null);

  const reload = loaded.refresh;
  const reloadAll = useCallback(async () => {
    setColumnRefresh((n) => n + 1);
    await reload();
  }, [reload]);

  // A new gallery starts clean; its first detail then picks the view. The first gallery starts
  // clean already, and drawing it twice would cost a large gallery its quick first paint.
  const cleanFor = useRef(selectionId);
  useEffect(() => {
    if (cleanFor.current === selectionId) return;
    cleanFor.current = selectionId;
    setNotesOpen(false);
    setLightbox(null);
    setMediaFilter("all");
    setChosenView("all");
    setBulkMode(false);
    setBulkIds(new Set());
    setActivityMode(false);
    setDrawerHeight(0);
    setPane(null);
    viewSetFor.current = null;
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

  useEffect(() => {
    if (!loaded.detail || viewSetFor.current === selectionId) return;
    viewSetFor.current = selectionId;
    if (props.galleryUpload?.isDeliveryMode) setChosenView("edited");
    else if (props.openNotesOnLoad) setChosenView("selected");
    else setChosenView(defaultGalleryView(loaded.detail));
  }, [loaded.detail, selectionId, props.galleryUpload?.isDeliveryMode, props.openNotesOnLoad]);

  const { onDetailMeta, onCollectionReady } = props;
  useEffect(() => {
    if (!loaded.detail) return;
    const labels = galleryDetailLabels(loaded.detail);
    onDetailMeta?.({
      clientName: labels.clientName,
      bookingName: labels.bookingName,
      eventName: labels.collectionName,
      selectionStatus: loaded.detail.selection_status,
      intendedForAlbum: loaded.detail.intended_for_album === true,
    });
    if (props.pendingCollection) onCollectionReady?.();
    // Reported once per detail.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [loaded.detail]);

  const noteCount = clientNoteCount(detail?.selection_by_email);
  useEffect(() => {
    if (!loaded.detail) return;
    if (props.openNotesOnLoad) {
      if (noteCount > 0) {
        setNotesOpen(true);
        setActivityMode(false);
        if (loaded.detail.selection_status !== "delivered") setChosenView("selected");
      }
      props.onOpenNotesConsumed?.();
    }
    if (props.openActivityOnLoad) {
      setActivityMode(true);
      props.onOpenActivityConsumed?.();
    }
    // Acts on the requests of the frame once the gallery is there.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [loaded.detail, props.openNotesOnLoad, props.openActivityOnLoad]);

  const view = detail ? galleryViewToggle(detail, chosenView) : "all";
  const isClientSelected = useMemo(
    () => (detail ? clientSelectionTest(detail) : () => false),
    [detail],
  );
  const viewFiles = useMemo(() => (detail ? galleryViewFiles(detail, view) : []), [detail, view]);
  const shownFiles = useMemo(
    () => sortedGalleryFiles(filterByMedia(viewFiles, mediaFilter), sort, isClientSelected),
    [viewFiles, mediaFilter, sort, isClientSelected],
  );
  const downloads = useMemo(() => (detail ? downloadsByFileName(detail) : new Map()), [detail]);
  const liked = useMemo(() => (detail ? likedFileNames(detail) : []), [detail]);
  const notedNames = useMemo(
    () =>
      new Set(
        (detail?.selection_by_email ?? []).flatMap((entry) =>
          (entry.file_notes ?? [])
            .filter((n) => (n.note ?? "").trim() !== "")
            .map((n) => normalizeFileName(n.file_name)),
        ),
      ),
    [detail],
  );
  const removal = useMemo(
    () => ({ bookingId, status, view, isClientSelected }),
    [bookingId, status, view, isClientSelected],
  );
  const canRemove = useCallback((file: GalleryFile) => canRemoveFile(file, removal), [removal]);

  const removing = useFileRemoval(bookingId, selectionId, reloadAll);
  const actions = useGalleryActions({
    detail,
    selectionId,
    bookingId,
    reload: reloadAll,
    onCollectionDeleted: props.onCollectionDeleted,
    onCollectionMoved: props.onCollectionMoved,
  });

  const changeView = (next: GalleryView) => {
    setChosenView(next);
    setLightbox(null);
    setBulkMode(false);
    setBulkIds(new Set());
    alignUploadType(next);
  };
  const alignUploadType = (next: GalleryView) => {
    const upload = props.galleryUpload;
    if (!upload) return;
    const reviewPossible =
      ["new", "pending", "ready", "edited"].includes(status) && upload.canUploadSelection;
    const wanted =
      upload.isDeliveryMode || next === "edited" || !reviewPossible ? "edited" : "selection";
    const allowed = wanted === "edited" ? upload.canUploadEdited : upload.canUploadSelection;
    if (allowed && wanted !== upload.uploadType) upload.onUploadTypeChange(wanted);
  };

  const download = (files: readonly GalleryFile[]) => {
    const { items, skipped } = downloadItemsOf(files);
    void startDownload(items, { skipped });
  };
  const selectAll = () => {
    setBulkMode(true);
    setBulkIds(new Set(shownFiles.flatMap((f) => (f.file_id ? [f.file_id] : []))));
  };
  const toggleBulk = useCallback((file: GalleryFile) => {
    if (!file.file_id) return;
    const id = file.file_id;
    setBulkIds((now) => {
      const next = new Set(now);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });
  }, []);
  const leaveBulk = () => {
    setBulkMode(false);
    setBulkIds(new Set());
  };
  const bulkFiles = useMemo(
    () => (bulkIds.size === 0 ? [] : shownFiles.filter((f) => f.file_id && bulkIds.has(f.file_id))),
    [shownFiles, bulkIds],
  );
  const bulkRemovable = useMemo(() => bulkFiles.filter(canRemove), [bulkFiles, canRemove]);
  // The photos themselves are gathered only when they are opened in another program.
  const viewHasPhoto = useMemo(() => shownFiles.some((f) => !isVideoFileRecord(f)), [shownFiles]);
  const viewHasVideo = useMemo(() => viewFiles.some(isVideoFileRecord), [viewFiles]);

  const openPreview = useCallback(
    (file: GalleryFile) => {
      const index = shownFiles.indexOf(file);
      if (index >= 0) setLightbox({ list: "grid", index });
    },
    [shownFiles],
  );
  const onTileMenu = useCallback((event: MouseEvent, file: GalleryFile) => {
    setMenu({ x: event.clientX, y: event.clientY, file });
  }, []);
  const askRemoveOne = useCallback((file: GalleryFile) => {
    setDialog({ kind: "remove-one", file });
  }, []);
  const albumCoverKey = detail?.album_cover?.storage_key ?? detail?.cover_storage_key ?? null;
  const deliveredView = view === "edited";
  // Tiles take only values that stay the same from one draw of the screen to the next, so a
  // state change that does not concern a tile (the selection count, a menu, a dialog) leaves
  // the tiles drawn as they are.
  const renderTile = useCallback(
    (file: GalleryFile) => {
      const tally = downloads.get(normalizeFileName(file.file_name));
      return (
        <GalleryPhotoTile
          file={file}
          isDeliveredView={deliveredView}
          canRemove={canRemove(file)}
          onRemove={askRemoveOne}
          onPreview={openPreview}
          onContextMenu={onTileMenu}
          isCover={!!albumCoverKey && file.storage_key === albumCoverKey}
          hasNote={notedNames.has(normalizeFileName(file.file_name))}
          hearted={file.hearted === true}
          downloadCount={tally?.count ?? 0}
          downloadedByEmails={tally?.emails ?? NO_EMAILS}
          bulkSelectMode={bulkMode}
          bulkSelected={!!file.file_id && bulkIds.has(file.file_id)}
          onToggleBulkSelect={toggleBulk}
        />
      );
    },
    [
      downloads,
      deliveredView,
      canRemove,
      askRemoveOne,
      openPreview,
      onTileMenu,
      albumCoverKey,
      notedNames,
      bulkMode,
      bulkIds,
      toggleBulk,
    ],
  );
  const pickFilesToAdd = usePickFilesToAdd(props.galleryUpload?.onAddPhotos);

  if (!detail) {
    return (
      <div className="flex h-full flex-col" data-testid="gallery-detail">
        <div className="flex items-center gap-2 border-b border-nobra-border px-4 py-3">
          <Button variant="ghost" size="sm" onClick={props.onBack}>
            <ChevronLeftIcon />
            Back
          </Button>
        </div>
        {loaded.error ? (
          <EmptyState
            className="flex-1"
            title="Failed to load photos"
            description={loaded.error}
            actionLabel="Try again"
            onAction={() => void reload()}
          />
        ) : (
          <DetailSkeleton />
        )}
      </div>
    );
  }

  const labels = galleryDetailLabels(detail);
  const delivered = status === "delivered";
  const ownGallery = !isShared;
  const extraFiles = detail.extra_files ?? [];
  const lightboxList = lightbox?.list === "extra" ? extraFiles : shownFiles;
  const lightboxFile = lightbox ? lightboxList[lightbox.index] : undefined;
  const pickedNames = delivered ? liked : clientSelectedFileNames(detail);
  const people = delivered ? likesByEmail(detail) : selectionsByEmail(detail);
  const copyOffered = pickedNames.length > 0 && (delivered || view !== "edited");
  const collectionRights = !!props.canDeleteCollection && !!bookingId && !activityMode;
  const upload = props.galleryUpload;
  const addAllowed = !activityMode && canAddFilesInView(upload, view, status);

  const publishButton =
    status === "edited" && ownGallery
      ? {
          label: "Publish",
          busyLabel: "Publishing…",
          busy: !!actions.busy.publish,
          onClick: () => void actions.publish(),
        }
      : delivered
        ? {
            label: "Unpublish",
            busyLabel: "Unpublishing…",
            busy: !!actions.busy.unpublish,
            onClick: () => setDialog({ kind: "unpublish" }),
          }
        : null;

  const actionsMenu = (
    <GalleryActionsMenu
      share={actions.shareUrl ? { onCopy: actions.copyLink, onOpen: actions.openShareLink } : null}
      fileCount={shownFiles.length}
      onDownloadAll={() => download(shownFiles)}
      onSelectFiles={() => {
        setBulkMode(true);
        setBulkIds(new Set());
      }}
      copyNames={
        copyOffered
          ? {
              kind: delivered ? "liked" : "selected",
              severalPeople: people.length > 1,
              perPerson: people,
              busy: !!actions.busy.copy,
              format: copyFormat,
              onCopy: () => void actions.copyNames(pickedNames, delivered),
              onCopyPerson: (entry) => void actions.copyNames(pickedNames, delivered, entry),
              onFormat: (format) => {
                writeCopyFileNamesFormat(format);
                setCopyFormat(format);
              },
            }
          : null
      }
      openIn={
        ownGallery && viewHasPhoto
          ? {
              busy: actions.busy,
              onOpen: (app) => void actions.openIn(app, photosOnly(shownFiles)),
              onChooseCatalog: () => void actions.chooseCatalog(),
              onChangeOriginals: () => void actions.changeOriginals(),
            }
          : null
      }
      onActivity={() => {
        setActivityMode(true);
        setNotesOpen(false);
      }}
      noteCount={noteCount}
      onNotes={() => {
        setNotesOpen(true);
        setActivityMode(false);
      }}
      onDesigner={bookingId ? (props.onOpenDesigner ?? (() => setPane("designer"))) : undefined}
      onViewBooking={
        bookingId && props.onViewBooking ? () => props.onViewBooking?.(bookingId) : undefined
      }
      onRename={collectionRights ? () => setDialog({ kind: "rename" }) : undefined}
      onDelete={collectionRights ? () => setDialog({ kind: "delete" }) : undefined}
    />
  );

  const grid =
    shownFiles.length === 0 ? (
      <EmptyState
        className="h-full"
        title={
          view === "edited"
            ? "No edits yet"
            : view === "selected"
              ? "Nothing selected yet"
              : "No photos yet"
        }
        description={
          view === "edited"
            ? "Finished files you deliver show here."
            : "Photos you upload to this gallery show here."
        }
        actionLabel={addAllowed ? "Add photos" : undefined}
        onAction={addAllowed ? pickFilesToAdd : undefined}
      />
    ) : (
      <GalleryGrid
        items={shownFiles}
        keyOf={fileKey}
        leadingTile={addAllowed ? <AddFilesTile onClick={pickFilesToAdd} /> : undefined}
        renderTile={renderTile}
      />
    );

  const removeDialogFile = dialog?.kind === "remove-one" ? dialog.file : null;
  const removeDialogWarning = removeDialogFile
    ? removeWarning(
        downloads.get(normalizeFileName(removeDialogFile.file_name))?.count ?? 0,
        isFileLiked(removeDialogFile, liked),
      )
    : null;
  // Read only for the bulk remove dialog: walking thousands of selected files on every draw
  // would slow each click while selecting.
  const touched =
    dialog?.kind === "remove-many"
      ? bulkRemovable.filter(
          (f) =>
            (downloads.get(normalizeFileName(f.file_name))?.count ?? 0) > 0 ||
            isFileLiked(f, liked),
        ).length
      : 0;

  return (
    <div className="flex h-full min-h-0" data-testid="gallery-detail">
      <div ref={contentRef} className="flex min-w-0 flex-1 flex-col">
        <DetailHeader
          activityMode={activityMode}
          onBack={activityMode ? () => setActivityMode(false) : props.onBack}
          clientName={labels.clientName}
          avatarUrl={detail.client_avatar_url}
          breadcrumb={galleryBreadcrumb(labels)}
          statusLine={galleryStatusLine(detail, view, viewFiles)}
          viewChoices={galleryViewChoices(detail)}
          view={view}
          onViewChange={changeView}
          showSort={viewFiles.length > 1}
          sort={sort}
          onSortChange={setSort}
          showMediaFilter={viewHasVideo}
          mediaFilter={mediaFilter}
          onMediaFilterChange={setMediaFilter}
          onRefresh={reloadAll}
          publish={activityMode ? null : publishButton}
          onOpenSettings={
            ownGallery && bookingId && pane !== "settings"
              ? () => {
                  setActivityMode(false);
                  setNotesOpen(false);
                  if (props.onOpenSettings) props.onOpenSettings();
                  else setPane("settings");
                }
              : undefined
          }
          actionsMenu={pane === "settings" ? null : actionsMenu}
        />
        {upload?.isDeliveryMode && (
          <AlertBanner
            tone="info"
            title="Delivery upload mode"
            subtitle="Drag edited files here to deliver to your client"
            className="mx-4 mt-3"
            action={
              <Button size="sm" variant="ghost" onClick={upload.onCancelDeliveryMode}>
                Cancel
              </Button>
            }
          />
        )}
        {upload?.warning && (
          <AlertBanner tone="warning" title={upload.warning} className="mx-4 mt-3" />
        )}
        {activityMode ? (
          <div className="min-h-0 flex-1">
            {delivered ? (
              <ClientActivityPanel
                likedByEmail={detail.liked_by_email ?? []}
                downloadActivity={detail.download_activity ?? []}
                files={detail.edited_files ?? []}
                onClose={() => setActivityMode(false)}
                highlightFileName={props.openActivityHighlightFileName}
                onHighlightConsumed={props.onOpenActivityHighlightConsumed}
              />
            ) : (
              <ClientSelectionsPanel
                selectionByEmail={detail.selection_by_email ?? []}
                files={detail.files}
                onClose={() => setActivityMode(false)}
                highlightFileName={props.openActivityHighlightFileName}
                onHighlightConsumed={props.onOpenActivityHighlightConsumed}
              />
            )}
          </div>
        ) : (
          <>
            {bulkMode && (
              <BulkSelectBar
                count={bulkFiles.length}
                removableCount={bulkRemovable.length}
                downloading={isDownloading}
                onClear={() => setBulkIds(new Set())}
                onSelectAll={selectAll}
                onDownload={() => download(bulkFiles)}
                onDelete={() => setDialog({ kind: "remove-many" })}
                onDone={leaveBulk}
              />
            )}
            {props.onUploadEdited &&
              upload?.canUploadEdited &&
              !upload.disabled &&
              !upload.isDeliveryMode && (
                <DeliverEditsBar onDeliver={() => props.onUploadEdited?.(selectionId)} />
              )}
            <div className="min-h-0 flex-1 pt-3">{grid}</div>
            {extraFiles.length > 0 && (
              <ExtraDeliverablesDrawer
                files={extraFiles}
                invoices={detail.extra_deliverable_invoices ?? []}
                bookingId={bookingId}
                height={drawerHeight}
                onHeightChange={setDrawerHeight}
                contentHeight={() => contentRef.current?.clientHeight ?? null}
                onCopyLink={() => void actions.copyExtrasLink()}
                onPreview={(file) =>
                  setLightbox({ list: "extra", index: extraFiles.indexOf(file) })
                }
              />
            )}
          </>
        )}
      </div>
      <GalleryDetailPanes
        detail={detail}
        bookingId={bookingId}
        studioName={props.studioName ?? ""}
        settingsOpen={pane === "settings"}
        designerOpen={pane === "designer"}
        onCloseSettings={() => setPane(null)}
        onCloseDesigner={() => setPane(null)}
        onSaved={() => void reload()}
        onStartAlbum={props.onStartAlbum}
      />
      {props.onSelectCollection && bookingId && (
        <CollectionTabs
          bookingId={bookingId}
          bookingName={detail.booking_name}
          currentSelectionId={selectionId}
          onSelect={props.onSelectCollection}
          onCreate={
            props.onAddCollection ??
            (ownGallery
              ? (id, name) =>
                  setDialog({ kind: "new-collection", bookingId: id, bookingName: name })
              : undefined)
          }
          refreshTrigger={columnRefresh}
          isStandaloneBooking={detail.is_standalone === true}
          onAttachBooking={ownGallery ? () => setDialog({ kind: "attach" }) : undefined}
          onPaymentLockOverrideChange={() => void reload()}
        />
      )}

      {lightbox && lightboxFile && (
        <MediaLightbox
          name={lightboxFile.file_name}
          url={fullSizeUrl(lightboxFile)}
          isVideo={isVideoFileRecord(lightboxFile)}
          clientNotes={notesForFile(detail.selection_by_email, lightboxFile.file_name)}
          onClose={() => setLightbox(null)}
          hasPrevious={lightbox.index > 0}
          hasNext={lightbox.index < lightboxList.length - 1}
          onPrevious={() => setLightbox({ ...lightbox, index: lightbox.index - 1 })}
          onNext={() => setLightbox({ ...lightbox, index: lightbox.index + 1 })}
        />
      )}
      {menu && (
        <TileContextMenu
          menu={menu}
          onClose={() => setMenu(null)}
          hasUrl={!!videoStreamUrl(menu.file)}
          isVideo={isVideoFileRecord(menu.file)}
          downloading={isDownloading}
          onDownload={() => download([menu.file])}
          bulkSelected={!!menu.file.file_id && bulkIds.has(menu.file.file_id)}
          onToggleSelect={() => {
            setBulkMode(true);
            toggleBulk(menu.file);
          }}
          onSelectAll={selectAll}
          coverAction={
            view === "edited" && isDeliveryStatus(status)
              ? menu.file.storage_key === albumCoverKey
                ? "view"
                : "set"
              : null
          }
          onCover={() =>
            props.onOpenCoverEditor
              ? props.onOpenCoverEditor(menu.file)
              : void openCoverFromDetail(detail, menu.file, props.studioName, (m) =>
                  showToast(m, "error"),
                )
          }
          canRemove={canRemove(menu.file)}
          onRemove={() => setDialog({ kind: "remove-one", file: menu.file })}
          clientSelectedNote={view !== "edited" && isClientSelected(menu.file)}
        />
      )}
      <ClientNotesPanel
        open={notesOpen}
        onClose={() => setNotesOpen(false)}
        selectionByEmail={detail.selection_by_email ?? []}
        files={detail.files}
      />

      <ConfirmDialog
        open={removeDialogFile !== null}
        title="Remove File?"
        description={removeDialogFile ? removeOneText(removeDialogFile.file_name) : undefined}
        confirmLabel="Remove"
        confirmVariant="destructive"
        confirming={removing.removing}
        onClose={() => setDialog(null)}
        onConfirm={async () => {
          if (removeDialogFile && (await removing.removeOne(removeDialogFile))) setDialog(null);
        }}
        widthClass="w-[360px]"
      >
        {removeDialogWarning && (
          <p className="text-[12px] text-nobra-yellow">{removeDialogWarning}</p>
        )}
      </ConfirmDialog>
      <ConfirmDialog
        open={dialog?.kind === "remove-many"}
        title="Remove photos?"
        confirmLabel="Remove"
        confirmVariant="destructive"
        confirming={removing.removing}
        onClose={() => setDialog(null)}
        onConfirm={async () => {
          const files = bulkRemovable;
          await removing.removeMany(files);
          setDialog(null);
          leaveBulk();
        }}
        widthClass="w-[380px]"
      >
        <div
          className="flex flex-col gap-1.5 text-[12px] text-nobra-gray-400"
          data-testid="bulk-remove-text"
        >
          {bulkRemoveText(
            bulkRemovable.length,
            bulkFiles.length - bulkRemovable.length,
            touched,
          ).map((line) => (
            <p key={line}>{line}</p>
          ))}
        </div>
      </ConfirmDialog>
      <ConfirmDialog
        open={dialog?.kind === "unpublish"}
        title="Unpublish gallery?"
        description="The client's gallery link will stop working immediately — they won't be able to view or download photos until you publish again."
        confirmLabel="Unpublish"
        confirmingLabel="Unpublishing…"
        confirmVariant="destructive"
        confirming={!!actions.busy.unpublish}
        onClose={() => setDialog(null)}
        onConfirm={async () => {
          if (await actions.unpublish()) setDialog(null);
        }}
        widthClass="w-[380px]"
      />
      <ConfirmDialog
        open={dialog?.kind === "delete"}
        title="Delete Gallery?"
        description={`Delete "${labels.collectionName || detail.event_title || "this gallery"}"? This will remove the gallery and its files. This cannot be undone.`}
        confirmLabel="Delete"
        confirmingLabel="Deleting…"
        confirmVariant="destructive"
        confirming={!!actions.busy.delete}
        onClose={() => setDialog(null)}
        onConfirm={async () => {
          if (await actions.deleteGallery()) setDialog(null);
        }}
        widthClass="w-[380px]"
      />
      {bookingId && (
        <RenameCollectionDialog
          open={dialog?.kind === "rename"}
          bookingId={bookingId}
          eventId={selectionId}
          currentTitle={detail.event_title ?? ""}
          onRenamed={() => void reloadAll()}
          onClose={() => setDialog(null)}
        />
      )}
      {dialog?.kind === "new-collection" && (
        <NewCollectionDialog
          open
          bookingId={dialog.bookingId}
          bookingName={dialog.bookingName}
          onCreated={() => setColumnRefresh((n) => n + 1)}
          onClose={() => setDialog(null)}
        />
      )}
      <AttachBookingDialog
        open={dialog?.kind === "attach"}
        onClose={() => setDialog(null)}
        attaching={!!actions.busy.attach}
        currentBookingId={detail.is_standalone ? null : bookingId}
        onAttach={async (booking) => {
          if (detail.is_standalone) {
            if (await actions.attach(booking)) setDialog(null);
          } else {
            setDialog({ kind: "change-booking", booking });
          }
        }}
      />
      <ConfirmDialog
        open={dialog?.kind === "change-booking"}
        title="Change booking?"
        description={
          dialog?.kind === "change-booking"
            ? `Move this collection to "${attachTargetName(dialog.booking, "this booking")}"? It will leave "${detail.booking_name.trim() || "the current booking"}" and be governed by the new booking's client and payment settings instead.`
            : undefined
        }
        confirmLabel="Change booking"
        confirmingLabel="Changing…"
        confirming={!!actions.busy.attach}
        onClose={() => setDialog(null)}
        onConfirm={async () => {
          if (dialog?.kind === "change-booking" && (await actions.attach(dialog.booking))) {
            setDialog(null);
          }
        }}
        widthClass="w-[400px]"
      />
    </div>
  );
}
