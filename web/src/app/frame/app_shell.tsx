// The main window's frame for a signed-in user: title bar, sidebar, the active area and the
// layers over it. Its state and the events it answers live in the hooks beside it (navigation,
// data, refresh events, commands); this component wires them to what it draws, and every
// business screen is mounted by the area view with what the frame hands it.
import { useCallback, useState } from "react";
import { OWN_WORKSPACE_ID, workspaceOptions, type Booking, type User } from "../../lib";
import {
  ConfirmDeleteDialog,
  EmptyState,
  WindowTitleBar,
  activeWorkspaceId,
  useToast,
} from "../../ui";
import {
  FileDropOverlay,
  FrameUploadViews,
  useFrameUploads,
  useUploadsSelector,
  useWindowFileDrop,
} from "../../upload";
import { GalleryLinkShare } from "../../galleries";
import { notificationId } from "../../notifications";
import type { NewCollectionResult } from "../../bookings";
import { areaContent, returnLabel } from "../lib";
import { AreaView } from "./area_view";
import { FrameNotifications } from "./frame_notifications";
import { settingsShown } from "./frame_state";
import { forgetGalleryInGridOrder } from "./grid_order";
import { GalleriesIcon } from "../../ui";
import { OpenAlbumRequestHandler } from "./open_album_request_handler";
import { BulkDeleteProgressToast, useOnBulkDeleteFinished } from "../../photo_albums";
import { openNotificationTarget } from "./open_notification";
import { Sidebar } from "./sidebar";
import { StudioSettingsHost } from "./studio_settings_host";
import { usePhotobookFlag } from "./use_photobook_flag";
import { NewGalleryHost, newGalleryStart, type NewGalleryStep } from "./new_gallery_host";
import { createdCollectionStep, leaveQuestion } from "./shell_steps";
import { useFrameCommands } from "./use_frame_commands";
import { useFrameData } from "./use_frame_data";
import { useFrameNavigation } from "./use_frame_navigation";
import { useFrameRefreshEvents } from "./use_frame_refresh_events";
import { useLeaveBooking } from "./use_leave_booking";
import { CommandPaletteDialog } from "../palette/command_palette_dialog";
import { useDockBadge } from "../palette/use_dock_badge";

export {
  ALBUM_COVER_SET_EVENT,
  FRAME_PAINTED_MARK,
  NOTIFICATIONS_LIVE_EVENT,
} from "./use_frame_refresh_events";

export interface AppShellProps {
  userDisplayName: string | null;
  user: User | null;
  onSignOut: () => void | Promise<void>;
  /** An upload finished: the counts on the user record may have changed. */
  onUploadsSettled: () => void;
  /** Memberships, invites or booking requests changed. */
  onUserChanged: () => void;
}

