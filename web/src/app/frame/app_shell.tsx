// The main window's frame for a signed-in user: title bar, sidebar, the active area and the
// layers over it. It holds the navigation memory and the requests one screen makes of another;
// every business screen is mounted by the area view with what the frame hands it.
import { useCallback, useEffect, useMemo, useReducer, useRef, useState } from "react";
import {
  OWN_WORKSPACE_ID,
  focusAlbumEditorWindow,
  invalidateBookingCaches,
  invalidateClientCaches,
  bookingClientAvatarUrl,
  bookingCode,
  leaveBooking,
  listen,
  workspaceOptions,
  type Booking,
  type User,
} from "../../lib";
import {
  ConfirmDeleteDialog,
  EmptyState,
  WindowTitleBar,
  activeWorkspaceId,
  errorText,
  isEditableTarget,
  modKeyLabel,
  useToast,
  useWorkspace,
} from "../../ui";
import { useUploadsSelector } from "../../upload";
import { useBookings, useSharedBookings } from "../../bookings";
import {
  FileDropOverlay,
  pickMediaFiles,
  useGalleryList,
  useViewedGalleryEvents,
} from "../../galleries";
import { COLLAB_CHANGED_EVENT, notificationId, useNotifications } from "../../notifications";
import {
  areaContent,
  areaVisibility,
  galleryListScope,
  guardArea,
  returnLabel,
  type AreaId,
} from "../lib";
import { AreaView } from "./area_view";
import { FrameNotifications } from "./frame_notifications";
import { INITIAL_FRAME_STATE, frameReducer, settingsShown } from "./frame_state";
import { forgetGalleryInGridOrder } from "./grid_order";
import { GalleriesIcon } from "./nav_icons";
import { OpenAlbumRequestHandler } from "./open_album_request_handler";
import { BulkDeleteProgressToast, useOnBulkDeleteFinished } from "../../photo_albums";
import type { OpenGallery } from "./open_gallery";
import { openNotificationTarget } from "./open_notification";
import { Sidebar } from "./sidebar";
import { StudioSettingsHost } from "./studio_settings_host";
import { usePhotobookFlag } from "./use_photobook_flag";
import { NewGalleryHost, newGalleryStart, type NewGalleryStep } from "./new_gallery_host";
import type { NewCollectionResult } from "../../bookings";
import { CommandPaletteDialog } from "../palette/command_palette_dialog";
import { MENU_NAVIGATE_AREAS, commandPaletteItems } from "../palette/palette_commands";
import { frameShortcut, type FrameShortcut } from "../palette/frame_shortcuts";
import { useDockBadge } from "../palette/use_dock_badge";
import { useNativeMenuBridge } from "../palette/use_native_menu_bridge";
import { FrameUploadViews } from "../uploads/frame_upload_views";
import { useFrameUploads } from "../uploads/use_frame_uploads";
import { useWindowFileDrop } from "../uploads/use_window_file_drop";

export interface AppShellProps {
  userDisplayName: string | null;
  user: User | null;
  onSignOut: () => void | Promise<void>;
  /** An upload finished: the counts on the user record may have changed. */
  onUploadsSettled: () => void;
  /** Memberships, invites or booking requests changed. */
  onUserChanged: () => void;
}

/** Sent by the cover editor window after it saved a gallery's cover. */
export const ALBUM_COVER_SET_EVENT = "album-cover-set";
export const NOTIFICATIONS_LIVE_EVENT = "notifications:live";
/** A performance mark set when a frame has been painted. */
export const FRAME_PAINTED_MARK = "nobra:frame-painted";
const GALLERY_NOTIFICATION_KINDS = ["selection.submitted", "gallery.liked", "gallery.downloaded"];

function leaveQuestion(booking: Booking): string {
  const name = booking.title || booking.eventTitle || "";
  return `Leave "${name}"? You will lose access until re-invited.`;
}

