// Where each kind of notification reaches the user: the three channels and local updates.
import type { NotificationChannel, NotificationChannelPreferences } from "../../lib";

export interface ChannelInfo {
  id: NotificationChannel;
  label: string;
  description: string;
}

export const NOTIFICATION_CHANNELS: readonly ChannelInfo[] = [
  { id: "desktop", label: "Desktop", description: "A banner and a chime from this app" },
  { id: "mobile", label: "Mobile", description: "Push notifications on your phone" },
  { id: "email", label: "Email", description: "Sent to your account email" },
];

type ChannelSwitches = Partial<Record<NotificationChannel, boolean>>;

export interface PreferencesUpdate {
  paused?: ChannelSwitches;
  categories?: Record<string, ChannelSwitches>;
}

/** The settings with an update applied; a locked channel keeps its value. */
export function mergeNotificationPreferences(
  settings: NotificationChannelPreferences,
  update: PreferencesUpdate,
): NotificationChannelPreferences {
  const paused = { ...settings.paused, ...update.paused };
  const categories = settings.categories.map((category) => {
    const changes = update.categories?.[category.id];
    if (!changes) return category;
    const channels = { ...category.channels };
    for (const [channel, enabled] of Object.entries(changes) as [NotificationChannel, boolean][]) {
      const current = channels[channel];
      if (current?.locked) continue;
      channels[channel] = { ...current, enabled };
    }
    return { ...category, channels };
  });
  return { paused, categories };
}
