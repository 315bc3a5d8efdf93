// Live notifications: the stream, the list and its alerts, the drawer, the studio invite dialog
// and the notification settings page. Other areas import from here only.
export {
  COLLAB_CHANGED_EVENT,
  LIVE_EVENT,
  RECONNECT_DELAY_MS,
  useNotifications,
  type NotificationsState,
} from "./hooks/use_notifications";
export { NotificationsPanel, type NotificationsPanelProps } from "./components/notifications_panel";
export { NotificationRow, type NotificationRowProps } from "./components/notification_row";
export {
  StudioInviteDialog,
  type StudioInviteDialogProps,
} from "./components/studio_invite_dialog";
export {
  NotificationPreferences,
  type NotificationPreferencesProps,
} from "./components/notification_preferences";
export { notificationAlertText, type AlertText } from "./lib/alert_text";
export { notificationKindLabel, notificationCategory } from "./lib/categories";
export { openEventStream, createEventStreamParser } from "./lib/event_stream";
export { mergeNotifications, invalidateForNotification } from "./lib/notification_list";
export { mergeNotificationPreferences, NOTIFICATION_CHANNELS } from "./lib/preferences";
export {
  isStudioInvite,
  notificationBookingId,
  notificationId,
  notificationMeta,
  notificationHref,
  notificationType,
  type Notification,
} from "./lib/notification_record";
