// The screen of one open gallery: its files in three views, the client's activity and notes, the
// booking's other collections, and the gallery's actions. Its state and effects are
// useDetailScreen's; this component draws them and wires the controls.
import { useCallback, useRef } from "react";
import { AlertBanner, Button, ChevronLeftIcon, EmptyState, useDownloads } from "../../../ui";
import { GalleryDetailPanes, type GalleryDetailPanesProps } from "../../settings";
import { normalizeFileName } from "../../../upload";
import { canAddFilesInView } from "../lib/add_files";
import { emptyGridText, publishControl } from "../lib/detail_controls";
import type { DetailDialog } from "../lib/detail_screen_state";
import { galleryStatusLine, galleryViewChoices } from "../lib/gallery_view";
import { galleryBreadcrumb, galleryDetailLabels } from "../lib/labels";
import { downloadItemsOf } from "../lib/media";
import type { DetailMeta, GalleryFile, GalleryUploadProps } from "../lib/types";
import { useDetailScreen } from "../hooks/use_detail_screen";
import { BulkSelectBar } from "./bulk_select_bar";
import { ClientActivityPanel, ClientSelectionsPanel } from "./client_activity";
import { ClientNotesPanel } from "./client_notes_panel";
import { CollectionTabs } from "./collection_tabs";
import { DetailActionsMenu } from "./detail_actions_menu";
import { DetailDialogs } from "./detail_dialogs";
import { DetailHeader } from "./detail_header";
import { DetailOverlays } from "./detail_overlays";
import { ExtraDeliverablesDrawer } from "./extra_deliverables_drawer";
import { AddFilesTile, DeliverEditsBar, usePickFilesToAdd } from "./add_files_entries";
import { GalleryGrid } from "./gallery_grid";
import { GalleryPhotoTile } from "./gallery_photo_tile";
import { DetailSkeleton } from "./detail_skeleton";

export type { DetailMeta, GalleryUploadProps };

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

