// The Bookings area: the own pipeline, the shared bookings and the cancelled ones, with search,
// the schedule, pending team invites and the detail pane of the open booking.
import { useCallback, useLayoutEffect, useRef, useState, type ReactNode } from "react";
import {
  getBooking,
  invalidateBookingCaches,
  isSharedRecord,
  setBookingDetail,
  type Booking,
  type User,
} from "../../lib";
import { Button, joinClassNames, PlusIcon, Tabs, useToast } from "../../ui";
import { useDebouncedCallback } from "../hooks";
import { PipelineBoard } from "./board/pipeline_board";
import { CancelledBookingsList } from "./cancelled_list";
import { BookingDetail } from "./detail/booking_detail";
import { forgetPendingOpen, openBooking } from "./parts/open_booking";
import { PendingInvitesPanel, usePendingInvites } from "./pending_invites";
import { ScheduleDialog } from "./schedule/schedule_dialog";
import {
  activeOwnCount,
  bookingSearchPlaceholder,
  SCOPE_LABELS,
  screenSubLine,
  type BookingScope,
} from "./screen_texts";
import { filterSharedBookings, SharedBookingsList } from "./shared_list";
import { BookingsHeader } from "./parts/bookings_header";
import { BookingsSearchField } from "./parts/bookings_search_field";
import { scopeCounts, screenOffer, sharedSearchNote } from "./screen_state";
import { useCancelledCount } from "./use_cancelled_count";

const SEARCH_DEBOUNCE_MS = 300;
const REFRESH_SETTLE_MS = 600;

export interface NewBookingDialogSlot {
  open: boolean;
  onClose: () => void;
  onCreated: (booking: Booking) => void;
}

export interface BookingsScreenProps {
  sharedBookings: Booking[];
  sharedLoading: boolean;
  sharedError: string | null;
  ownBookings: Booking[];
  ownBookingsLoading: boolean;
  user: User | null;
  /** Null in the own workspace; inside another studio's workspace, what the member may do. */
  studio: { canCreateBookings: boolean } | null;
  onRefreshShared: () => Promise<void>;
  onRefreshOwn: () => Promise<void>;
  onLeaveBooking?: (booking: Booking) => void;
  onUserChanged: () => void;
  onOpenGalleryCreate?: (booking: Booking) => void;
  onOpenSelection?: (eventId: string, bookingId: string, isShared: boolean) => void;
  onOpenAlbum?: (albumId: string) => void;
  onCreateAlbum?: (bookingId: string) => void;
  onOpenClient?: (target: {
    id: string;
    name: string;
    returnTo: { tab: "collaboration"; bookingId: string; booking: Booking | null };
  }) => void;
  pendingReopenBooking?: { bookingId: string; booking?: Booking } | null;
  onReopenBookingHandled?: () => void;
  onDeepLinkedBookingClosed?: () => void;
  onReturnToOrigin?: () => void;
  returnOriginLabel?: string;
  /** The dialog that creates a booking; without it there is no "New booking" button. */
  renderNewBookingDialog?: (slot: NewBookingDialogSlot) => ReactNode;
}

