// Carries out where opening a notification leads: the plan comes from the notifications area,
// the frame's state changes through its reducer, and the caches the target reads are dropped.
import {
  getMoments,
  invalidateBookingCaches,
  invalidateLeadCaches,
  invalidateMoneyDashboard,
  requestAlbumEditorFocus,
} from "../../lib";
import { forgetGalleryDetail } from "../../galleries";
import { notificationOpenPlan, type Notification } from "../../notifications";
import type { AreaVisibility } from "../lib";
import type { FrameAction } from "./frame_state";

export interface OpenNotificationContext {
  dispatch: (action: FrameAction) => void;
  visibility: AreaVisibility;
  /** Whether a booking is one shared with the user, not the studio's own. */
  isSharedBooking: (bookingId: string) => boolean;
  refreshGalleryList: () => void;
  markGalleryViewed: (galleryId: string) => void;
  refreshBookingLists: () => void;
}

export async function openNotificationTarget(
  n: Notification,
  context: OpenNotificationContext,
): Promise<void> {
  const { dispatch } = context;
  dispatch({ type: "notification-opened" });
  const plan = notificationOpenPlan(n);
  switch (plan.kind) {
    case "album": {
      // The album editor window, when open, shows the comment itself.
      const handled = await requestAlbumEditorFocus(plan.focus).catch(() => false);
      if (!handled)
        dispatch({ type: "open-album", albumId: plan.albumId, focusTarget: plan.focus });
      return;
    }
    case "album-moments": {
      const moments = await getMoments(plan.bookingId).catch(() => null);
      dispatch({
        type: "start-album",
        config: moments ? { bookingId: plan.bookingId, moments } : { bookingId: plan.bookingId },
      });
      return;
    }
    case "gallery":
      forgetGalleryDetail(plan.galleryId);
      context.refreshGalleryList();
      context.markGalleryViewed(plan.galleryId);
      dispatch({
        type: "open-gallery-from-notification",
        gallery: {
          galleryId: plan.galleryId,
          bookingId: plan.bookingId,
          shared: plan.bookingId ? context.isSharedBooking(plan.bookingId) : false,
        },
        openNotes: plan.notes,
        openActivity: plan.activity !== null,
        highlightFileName: plan.activity?.fileName ?? null,
      });
      return;
    case "money":
      invalidateMoneyDashboard();
      invalidateBookingCaches(plan.bookingId ?? undefined);
      dispatch({ type: "refresh-money" });
      if (context.visibility.showMoney)
        dispatch({ type: "navigate", target: "money", source: "menu" });
      return;
    case "lead":
      invalidateLeadCaches();
      dispatch({ type: "refresh-clients" });
      if (plan.leadId) dispatch({ type: "open-lead", leadId: plan.leadId, origin: null });
      else dispatch({ type: "navigate", target: "clients", source: "menu" });
      return;
    case "booking":
      invalidateBookingCaches(plan.bookingId ?? undefined);
      if (plan.bookingId)
        dispatch({ type: "open-booking", origin: null, bookingId: plan.bookingId });
      else dispatch({ type: "navigate", target: "collaboration", source: "menu" });
      context.refreshBookingLists();
      return;
  }
}