export function GalleryDetailScreen(props: GalleryDetailScreenProps) {
  const { selectionId, refreshTrigger = 0, isShared = false } = props;
  const screen = useDetailScreen({ ...props, refreshTrigger });
  const { detail, bookingId, status, state, dispatch, actions, view, shownFiles } = screen;
  const { bulkMode, bulkIds, activityMode, pane } = state;
  const { startDownload, isDownloading } = useDownloads();
  const contentRef = useRef<HTMLDivElement>(null);

  const download = (files: readonly GalleryFile[]) => {
    const { items, skipped } = downloadItemsOf(files);
    void startDownload(items, { skipped });
  };
  const { downloads, canRemove, askRemoveOne, openPreview, onTileMenu, notedNames } = screen;
  const { albumCoverKey, toggleBulk } = screen;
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
        {screen.loaded.error ? (
          <EmptyState
            className="flex-1"
            title="Failed to load photos"
            description={screen.loaded.error}
            actionLabel="Try again"
            onAction={() => void screen.reload()}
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
  const collectionRights = !!props.canDeleteCollection && !!bookingId && !activityMode;
  const upload = props.galleryUpload;
  const addAllowed = !activityMode && canAddFilesInView(upload, view, status);
  const setDialog = (next: DetailDialog) => dispatch({ type: "dialog", dialog: next });
  const closeActivity = () => dispatch({ type: "close-activity" });
  const closePane = () => dispatch({ type: "pane", pane: null });

  const publishKind = publishControl(status, ownGallery);
  const publishButton =
    publishKind === "publish"
      ? {
          label: "Publish",
          busyLabel: "Publishing…",
          busy: !!actions.busy.publish,
          onClick: () => void actions.publish(),
        }
      : publishKind === "unpublish"
        ? {
            label: "Unpublish",
            busyLabel: "Unpublishing…",
            busy: !!actions.busy.unpublish,
            onClick: () => setDialog({ kind: "unpublish" }),
          }
        : null;

  const actionsMenu = (
    <DetailActionsMenu
      screen={screen}
      detail={detail}
      ownGallery={ownGallery}
      collectionRights={collectionRights}
      download={download}
      onOpenDesigner={props.onOpenDesigner}
      onViewBooking={props.onViewBooking}
    />
  );

  const empty = emptyGridText(view);
  const grid =
    shownFiles.length === 0 ? (
      <EmptyState
        className="h-full"
        title={empty.title}
        description={empty.description}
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

  return (
    <div className="flex h-full min-h-0" data-testid="gallery-detail">
      <div ref={contentRef} className="flex min-w-0 flex-1 flex-col">
        <DetailHeader
          activityMode={activityMode}
          onBack={activityMode ? closeActivity : props.onBack}
          clientName={labels.clientName}
          avatarUrl={detail.client_avatar_url}
          breadcrumb={galleryBreadcrumb(labels)}
          statusLine={galleryStatusLine(detail, view, screen.viewFiles)}
          viewChoices={galleryViewChoices(detail)}
          view={view}
          onViewChange={screen.changeView}
          showSort={screen.viewFiles.length > 1}
          sort={state.sort}
          onSortChange={(sort) => dispatch({ type: "sort", sort })}
          showMediaFilter={screen.viewHasVideo}
          mediaFilter={state.mediaFilter}
          onMediaFilterChange={(filter) => dispatch({ type: "media-filter", filter })}
          onRefresh={screen.reloadAll}
          publish={activityMode ? null : publishButton}
          onOpenSettings={
            ownGallery && bookingId && pane !== "settings"
              ? () => {
                  dispatch({ type: "open-settings", inPane: !props.onOpenSettings });
                  props.onOpenSettings?.();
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
                onClose={closeActivity}
                highlightFileName={props.openActivityHighlightFileName}
                onHighlightConsumed={props.onOpenActivityHighlightConsumed}
              />
            ) : (
              <ClientSelectionsPanel
                selectionByEmail={detail.selection_by_email ?? []}
                files={detail.files}
                onClose={closeActivity}
                highlightFileName={props.openActivityHighlightFileName}
                onHighlightConsumed={props.onOpenActivityHighlightConsumed}
              />
            )}
          </div>
        ) : (
          <>
            {bulkMode && (
              <BulkSelectBar
                count={screen.bulkFiles.length}
                removableCount={screen.bulkRemovable.length}
                downloading={isDownloading}
                onClear={() => dispatch({ type: "bulk-clear" })}
                onSelectAll={screen.selectAll}
                onDownload={() => download(screen.bulkFiles)}
                onDelete={() => setDialog({ kind: "remove-many" })}
                onDone={() => dispatch({ type: "bulk-leave" })}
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
                height={state.drawerHeight}
                onHeightChange={(height) => dispatch({ type: "drawer-height", height })}
                contentHeight={() => contentRef.current?.clientHeight ?? null}
                onCopyLink={() => void actions.copyExtrasLink()}
                onPreview={(file) =>
                  dispatch({
                    type: "lightbox",
                    at: { list: "extra", index: extraFiles.indexOf(file) },
                  })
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
        onCloseSettings={closePane}
        onCloseDesigner={closePane}
        onSaved={() => void screen.reload()}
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
          refreshTrigger={state.columnRefresh}
          isStandaloneBooking={detail.is_standalone === true}
          onAttachBooking={ownGallery ? () => setDialog({ kind: "attach" }) : undefined}
          onPaymentLockOverrideChange={() => void screen.reload()}
        />
      )}

      <DetailOverlays
        screen={screen}
        detail={detail}
        downloading={isDownloading}
        download={download}
        onOpenCoverEditor={props.onOpenCoverEditor}
        studioName={props.studioName}
      />
      <ClientNotesPanel
        open={state.notesOpen}
        onClose={() => dispatch({ type: "close-notes" })}
        selectionByEmail={detail.selection_by_email ?? []}
        files={detail.files}
      />

      <DetailDialogs
        screen={screen}
        detail={detail}
        selectionId={selectionId}
        collectionName={labels.collectionName}
      />
    </div>
  );
}
