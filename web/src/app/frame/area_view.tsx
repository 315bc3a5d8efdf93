// What fills the main window's area: one screen per area id. Each area's screen is mounted here
// with what the frame hands it; an area whose screen is not built yet shows its name only.
import {
  resolveMediaUrl,
  type Booking,
  type Client,
  type StudioMembership,
  type User,
} from "../../lib";
import type { AreaId } from "../lib";
import { SIDEBAR_ITEMS } from "../lib";
import type { AreaVisibility, OriginArea, ReopenBooking } from "../lib";
import { EmptyState, ErrorBoundary } from "../../ui";
import {
  BookingsScreen,
  ExpenseDialog,
  NewBookingDialog,
  type BookingListState,
} from "../../bookings";
import {
  GalleryDetailScreen,
  GalleryOpenTestHook,
  type GalleryListApi,
  type GalleryUploadProps,
} from "../../galleries";
import type { AlbumCreateConfig, GalleryDetailMeta, PendingCollection } from "./frame_state";
import { MoneyScreen, useMoneyFiguresHidden } from "../../money";
import { TimesheetView } from "../../timesheet";
import { AreaIcon } from "./nav_icons";
import { PeopleScreen } from "../../people";
import { HomeArea } from "../../home";
import { isOnboardingForced } from "../../onboarding";
import { ServicesScreen } from "../../ratecard";
import { StudioPageEditor } from "../../studio";
import { MemberExpensesView } from "../members";
import type { OpenGallery } from "./open_gallery";
import { SearchedGalleriesScreen } from "./searched_galleries_screen";
import { SchedulingScreen } from "../../scheduling";
import { PhotoAlbumsScreen } from "../../photo_albums";

export interface AreaViewProps {
  area: AreaId;
  user: User | null;
  /** Switches the frame to another area. */
  onNavigate: (area: AreaId) => void;
  /** The gallery shown in the Galleries area; null shows the gallery list. */
  openGallery: OpenGallery | null;
  onOpenGallery: (gallery: OpenGallery) => void;
  onCloseGallery: () => void;
  /** What the open gallery's detail needs of the frame's upload flow. */
  galleryUpload?: GalleryUploadProps;
  /** The detail's deliver button: the gallery waits for finished files. */
  onUploadEdited: (galleryId: string) => void;
  /** Starts a gallery; absent where the workspace may not. */
  onNewGallery?: () => void;
  /** The studio's gallery list (nothing loads without gallery access) and its viewed marks. */
  galleryList: GalleryListApi;
  isEventUnviewed: (eventId: string, status: string) => boolean;
  /** What the workspace shows, and the active membership (null in the own studio). */
  visibility: AreaVisibility;
  membership: StudioMembership | null;
  canCreateBookings: boolean;
  workspaceEpoch: number;
  /** Where a cross-area jump came from, its return label and the return itself. */
  originArea: OriginArea | null;
  returnLabel: string;
  onReturnToOrigin: () => void;
  onBackToDashboard: () => void;
  /** The dashboard's links into another area: it gets "Back to Dashboard". */
  onOpenFromDashboard: (area: AreaId) => void;
  /** Opens a booking in Bookings, remembering where the user came from. */
  onOpenBooking: (origin: OriginArea | null, bookingId: string, booking?: Booking) => void;
  pendingReopenBooking: ReopenBooking | null;
  onReopenBookingHandled: (tab: AreaId) => void;
  onOpenClient: (client: Client, origin: OriginArea | null) => void;
  pendingOpenClient: Client | null;
  onOpenClientHandled: () => void;
  onOpenLead: (leadId: string, origin: OriginArea | null) => void;
  pendingOpenLeadId: string | null;
  onOpenLeadHandled: () => void;
  /** Counters; each increase makes its screen reload. */
  galleryRefreshTrigger: number;
  clientsRefreshNonce: number;
  moneyRefreshNonce: number;
  /** The gallery detail's one-shot requests and the collection just created. */
  pendingCollection: PendingCollection | null;
  onCollectionReady: () => void;
  openNotesOnLoad: boolean;
  onOpenNotesConsumed: () => void;
  openActivityOnLoad: boolean;
  onOpenActivityConsumed: () => void;
  activityHighlightFileName: string | null;
  onActivityHighlightConsumed: () => void;
  /** The open gallery's own galleries may be deleted and moved (a shared one: its access). */
  canManageOpenGallery: boolean;
  /** Follows a moved gallery to its new booking and reloads the list. */
  onCollectionMoved: (gallery: OpenGallery) => void;
  /** Forgets a deleted gallery in the grid order, closes it and reloads the list. */
  onCollectionDeleted: (galleryId: string) => void;
  /** The open gallery's details as the detail screen learns them. */
  onDetailMeta: (meta: GalleryDetailMeta) => void;
  /** The open gallery's photobook flag as the frame holds it (null until the detail says). */
  intendedForAlbum: boolean | null;
  /** Changes the flag at once and saves it; a refused save puts the old value back. */
  onIntendedForAlbumChange: (galleryId: string, value: boolean) => void;
  onOpenAlbum: (albumId: string) => void;
  onStartAlbum: (config: AlbumCreateConfig) => void;
  albumCreateConfig: AlbumCreateConfig | null;
  onAlbumCreateConfigConsumed: () => void;
  /** Asks to leave a booking shared with the user (a confirmation follows). */
  onLeaveBooking: (booking: Booking) => void;
  /** Only in the own studio. */
  onOpenStudioSettings?: () => void;
  /** The Team page of the studio settings; only in the own studio. */
  onOpenTeamSettings?: () => void;
  /** Back to the studio settings menu, for the settings areas opened from it. */
  onBackToStudioSettings?: () => void;
  /** The own studio's bookings and those shared with the user, with their loading state. */
  ownBookings: BookingListState;
  sharedBookings: BookingListState;
  onSignOut: () => void;
  onUserChanged: () => void;
}

