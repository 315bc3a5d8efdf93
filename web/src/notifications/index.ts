// Live notifications: the stream, the list and its alerts, the drawer, the studio invite dialog
// and the notification settings page. Other areas import from here only.
export {
  COLLAB_CHANGED_EVENT,
  useNotifications,
  type NotificationsState,
} from "./hooks/use_notifications";
export { NotificationsPanel } from "./components/notifications_panel";
export { StudioInviteDialog } from "./components/studio_invite_dialog";
export { NotificationPreferences } from "./components/notification_preferences";
export {
  isStudioInvite,
  notificationBookingId,
  notificationId,
  notificationType,
  type Notification,
} from "./lib/notification_record";
export { notificationOpenPlan } from "./lib/open_plan";