export function BookingsScreen(props: BookingsScreenProps) {
  const {
    sharedBookings,
    sharedLoading,
    sharedError,
    ownBookings,
    ownBookingsLoading,
    user,
    studio,
    onRefreshShared,
    onRefreshOwn,
    onLeaveBooking,
    onUserChanged,
    pendingReopenBooking,
    onReopenBookingHandled,
    onDeepLinkedBookingClosed,
    onReturnToOrigin,
    returnOriginLabel = "Back",
    renderNewBookingDialog,
  } = props;
  const { showToast } = useToast();
  const inMembership = studio !== null;
  const canCreateOwn = user?.can_create_own_bookings !== false;
  const [chosenScope, setScope] = useState<BookingScope>("own");
  const offer = screenOffer(
    { inMembership, studioCanCreateBookings: studio?.canCreateBookings ?? false, canCreateOwn },
    chosenScope,
  );
  const { scope, showTabs, mayCreate } = offer;

  const [search, setSearch] = useState("");
  const [query, setQuery] = useState("");
  const debounceQuery = useDebouncedCallback(
    (text: string) => setQuery(text.trim()),
    SEARCH_DEBOUNCE_MS,
  );
  const changeSearch = (text: string) => {
    setSearch(text);
    debounceQuery(text);
  };

  const [refreshToken, setRefreshToken] = useState(0);
  const bump = useCallback(() => setRefreshToken((n) => n + 1), []);
  const [refreshing, setRefreshing] = useState(false);
  const [openBookingRecord, setOpenBooking] = useState<Booking | null>(null);
  const [deepLinkedId, setDeepLinkedId] = useState<string | null>(null);
  const [scheduleOpen, setScheduleOpen] = useState(false);
  const [newBookingOpen, setNewBookingOpen] = useState(false);

  // A move or cancel on the board changes the cancelled count without reloading the board.
  const [countToken, setCountToken] = useState(0);
  const cancelledCount = useCancelledCount(!inMembership, refreshToken + countToken);

  const invitesEnabled = !inMembership && (user?.pending_invite_count ?? 0) > 0;
  const { invites, setInvites, loading: invitesLoading } = usePendingInvites(invitesEnabled);

  const refresh = async () => {
    setRefreshing(true);
    try {
      invalidateBookingCaches();
      await Promise.all([onRefreshShared(), onRefreshOwn()]);
      bump();
      showToast("Bookings refreshed");
    } finally {
      setTimeout(() => setRefreshing(false), REFRESH_SETTLE_MS);
    }
  };

  // A booking asked for from elsewhere (a deep link, a return from a client) opens before paint.
  const reopenRequest = useRef<string | null>(null);
  useLayoutEffect(() => {
    const request = pendingReopenBooking;
    if (!request?.bookingId) return;
    reopenRequest.current = request.bookingId;
    const show = (booking: Booking) => {
      setOpenBooking(booking);
      setDeepLinkedId(booking._id as string);
      setScope(isSharedRecord(booking) ? "shared" : "own");
      onReopenBookingHandled?.();
    };
    const known =
      request.booking ??
      ownBookings.find((b) => b._id === request.bookingId) ??
      sharedBookings.find((b) => b._id === request.bookingId);
    if (known) {
      show(known);
      return;
    }
    getBooking(request.bookingId).then(
      (booking) => {
        if (reopenRequest.current !== request.bookingId) return;
        setBookingDetail(request.bookingId, booking);
        show(booking);
      },
      () => {
        if (reopenRequest.current === request.bookingId) onReopenBookingHandled?.();
      },
    );
    // Only a new request reopens; the lists are read as they are at that moment.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [pendingReopenBooking]);

  const closeDetail = useCallback(() => {
    const wasDeepLinked = openBookingRecord !== null && deepLinkedId === openBookingRecord._id;
    forgetPendingOpen();
    setOpenBooking(null);
    setDeepLinkedId(null);
    if (wasDeepLinked) onDeepLinkedBookingClosed?.();
  }, [openBookingRecord, deepLinkedId, onDeepLinkedBookingClosed]);

  const bookingUpdated = useCallback(
    (booking: Booking) => {
      const id = booking._id as string;
      forgetPendingOpen();
      setBookingDetail(id, booking);
      invalidateBookingCaches(id, { retainDetail: true });
      setOpenBooking(booking);
      bump();
      void onRefreshOwn();
    },
    [bump, onRefreshOwn],
  );

  const bookingCancelled = useCallback(() => {
    invalidateBookingCaches();
    forgetPendingOpen();
    setOpenBooking(null);
    setDeepLinkedId(null);
    setScope("cancelled");
    bump();
    void onRefreshOwn();
  }, [bump, onRefreshOwn]);

  const bookingCreated = async (booking: Booking) => {
    const id = booking._id as string;
    setBookingDetail(id, booking);
    invalidateBookingCaches(id, { retainDetail: true });
    setNewBookingOpen(false);
    await onRefreshOwn();
    bump();
    setOpenBooking(booking);
  };

  const openShared = (booking: Booking) => {
    void openBooking(booking._id as string, setOpenBooking, (hadCached) => {
      if (!hadCached) setOpenBooking(booking);
    });
  };

  const ownCount = activeOwnCount(ownBookings);
  const sharedCount = sharedBookings.length;
  const subLine = screenSubLine({
    inMembership,
    loading: ownBookingsLoading && sharedLoading,
    canCreateOwn,
    ownCount,
    sharedCount,
  });
  const busy = refreshing || ownBookingsLoading || sharedLoading;
  const counts = scopeCounts({
    ownCount,
    ownLoading: ownBookingsLoading,
    ownListed: ownBookings.length,
    sharedCount,
    sharedLoading,
    cancelledCount,
  });
  const searchNote =
    scope === "shared"
      ? sharedSearchNote(search, filterSharedBookings(sharedBookings, search).length)
      : null;
  const openNewBooking = useCallback(() => setNewBookingOpen(true), []);
  const newBooking = mayCreate && renderNewBookingDialog ? openNewBooking : undefined;
  // Stable, so a keystroke in the search repaints the field and not the board.
  const boardChanged = useCallback(() => {
    setCountToken((n) => n + 1);
    void onRefreshOwn();
  }, [onRefreshOwn]);
  const detailIsDeepLinked =
    openBookingRecord !== null &&
    deepLinkedId === openBookingRecord._id &&
    onDeepLinkedBookingClosed !== undefined;

  return (
    <div className="relative flex h-full min-h-0 flex-col" data-testid="bookings-screen">
      <div
        className={joinClassNames(
          "flex min-h-0 flex-1 flex-col gap-4 px-6 pt-5 pb-6",
          scope !== "own" && "mx-auto w-full max-w-[960px]",
        )}
      >
        <BookingsHeader
          subLine={subLine}
          onReturnToOrigin={onReturnToOrigin}
          returnOriginLabel={returnOriginLabel}
          onSchedule={offer.showSchedule ? () => setScheduleOpen(true) : undefined}
          busy={busy}
          onRefresh={() => void refresh()}
        />

        <div className="flex flex-wrap items-center gap-3">
          {showTabs ? (
            <Tabs
              aria-label="Booking scope"
              equalWidth={false}
              value={scope}
              onChange={setScope}
              options={(["own", "shared", "cancelled"] as const).map((value) => ({
                value,
                label: SCOPE_LABELS[value],
                badge:
                  counts[value] === null ? undefined : (
                    <span
                      className="rounded-full bg-black/10 px-1.5 text-[10px] font-semibold"
                      data-testid={`scope-count-${value}`}
                    >
                      {counts[value]}
                    </span>
                  ),
              }))}
            />
          ) : null}
          <BookingsSearchField
            value={search}
            placeholder={bookingSearchPlaceholder(inMembership, scope)}
            onChange={changeSearch}
          />
          {searchNote ? (
            <span className="text-[12px] text-nobra-gray-400">{searchNote}</span>
          ) : null}
          <span className="flex-1" />
          {scope === "own" && newBooking ? (
            <Button onClick={newBooking}>
              <PlusIcon />
              New booking
            </Button>
          ) : null}
        </div>

        {scope !== "cancelled" ? (
          <PendingInvitesPanel
            invites={invites}
            loading={invitesEnabled && invitesLoading}
            removeInvite={(id) => setInvites((list) => list.filter((i) => i.id !== id))}
            onRefreshShared={onRefreshShared}
            onUserChanged={onUserChanged}
          />
        ) : null}

        <div className="flex min-h-0 flex-1 flex-col">
          {scope === "own" ? (
            <PipelineBoard
              refreshToken={refreshToken}
              searchQuery={query}
              onSelectBooking={setOpenBooking}
              onBookingsChanged={boardChanged}
              onNewBooking={newBooking}
            />
          ) : scope === "cancelled" ? (
            <CancelledBookingsList
              refreshToken={refreshToken}
              searchQuery={query}
              onSelectBooking={setOpenBooking}
            />
          ) : (
            <SharedBookingsList
              bookings={sharedBookings}
              loading={sharedLoading}
              error={sharedError}
              query={search}
              email={user?.email ?? null}
              onOpen={openShared}
              onLeave={(booking) => onLeaveBooking?.(booking)}
            />
          )}
        </div>
      </div>

      {openBookingRecord ? (
        <BookingDetail
          booking={openBookingRecord}
          backLabel={detailIsDeepLinked ? returnOriginLabel : undefined}
          onClose={closeDetail}
          onBookingUpdated={bookingUpdated}
          onBookingCancelled={bookingCancelled}
          onOpenGalleryCreate={props.onOpenGalleryCreate}
          onOpenSelection={props.onOpenSelection}
          onOpenAlbum={props.onOpenAlbum}
          onCreateAlbum={props.onCreateAlbum}
          onOpenClient={
            props.onOpenClient
              ? ({ id, name, fromBookingId }) =>
                  props.onOpenClient?.({
                    id,
                    name,
                    returnTo: {
                      tab: "collaboration",
                      bookingId: fromBookingId,
                      booking: openBookingRecord,
                    },
                  })
              : undefined
          }
        />
      ) : null}
      <ScheduleDialog
        open={scheduleOpen}
        refreshToken={refreshToken}
        onClose={() => setScheduleOpen(false)}
        onSelectBooking={setOpenBooking}
      />
      {renderNewBookingDialog?.({
        open: newBookingOpen,
        onClose: () => setNewBookingOpen(false),
        onCreated: (booking) => void bookingCreated(booking),
      })}
    </div>
  );
}