export function AreaView(props: AreaViewProps) {
  const { area, openGallery, onOpenGallery, onCloseGallery } = props;
  switch (area) {
    case "home":
      return (
        <HomeArea
          userDisplayName={props.user?.name}
          studioName={props.user?.studioName}
          ownedBookingCount={Number(props.user?.owned_booking_count ?? 0)}
          onSelectBooking={(b) => props.onOpenBooking("home", String(b._id ?? b.id), b)}
          onNavigateToMoney={
            props.visibility.showStudioCrm ? () => props.onOpenFromDashboard("money") : undefined
          }
          onNavigateToLeads={
            props.visibility.showStudioCrm ? () => props.onOpenFromDashboard("clients") : undefined
          }
          onNavigateToBookings={() => props.onOpenFromDashboard("collaboration")}
          onUploadGallery={props.onNewGallery}
          onSignOut={props.onSignOut}
          onboardingForced={isOnboardingForced()}
        />
      );
    case "clients":
      return (
        <PeopleScreen
          bookings={props.ownBookings.bookings}
          pendingOpenClient={
            props.pendingOpenClient?._id
              ? {
                  id: props.pendingOpenClient._id,
                  name: props.pendingOpenClient.name as string | undefined,
                }
              : null
          }
          onPendingOpenClientHandled={props.onOpenClientHandled}
          pendingOpenLeadId={props.pendingOpenLeadId}
          onPendingOpenLeadHandled={props.onOpenLeadHandled}
          onDeepLinkedLeadClosed={props.originArea ? props.onReturnToOrigin : undefined}
          refreshNonce={props.clientsRefreshNonce}
          onOpenBooking={(booking) => props.onOpenBooking(null, String(booking._id), booking)}
          onReturnToOrigin={props.originArea ? props.onReturnToOrigin : undefined}
          returnOriginLabel={props.returnLabel}
        />
      );
    case "money":
      return (
        <MoneyScreen
          bookings={props.ownBookings.bookings}
          refreshNonce={props.moneyRefreshNonce}
          onReturnToOrigin={props.originArea ? props.onReturnToOrigin : undefined}
          returnOriginLabel={props.returnLabel}
          onOpenBooking={(bookingId) => props.onOpenBooking(null, bookingId)}
        />
      );
    case "collaboration":
      return <BookingsArea {...props} />;
    case "ratecard":
      return <ServicesScreen onBack={props.onBackToStudioSettings} />;
    case "timesheet":
      return <TimesheetArea {...props} />;
    case "expenses":
      // One view per membership: another studio starts afresh.
      return props.membership ? (
        <ErrorBoundary key={props.membership.id}>
          <MemberExpensesView
            membershipId={props.membership.id}
            studioName={props.membership.studio_name}
            ExpenseDialog={ExpenseDialog}
          />
        </ErrorBoundary>
      ) : (
        <AreaPending area={area} />
      );
    case "selections":
      return (
        <>
          <GalleryOpenTestHook onOpen={onOpenGallery} />
          {openGallery ? (
            <GalleryDetailScreen
              selectionId={openGallery.galleryId}
              bookingIdFromList={openGallery.bookingId}
              isShared={openGallery.shared}
              onBack={onCloseGallery}
              galleryUpload={props.galleryUpload}
              onUploadEdited={props.onUploadEdited}
              refreshTrigger={props.galleryRefreshTrigger}
              openNotesOnLoad={props.openNotesOnLoad}
              onOpenNotesConsumed={props.onOpenNotesConsumed}
              openActivityOnLoad={props.openActivityOnLoad}
              onOpenActivityConsumed={props.onOpenActivityConsumed}
              openActivityHighlightFileName={props.activityHighlightFileName}
              onOpenActivityHighlightConsumed={props.onActivityHighlightConsumed}
              onDetailMeta={(meta) =>
                props.onDetailMeta({
                  ...meta,
                  clientName: meta.clientName ?? undefined,
                  bookingName: meta.bookingName ?? undefined,
                })
              }
              pendingCollection={
                props.pendingCollection?.eventId === openGallery.galleryId
                  ? props.pendingCollection
                  : null
              }
              onCollectionReady={props.onCollectionReady}
              canDeleteCollection={props.canManageOpenGallery}
              onCollectionDeleted={() => props.onCollectionDeleted(openGallery.galleryId)}
              onSelectCollection={(id) => onOpenGallery({ ...openGallery, galleryId: id })}
              onCollectionMoved={(id, bookingId) =>
                props.onCollectionMoved({ ...openGallery, galleryId: id, bookingId })
              }
              onViewBooking={(bookingId) => props.onOpenBooking("selections", bookingId)}
              studioName={props.user?.studioName || props.user?.name || null}
              onStartAlbum={props.onStartAlbum}
            />
          ) : (
            <SearchedGalleriesScreen
              {...props.galleryList}
              isEventUnviewed={props.isEventUnviewed}
              switched={props.membership !== null}
              onNewGallery={props.onNewGallery}
              onReturnToOrigin={props.originArea ? props.onReturnToOrigin : undefined}
              returnOriginLabel={props.returnLabel}
              onSelect={(galleryId, bookingId, { isShared }) =>
                onOpenGallery({ galleryId, bookingId, shared: isShared })
              }
            />
          )}
        </>
      );
    case "album":
      return (
        <PhotoAlbumsScreen
          onOpenAlbum={props.onOpenAlbum}
          bookings={props.ownBookings.bookings}
          bookingsLoading={props.ownBookings.isLoading}
          sharedBookings={props.sharedBookings.bookings}
          initialCreateConfig={props.albumCreateConfig}
          onInitialCreateConfigConsumed={props.onAlbumCreateConfigConsumed}
        />
      );
    case "scheduling":
      return <SchedulingScreen onBack={props.onBackToStudioSettings} />;
    case "studio":
      return (
        <StudioPageEditor
          galleryGroups={props.galleryList.groups}
          onOpenRateCard={() => props.onNavigate("ratecard")}
          onBack={props.onBackToStudioSettings}
        />
      );
    default:
      return <AreaPending area={area} />;
  }
}