export function AppShell({
  userDisplayName,
  user,
  onSignOut,
  onUploadsSettled,
  onUserChanged,
}: AppShellProps) {
  // Only the two figures the frame acts on: the panel and the pill follow the progress.
  const uploadsComplete = useUploadsSelector((s) => s.isComplete);
  const uploadsWaiting = useUploadsSelector((s) => s.stats.uploading + s.stats.queued);
  const { showToast } = useToast();
  useOnBulkDeleteFinished(showToast);
  const data = useFrameData(user);
  const { workspace, membership, visibility, inOwnStudio, sharedBookings, ownBookings } = data;
  const { notifications, galleryList, viewedGalleries, refreshBookingLists } = data;
  const { state, dispatch, activeArea, navigate, goTo, showGallery, openStudioSettings } =
    useFrameNavigation({
      visibility,
      workspaceEpoch: workspace.workspaceEpoch,
      markAllNewViewed: viewedGalleries.markAllNewViewed,
      markViewed: viewedGalleries.markViewed,
    });

  const refreshGalleryList = galleryList.refresh;
  const refreshGalleries = useCallback(() => {
    void refreshGalleryList();
    dispatch({ type: "refresh-galleries" });
  }, [refreshGalleryList, dispatch]);
  useFrameRefreshEvents({
    refreshGalleries,
    refreshBookingLists,
    uploadsComplete,
    onUploadsSettled,
  });

  const { intendedForAlbum, setIntendedForAlbum, changeIntendedForAlbum } = usePhotobookFlag(
    state.openGallery?.galleryId ?? null,
  );
  const onDeliveryChanged = useCallback(
    (galleryId: string | null) =>
      dispatch(galleryId ? { type: "delivery-armed", galleryId } : { type: "delivery-ended" }),
    [dispatch],
  );
  const flow = useFrameUploads({
    openGallery: activeArea === "selections" ? state.openGallery : null,
    pendingCollection: state.pendingCollection,
    area: activeArea,
    inGalleries: activeArea === "selections",
    ownBookings: ownBookings.bookings,
    sharedBookings: sharedBookings.bookings,
    user,
    refreshGalleries,
    refreshBookingLists,
    showGallery,
    deliveryGalleryId: state.deliveryGalleryId,
    onDeliveryChanged,
  });
  useDockBadge(uploadsWaiting);
  const galleryShown = activeArea === "selections" && state.openGallery !== null;
  const dragging = useWindowFileDrop(galleryShown && !flow.galleryUpload.disabled, flow.addPhotos);
  const closeGallery = () => {
    flow.onGalleryClosed();
    dispatch({ type: "gallery-back", wizardReturnTarget: null });
  };

  // Reload from the menu refreshes the data in place; a page reload would lose the upload queue.
  const softReload = useCallback(() => {
    refreshGalleries();
    refreshBookingLists();
    dispatch({ type: "refresh-clients" });
    dispatch({ type: "refresh-money" });
    void notifications.refresh().catch(() => undefined);
  }, [refreshGalleries, refreshBookingLists, notifications, dispatch]);

  const [newGallery, setNewGallery] = useState<NewGalleryStep>(null);
  const firstGalleryStep = newGalleryStart(membership);
  const startNewGallery = firstGalleryStep ? () => setNewGallery(firstGalleryStep) : undefined;
  const openCreatedCollection = (made: NewCollectionResult, picked: Booking | null) => {
    const known = [...ownBookings.bookings, ...sharedBookings.bookings];
    const step = createdCollectionStep(made, picked, known, new Date());
    galleryList.addLocalCollection(step.entry);
    refreshGalleries();
    refreshBookingLists();
    viewedGalleries.markViewed(made.eventId);
    dispatch(step.action);
  };

  const signOut = useCallback(() => void onSignOut(), [onSignOut]);
  const palette = useFrameCommands({
    visibility,
    galleryShown,
    inOwnStudio,
    dispatch,
    goTo,
    openStudioSettings,
    signOut,
    softReload,
    addPhotos: flow.addPhotos,
    closeGallery,
    startNewGalleryWizard: () => setNewGallery({ kind: "wizard", booking: null }),
  });

  const leave = useLeaveBooking(flow.forgetBooking, refreshBookingLists);
  const options = user ? workspaceOptions(user, workspace.memberships) : [];
  const content = areaContent(activeArea, visibility);

  return (
    <main className="flex h-full flex-col bg-nobra-bg text-nobra-fg" data-testid="app-shell">
      <WindowTitleBar />
      <span className="sr-only" data-testid="signed-in-as">
        Signed in as {user?.name ?? userDisplayName ?? "you"}
      </span>
      <div className="flex min-h-0 flex-1">
        <Sidebar
          activeTab={activeArea}
          onTabChange={navigate}
          visibility={visibility}
          galleryBadgeCount={viewedGalleries.badgeCount}
          collaborationBadgeCount={user?.pending_invite_count ?? 0}
          notificationUnreadCount={notifications.unreadCount}
          notificationsOpen={state.notificationsOpen}
          onToggleNotifications={() => dispatch({ type: "toggle-notifications" })}
          workspaces={options}
          activeWorkspaceId={activeWorkspaceId(workspace.activeWorkspace)}
          onSwitchWorkspace={workspace.switchWorkspace}
          workspacesPending={!workspace.membershipsLoaded}
          onOpenStudioSettings={inOwnStudio ? openStudioSettings : undefined}
          settingsCurrent={inOwnStudio && settingsShown(state)}
        />
        <section
          className="relative min-w-0 flex-1 overflow-auto"
          data-testid="area"
          data-area={activeArea}
          data-workspace={membership?.id ?? OWN_WORKSPACE_ID}
        >
          {content.kind === "no-gallery-access" ? (
            <div
              className="flex h-full items-center justify-center"
              data-testid="no-gallery-access"
            >
              <EmptyState
                icon={<GalleriesIcon />}
                title="No galleries here"
                description="This studio has not given you access to its galleries."
              />
            </div>
          ) : (
            <AreaView
              area={activeArea}
              user={user}
              onNavigate={navigate}
              openGallery={state.openGallery}
              onOpenGallery={showGallery}
              galleryList={galleryList}
              isEventUnviewed={viewedGalleries.isEventUnviewed}
              onCloseGallery={closeGallery}
              galleryUpload={flow.galleryUpload}
              onUploadEdited={(galleryId) => void flow.onUploadEdited(galleryId)}
              onNewGallery={startNewGallery}
              visibility={visibility}
              membership={membership}
              canCreateBookings={workspace.canCreateBookings}
              workspaceEpoch={workspace.workspaceEpoch}
              originArea={state.originArea}
              returnLabel={returnLabel(state.originArea)}
              onReturnToOrigin={() => dispatch({ type: "return-to-origin" })}
              onBackToDashboard={() => dispatch({ type: "back-to-dashboard" })}
              onOpenFromDashboard={(target) =>
                dispatch({ type: "go-with-origin", target, origin: "home" })
              }
              onOpenBooking={(origin, bookingId, booking) =>
                dispatch({ type: "open-booking", origin, bookingId, booking })
              }
              pendingReopenBooking={state.pendingReopenBooking}
              onReopenBookingHandled={(tab) => dispatch({ type: "reopen-handled", tab })}
              onOpenClient={(client, origin) => dispatch({ type: "open-client", client, origin })}
              pendingOpenClient={state.pendingOpenClient}
              onOpenClientHandled={() => dispatch({ type: "client-handled" })}
              onOpenLead={(leadId, origin) => dispatch({ type: "open-lead", leadId, origin })}
              pendingOpenLeadId={state.pendingOpenLeadId}
              onOpenLeadHandled={() => dispatch({ type: "lead-handled" })}
              galleryRefreshTrigger={state.galleryRefreshTrigger}
              clientsRefreshNonce={state.clientsRefreshNonce}
              moneyRefreshNonce={state.moneyRefreshNonce}
              pendingCollection={state.pendingCollection}
              onCollectionReady={() => dispatch({ type: "collection-ready" })}
              openNotesOnLoad={state.openNotesFor !== null}
              onOpenNotesConsumed={() => dispatch({ type: "notes-consumed" })}
              openActivityOnLoad={state.openActivityFor !== null}
              onOpenActivityConsumed={() => dispatch({ type: "activity-consumed" })}
              activityHighlightFileName={state.activityHighlightFileName}
              onActivityHighlightConsumed={() => dispatch({ type: "highlight-consumed" })}
              canManageOpenGallery={flow.rights.manageEvents}
              onCollectionMoved={(gallery) => {
                showGallery(gallery);
                refreshGalleries();
              }}
              onCollectionDeleted={(galleryId) => {
                forgetGalleryInGridOrder(galleryId);
                dispatch({ type: "gallery-back", wizardReturnTarget: null });
                refreshGalleries();
              }}
              onDetailMeta={(meta) => {
                flow.onDetailMeta(meta);
                if (typeof meta.intendedForAlbum === "boolean")
                  setIntendedForAlbum(meta.intendedForAlbum);
              }}
              intendedForAlbum={intendedForAlbum}
              onIntendedForAlbumChange={changeIntendedForAlbum}
              onOpenAlbum={(albumId) => dispatch({ type: "open-album", albumId })}
              onStartAlbum={(config) => dispatch({ type: "start-album", config })}
              albumCreateConfig={state.albumCreateConfig}
              onAlbumCreateConfigConsumed={() => dispatch({ type: "album-config-consumed" })}
              onLeaveBooking={(booking) => dispatch({ type: "ask-leave-booking", booking })}
              onOpenStudioSettings={inOwnStudio ? openStudioSettings : undefined}
              onOpenTeamSettings={
                inOwnStudio
                  ? () =>
                      dispatch({ type: "open-settings-section", section: "team", fromMenu: false })
                  : undefined
              }
              onBackToStudioSettings={
                state.settingsFromMenu
                  ? () => dispatch({ type: "back-to-settings-menu" })
                  : undefined
              }
              ownBookings={ownBookings}
              sharedBookings={sharedBookings}
              onSignOut={() => void onSignOut()}
              onUserChanged={onUserChanged}
            />
          )}
          <FrameNotifications
            state={notifications}
            open={state.notificationsOpen}
            onClose={() => dispatch({ type: "close-notifications" })}
            onUserChanged={onUserChanged}
            refreshMemberships={workspace.refreshMemberships}
            onOpenBooking={(bookingId) =>
              dispatch({ type: "open-booking", origin: null, bookingId })
            }
            onOpenNotification={(notification) => {
              void notifications.markRead(notificationId(notification)).catch(() => undefined);
              void openNotificationTarget(notification, {
                dispatch,
                visibility,
                isSharedBooking: (bookingId) =>
                  sharedBookings.bookings.some((booking) => booking._id === bookingId),
                refreshGalleryList: () => void refreshGalleryList(),
                markGalleryViewed: viewedGalleries.markViewed,
                refreshBookingLists,
              });
            }}
          />
          <StudioSettingsHost
            menuOpen={state.studioSettingsMenuOpen}
            overlay={state.settingsOverlay}
            fromMenu={state.settingsFromMenu}
            showPayouts={visibility.showStudioCrm}
            onCloseMenu={() => dispatch({ type: "close-settings-menu" })}
            onNavigate={(section) =>
              dispatch({ type: "open-settings-section", section, fromMenu: true })
            }
            onCloseOverlay={() => dispatch({ type: "close-settings-overlay" })}
            onBackToMenu={() => dispatch({ type: "back-to-settings-menu" })}
            onUserChanged={() => {
              onUserChanged();
              // A studio left goes from the switcher now, not on the window's next focus.
              void workspace.refreshMemberships();
            }}
          />
          {dragging ? <FileDropOverlay /> : null}
        </section>
      </div>
      <FrameUploadViews
        flow={flow}
        facts={{
          deliveryTarget: flow.deliveryTarget,
          detailMeta: flow.detailMeta,
          selection: flow.selection,
          storedCollections: flow.storedCollections,
          openGallery: galleryShown ? state.openGallery : null,
          galleryUploadType: flow.galleryUploadType,
          ownBookings: ownBookings.bookings,
          sharedBookings: sharedBookings.bookings,
        }}
        intendedForAlbum={intendedForAlbum === true}
        renderGalleryLink={(link) => <GalleryLinkShare {...link} />}
        onIntendedForAlbumChange={
          state.openGallery
            ? (value) => changeIntendedForAlbum(state.openGallery!.galleryId, value)
            : undefined
        }
      />
      <NewGalleryHost
        step={newGallery}
        membershipId={membership?.id ?? null}
        onStep={setNewGallery}
        onCreated={openCreatedCollection}
      />
      <CommandPaletteDialog
        open={palette.paletteOpen}
        onClose={palette.closePalette}
        items={palette.paletteItems}
      />
      {state.area !== "album" ? <BulkDeleteProgressToast /> : null}
      <OpenAlbumRequestHandler
        openAlbumId={state.openAlbumId}
        focusTarget={state.albumFocusTarget}
        onOpenAlbumConsumed={() => dispatch({ type: "album-open-consumed" })}
      />
      <ConfirmDeleteDialog
        open={state.leavingBooking !== null}
        title="Leave Booking?"
        body={state.leavingBooking ? leaveQuestion(state.leavingBooking) : undefined}
        confirmLabel="Leave"
        onConfirm={() => leave(state.leavingBooking?._id)}
        onClose={() => dispatch({ type: "close-leave-booking" })}
      />
    </main>
  );
}