export function AppShell({
  userDisplayName,
  user,
  onSignOut,
  onUploadsSettled,
  onUserChanged,
}: AppShellProps) {
  const workspace = useWorkspace();
  // Only the two figures the frame acts on: the panel and the pill follow the progress.
  const uploadsComplete = useUploadsSelector((s) => s.isComplete);
  const uploadsWaiting = useUploadsSelector((s) => s.stats.uploading + s.stats.queued);
  const { showToast } = useToast();
  useOnBulkDeleteFinished(showToast);
  const [state, dispatch] = useReducer(frameReducer, INITIAL_FRAME_STATE);

  const membership = workspace.activeMembership;
  // Shared bookings decide whether Bookings shows in the own studio; the own list feeds screens.
  const sharedBookings = useSharedBookings(membership === null);
  const ownBookings = useBookings(membership === null);
  const notifications = useNotifications(user !== null);
  const visibility = areaVisibility({
    user: user ?? {},
    membership,
    canCreateBookings: workspace.canCreateBookings,
    sharedBookingCount: sharedBookings.isLoading ? null : sharedBookings.bookings.length,
  });
  const inOwnStudio = !visibility.inMembership;

  // The gallery list of the studio shown; none at all without gallery access or mid-switch.
  const galleryScope = galleryListScope(membership, visibility, workspace.switching);
  const galleryList = useGalleryList(
    galleryScope === null
      ? null
      : galleryScope.kind === "own"
        ? undefined
        : galleryScope.membershipId,
  );
  const viewedGalleries = useViewedGalleryEvents(galleryList.groups);
  const refreshGalleryList = galleryList.refresh;
  const refreshGalleries = useCallback(() => {
    void refreshGalleryList();
    dispatch({ type: "refresh-galleries" });
  }, [refreshGalleryList]);

  // Marks each frame once it is on screen, for the start-up and switch benchmarks.
  useEffect(() => {
    const frame = window.requestAnimationFrame(() => performance.mark(FRAME_PAINTED_MARK));
    return () => window.cancelAnimationFrame(frame);
  }, []);

  // The guard settles every requested area; the frame then remembers where it landed.
  const activeArea = guardArea(state.area, visibility, state.originArea);
  useEffect(() => {
    if (activeArea !== state.area) dispatch({ type: "guard", area: activeArea });
  }, [activeArea, state.area]);

  // A switch normally rebuilds the whole frame; this covers an epoch change without that.
  const epoch = useRef(workspace.workspaceEpoch);
  useEffect(() => {
    if (epoch.current === workspace.workspaceEpoch) return;
    epoch.current = workspace.workspaceEpoch;
    dispatch({ type: "workspace-changed", inMembership: visibility.inMembership });
  }, [workspace.workspaceEpoch, visibility.inMembership]);

  // The gallery list and the open gallery reload when another window set a cover, or when a
  // client acted on a gallery.
  const refreshGalleriesRef = useRef(refreshGalleries);
  refreshGalleriesRef.current = refreshGalleries;
  useEffect(() => {
    let active = true;
    let stop: (() => void) | undefined;
    listen(ALBUM_COVER_SET_EVENT, () => refreshGalleriesRef.current()).then(
      (unlisten) => (active ? (stop = unlisten) : unlisten()),
      () => undefined,
    );
    const onLive = (event: Event) => {
      const kind = (event as CustomEvent<{ type?: unknown } | null>).detail?.type;
      if (typeof kind === "string" && GALLERY_NOTIFICATION_KINDS.includes(kind))
        refreshGalleriesRef.current();
    };
    window.addEventListener(NOTIFICATIONS_LIVE_EVENT, onLive);
    return () => {
      active = false;
      stop?.();
      window.removeEventListener(NOTIFICATIONS_LIVE_EVENT, onLive);
    };
  }, []);

  // Accepted or declined invites and booking requests change both booking lists.
  const refreshSharedBookings = sharedBookings.refresh;
  const refreshOwnBookings = ownBookings.refresh;
  useEffect(() => {
    const onCollabChanged = () => {
      void refreshSharedBookings();
      void refreshOwnBookings();
    };
    window.addEventListener(COLLAB_CHANGED_EVENT, onCollabChanged);
    return () => window.removeEventListener(COLLAB_CHANGED_EVENT, onCollabChanged);
  }, [refreshSharedBookings, refreshOwnBookings]);

  // An upload that finished changes the counts on the user record, and the files of the
  // galleries: the list and the open gallery show them while the summary is still up.
  const wasComplete = useRef(uploadsComplete);
  useEffect(() => {
    if (uploadsComplete && !wasComplete.current) {
      onUploadsSettled();
      refreshGalleries();
    }
    wasComplete.current = uploadsComplete;
  }, [uploadsComplete, onUploadsSettled, refreshGalleries]);

  const markAllNewViewed = viewedGalleries.markAllNewViewed;
  const navigate = useCallback(
    (target: AreaId) => {
      if (target === "selections") markAllNewViewed();
      dispatch({ type: "navigate", target, source: "sidebar" });
    },
    [markAllNewViewed],
  );
  const openStudioSettings = useCallback(() => dispatch({ type: "open-settings-menu" }), []);
  // The palette and the native menu go to an area without closing an open gallery.
  const goTo = useCallback(
    (target: AreaId) => {
      if (target === "selections") markAllNewViewed();
      dispatch({ type: "navigate", target, source: "palette" });
    },
    [markAllNewViewed],
  );
  const [paletteOpen, setPaletteOpen] = useState(false);
  const focusAlbum = useCallback(async () => {
    const focused = await focusAlbumEditorWindow().catch(() => false);
    if (focused || !visibility.showAlbums) return;
    dispatch({ type: "open-album-area" });
    showToast("No album is open — pick one to start editing");
  }, [visibility.showAlbums, showToast]);

  const { intendedForAlbum, setIntendedForAlbum, changeIntendedForAlbum } = usePhotobookFlag(
    state.openGallery?.galleryId ?? null,
  );

  const refreshBookingLists = useCallback(() => {
    void refreshSharedBookings();
    void refreshOwnBookings();
  }, [refreshSharedBookings, refreshOwnBookings]);
  const markViewed = viewedGalleries.markViewed;
  const showGallery = useCallback(
    (gallery: OpenGallery) => {
      markViewed(gallery.galleryId);
      dispatch({ type: "open-gallery", gallery });
    },
    [markViewed],
  );
  const onDeliveryChanged = useCallback(
    (galleryId: string | null) =>
      dispatch(galleryId ? { type: "delivery-armed", galleryId } : { type: "delivery-ended" }),
    [],
  );
  const flow = useFrameUploads({
    openGallery: activeArea === "selections" ? state.openGallery : null,
    pendingCollection: state.pendingCollection,
    area: activeArea,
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

  // Reload from the menu refreshes the data in place; a page reload would lose the upload queue.
  const softReload = useCallback(() => {
    refreshGalleries();
    refreshBookingLists();
    dispatch({ type: "refresh-clients" });
    dispatch({ type: "refresh-money" });
    void notifications.refresh().catch(() => undefined);
  }, [refreshGalleries, refreshBookingLists, notifications]);

  const [newGallery, setNewGallery] = useState<NewGalleryStep>(null);
  const firstGalleryStep = newGalleryStart(membership);
  const startNewGallery = firstGalleryStep ? () => setNewGallery(firstGalleryStep) : undefined;
  const addLocalCollection = galleryList.addLocalCollection;
  const openCreatedCollection = (made: NewCollectionResult, picked: Booking | null) => {
    const booking =
      picked ??
      [...ownBookings.bookings, ...sharedBookings.bookings].find(
        (candidate) => candidate._id === made.bookingId,
      ) ??
      null;
    addLocalCollection({
      eventId: made.eventId,
      eventTitle: made.eventTitle,
      bookingId: made.bookingId,
      bookingName: made.bookingName || "Booking",
      clientName: made.clientName,
      bookingDate: (booking?.eventDate as string | undefined) ?? new Date().toISOString(),
      bookingCode: booking ? bookingCode(booking) : null,
      clientAvatarUrl: booking ? bookingClientAvatarUrl(booking) : null,
    });
    refreshGalleries();
    refreshBookingLists();
    markViewed(made.eventId);
    dispatch({
      type: "collection-created",
      gallery: { galleryId: made.eventId, bookingId: made.bookingId, shared: false },
      pending: {
        eventId: made.eventId,
        eventTitle: made.eventTitle,
        bookingName: made.bookingName,
        clientName: made.clientName,
      },
    });
  };

  const signOut = useCallback(() => void onSignOut(), [onSignOut]);
  useNativeMenuBridge(
    {
      onPreferences: openStudioSettings,
      onSignOut: signOut,
      onNavigate: (area) => goTo(area as AreaId),
      onReload: softReload,
      onCommandPalette: () => setPaletteOpen(true),
    },
    MENU_NAVIGATE_AREAS,
  );

  const paletteItems = useMemo(
    () =>
      commandPaletteItems(visibility, modKeyLabel(), {
        goTo,
        focusAlbum: () => void focusAlbum(),
        toggleNotifications: () => dispatch({ type: "toggle-notifications" }),
        openSettings: openStudioSettings,
        signOut,
      }),
    // Rebuilt when a flag changes, not on every rendering.
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [JSON.stringify(visibility), goTo, focusAlbum, openStudioSettings, signOut],
  );

  // One key listener on the window while the frame is mounted.
  const keyFacts = useRef({ paletteOpen, visibility, galleryShown });
  keyFacts.current = { paletteOpen, visibility, galleryShown };
  const runShortcut = useRef<(shortcut: FrameShortcut) => void>(() => undefined);
  runShortcut.current = (shortcut) => {
    switch (shortcut) {
      case "toggle-palette":
        setPaletteOpen((open) => !open);
        return;
      case "focus-album":
        setPaletteOpen(false);
        void focusAlbum();
        return;
      case "go-selections":
        goTo("selections");
        return;
      case "go-collaboration":
        if (visibility.showCollaboration) goTo("collaboration");
        return;
      case "go-album":
        if (visibility.showAlbums) dispatch({ type: "open-album-area" });
        return;
      case "add-files":
        if (galleryShown) {
          void pickMediaFiles().then(
            (files) => (files.length > 0 ? flow.addPhotos(files) : undefined),
            (error: unknown) =>
              showToast(errorText(error) || "Could not open the files panel", "error"),
          );
        } else if (inOwnStudio) {
          // Without a gallery the photos need one first: the wizard makes or picks it.
          setNewGallery({ kind: "wizard", booking: null });
        }
        return;
      case "close-gallery":
        flow.onGalleryClosed();
        dispatch({ type: "gallery-back", wizardReturnTarget: null });
        return;
    }
  };
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const facts = keyFacts.current;
      const shortcut = frameShortcut(event, {
        paletteOpen: facts.paletteOpen,
        inEditable: isEditableTarget(event.target),
        peopleShown: facts.visibility.showStudioCrm,
        galleryOpen: facts.galleryShown,
        dialogOpen: document.querySelector('[role="dialog"], [aria-modal="true"]') !== null,
      });
      if (!shortcut) return;
      event.preventDefault();
      runShortcut.current(shortcut);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);

  const confirmLeave = async () => {
    const bookingId = state.leavingBooking?._id;
    if (!bookingId) return;
    try {
      await leaveBooking(bookingId);
      showToast("Left booking");
      flow.forgetBooking(bookingId);
      invalidateBookingCaches();
      invalidateClientCaches();
      void sharedBookings.refresh();
      void ownBookings.refresh();
    } catch (error) {
      showToast(errorText(error) || "Failed to leave booking", "error");
    }
  };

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
              onOpenGallery={(gallery) => {
                viewedGalleries.markViewed(gallery.galleryId);
                dispatch({ type: "open-gallery", gallery });
              }}
              galleryList={galleryList}
              isEventUnviewed={viewedGalleries.isEventUnviewed}
              onCloseGallery={() => {
                flow.onGalleryClosed();
                dispatch({ type: "gallery-back", wizardReturnTarget: null });
              }}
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
                refreshBookingLists: () => {
                  void refreshSharedBookings();
                  void refreshOwnBookings();
                },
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
        open={paletteOpen}
        onClose={() => setPaletteOpen(false)}
        items={paletteItems}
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
        onConfirm={confirmLeave}
        onClose={() => dispatch({ type: "close-leave-booking" })}
      />
    </main>
  );
}