function TimesheetArea(props: AreaViewProps) {
  const { hidden } = useMoneyFiguresHidden();
  const { user, membership } = props;
  return (
    <TimesheetView
      // A membership workspace shows that studio alone; the own studio takes part otherwise.
      key={membership?.id ?? "own"}
      ownsTimesheet={membership === null}
      studioName={user?.studioName}
      studioOwnerName={user?.name || user?.studioName}
      studioOwnerAvatarUrl={resolveMediaUrl(user?.avatarUrl)}
      pinnedMembershipId={membership?.id ?? null}
      onInviteTeam={props.onOpenTeamSettings}
      onOpenBookingDetail={(bookingId) => props.onOpenBooking("timesheet", bookingId)}
      figuresHidden={hidden}
    />
  );
}

function BookingsArea(props: AreaViewProps) {
  const { ownBookings, sharedBookings, pendingReopenBooking, originArea } = props;
  return (
    <BookingsScreen
      user={props.user}
      studio={props.membership ? { canCreateBookings: props.canCreateBookings } : null}
      ownBookings={ownBookings.bookings}
      ownBookingsLoading={ownBookings.isLoading}
      sharedBookings={sharedBookings.bookings}
      sharedLoading={sharedBookings.isLoading}
      sharedError={sharedBookings.error}
      onRefreshOwn={ownBookings.refresh}
      onRefreshShared={sharedBookings.refresh}
      onLeaveBooking={props.onLeaveBooking}
      onOpenAlbum={props.onOpenAlbum}
      onOpenSelection={(galleryId, bookingId, shared) =>
        props.onOpenGallery({ galleryId, bookingId, shared })
      }
      onCreateAlbum={(bookingId) => props.onStartAlbum({ bookingId })}
      onUserChanged={props.onUserChanged}
      onOpenClient={({ id, name }) => props.onOpenClient({ _id: id, name } as Client, null)}
      pendingReopenBooking={
        pendingReopenBooking?.tab === "collaboration" ? pendingReopenBooking : null
      }
      onReopenBookingHandled={() => props.onReopenBookingHandled("collaboration")}
      onReturnToOrigin={originArea ? props.onReturnToOrigin : undefined}
      returnOriginLabel={props.returnLabel}
      renderNewBookingDialog={(slot) => (
        <NewBookingDialog
          {...slot}
          studioMembershipId={props.membership?.id ?? null}
          studioName={props.membership?.studio_name ?? null}
        />
      )}
    />
  );
}

const SETTINGS_AREA_LABELS: Partial<Record<AreaId, string>> = {
  studio: "Studio profile",
  ratecard: "Rate card & tax",
  scheduling: "Scheduling",
};

function AreaPending({ area }: { area: AreaId }) {
  const label =
    SIDEBAR_ITEMS.find((item) => item.id === area)?.label ?? SETTINGS_AREA_LABELS[area] ?? area;
  return (
    <div className="flex h-full items-center justify-center" data-testid={`area-${area}`}>
      <EmptyState
        icon={<AreaIcon area={area} />}
        title={<span className="text-[17px]">{label}</span>}
        description={`${label} opens here.`}
      />
    </div>
  );
}
