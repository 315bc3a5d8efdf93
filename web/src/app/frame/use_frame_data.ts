// What the frame loads for the workspace shown: the booking lists, the notifications, the areas
// the user may see and the gallery list of that studio, with the refreshes the frame hands on.
import { useCallback } from "react";
import type { User } from "../../lib";
import { useWorkspace } from "../../ui";
import { useBookings, useSharedBookings } from "../../bookings";
import { useGalleryList, useViewedGalleryEvents } from "../../galleries";
import { useNotifications } from "../../notifications";
import { areaVisibility, galleryListScope } from "../lib";
import { galleryListSource } from "./shell_steps";

export function useFrameData(user: User | null) {
  const workspace = useWorkspace();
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

  // The gallery list of the studio shown; none at all without gallery access or mid-switch.
  const galleryList = useGalleryList(
    galleryListSource(galleryListScope(membership, visibility, workspace.switching)),
  );
  const viewedGalleries = useViewedGalleryEvents(galleryList.groups);

  const refreshSharedBookings = sharedBookings.refresh;
  const refreshOwnBookings = ownBookings.refresh;
  const refreshBookingLists = useCallback(() => {
    void refreshSharedBookings();
    void refreshOwnBookings();
  }, [refreshSharedBookings, refreshOwnBookings]);

  return {
    workspace,
    membership,
    inOwnStudio: !visibility.inMembership,
    visibility,
    sharedBookings,
    ownBookings,
    notifications,
    galleryList,
    viewedGalleries,
    refreshBookingLists,
  };
}
