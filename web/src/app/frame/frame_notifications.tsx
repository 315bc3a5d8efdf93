// The notifications drawer and the studio invite dialog as the frame mounts them, with the
// frame's own reactions to accepting, declining and deleting.
import { useState } from "react";
import { invalidateBookingCaches } from "../../lib";
import {
  NotificationsPanel,
  StudioInviteDialog,
  isStudioInvite,
  notificationBookingId,
  notificationId,
  notificationType,
  type Notification,
  type NotificationsState,
} from "../../notifications";
import { errorText, useToast } from "../../ui";

export interface FrameNotificationsProps {
  state: NotificationsState;
  open: boolean;
  onClose: () => void;
  onUserChanged: () => void;
  refreshMemberships: () => Promise<void>;
  /** Opens a booking a notification names, in Bookings. */
  onOpenBooking: (bookingId: string) => void;
  /** Every notification that is not a studio invite. */
  onOpenNotification: (notification: Notification) => void;
}

export function FrameNotifications({
  state,
  open,
  onClose,
  onUserChanged,
  refreshMemberships,
  onOpenBooking,
  onOpenNotification,
}: FrameNotificationsProps) {
  const { showToast } = useToast();
  const [invite, setInvite] = useState<Notification | null>(null);
  const isRequest = (n: Notification) => notificationType(n) === "booking.requested";

  const accept = async (n: Notification) => {
    const request = isRequest(n);
    try {
      if (request) await state.approveBookingRequest(n);
      else await state.acceptInvite(n);
    } catch (error) {
      const fallback = request ? "Could not approve booking" : "Could not accept invite";
      showToast(errorText(error) || fallback, "error");
      throw error;
    }
    invalidateBookingCaches();
    onUserChanged();
    if (!request) void refreshMemberships();
    showToast(request ? "Booking approved" : "Invite accepted");
    onClose();
    const bookingId = notificationBookingId(n);
    if (bookingId) onOpenBooking(bookingId);
  };

  const decline = async (n: Notification) => {
    const request = isRequest(n);
    try {
      if (request) await state.declineBookingRequest(n);
      else await state.declineInvite(n);
    } catch (error) {
      const fallback = request ? "Could not decline booking" : "Could not decline invite";
      showToast(errorText(error) || fallback, "error");
      throw error;
    }
    onUserChanged();
    showToast(request ? "Booking declined" : "Invite declined");
  };

  const remove = (n: Notification) =>
    state.remove(notificationId(n)).catch((error: unknown) => {
      showToast(errorText(error) || "Could not remove notification", "error");
    });

  return (
    <>
      <NotificationsPanel
        open={open}
        onClose={onClose}
        notifications={state.notifications}
        loading={state.loading}
        hasMore={state.hasMore}
        loadingMore={state.loadingMore}
        onLoadMore={() => void state.loadMore()}
        unreadCount={state.unreadCount}
        actionPendingId={state.actionPendingId}
        onMarkAllRead={() => void state.markAllRead()}
        onAccept={(n) => void accept(n).catch(() => undefined)}
        onDecline={(n) => void decline(n).catch(() => undefined)}
        onOpen={(n) => (isStudioInvite(n) ? setInvite(n) : onOpenNotification(n))}
        onDelete={(n) => void remove(n)}
      />
      <StudioInviteDialog
        notification={invite}
        onAccept={accept}
        onDecline={decline}
        onClose={() => setInvite(null)}
      />
    </>
  );
}
