// The notification settings page: where each kind of notification reaches the user. Every change
// applies at once and is saved as a partial update.
import { Fragment, useEffect, useRef, useState, type ReactElement } from "react";
import {
  getNotificationPreferences,
  updateNotificationPreferences,
  type NotificationChannel,
  type NotificationChannelPreferences,
} from "../../lib";
import {
  ChevronLeftIcon,
  MailIcon,
  MonitorIcon,
  Switch,
  joinClassNames,
  useToast,
  errorText,
} from "../../ui";
import {
  NOTIFICATION_CHANNELS,
  mergeNotificationPreferences,
  type PreferencesUpdate,
} from "../lib/preferences";

export interface NotificationPreferencesProps {
  onBack?: () => void;
}

const CHANNEL_ICONS: Record<NotificationChannel, ReactElement> = {
  desktop: <MonitorIcon className="h-4 w-4" />,
  mobile: (
    <svg
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      aria-hidden="true"
      className="h-4 w-4"
    >
      <rect x="6" y="2" width="12" height="20" rx="2" />
      <path d="M11 18h2" />
    </svg>
  ),
  email: <MailIcon className="h-4 w-4" />,
};

export function NotificationPreferences({ onBack }: NotificationPreferencesProps) {
  const { showToast } = useToast();
  const [settings, setSettings] = useState<NotificationChannelPreferences | null>(null);
  const [failed, setFailed] = useState(false);
  // Each save gets a number; only the newest one's answer or failure changes the page.
  const saveNumber = useRef(0);

  useEffect(() => {
    let current = true;
    getNotificationPreferences()
      .then((loaded) => current && setSettings(loaded))
      .catch(() => current && setFailed(true));
    return () => {
      current = false;
    };
  }, []);

  const change = async (update: PreferencesUpdate) => {
    if (!settings) return;
    const previous = settings;
    const number = ++saveNumber.current;
    setSettings(mergeNotificationPreferences(settings, update));
    try {
      const saved = await updateNotificationPreferences(update);
      if (number === saveNumber.current) setSettings(saved);
    } catch (error) {
      // Undo only this change: later ones stay as the user made them.
      setSettings((now) => (now ? undoUpdate(now, previous, update) : now));
      showToast(errorText(error) || "Couldn't save notification settings", "error");
    }
  };

  return (
    <div
      className="mx-auto flex w-full max-w-[760px] flex-col gap-6 px-8 py-8"
      data-testid="notification-preferences"
    >
      <header className="flex items-start gap-3">
        {onBack ? (
          <button
            type="button"
            aria-label="Back to studio settings"
            onClick={onBack}
            className="mt-0.5 flex h-8 w-8 items-center justify-center rounded-full text-nobra-gray-400 hover:bg-nobra-surface-3 hover:text-nobra-fg"
          >
            <ChevronLeftIcon className="h-4 w-4" />
          </button>
        ) : null}
        <div>
          <h1 className="text-[22px] font-semibold text-nobra-fg">Notifications</h1>
          <p className="mt-1 text-[13px] text-nobra-gray-400">
            Choose where each kind of notification reaches you. Everything still appears in your
            inbox here.
          </p>
        </div>
      </header>
      {failed ? (
        <p className="rounded-card bg-nobra-red-soft px-4 py-3 text-[13px] text-nobra-red">
          Couldn&apos;t load your notification settings. Try again in a moment.
        </p>
      ) : settings === null ? (
        <div className="flex flex-col gap-3" aria-busy="true">
          <div className="h-24 animate-pulse rounded-card bg-nobra-surface-2" />
          <div className="h-64 animate-pulse rounded-card bg-nobra-surface-2" />
        </div>
      ) : (
        <PreferencesBody settings={settings} onChange={(update) => void change(update)} />
      )}
    </div>
  );
}

/** Puts back what an update changed, leaving every other value as it is now. */
function undoUpdate(
  now: NotificationChannelPreferences,
  before: NotificationChannelPreferences,
  update: PreferencesUpdate,
): NotificationChannelPreferences {
  const paused = { ...now.paused };
  for (const channel of Object.keys(update.paused ?? {}) as NotificationChannel[]) {
    paused[channel] = before.paused[channel];
  }
  const categories = now.categories.map((category) => {
    const changed = update.categories?.[category.id];
    const old = before.categories.find((c) => c.id === category.id);
    if (!changed || !old) return category;
    const channels = { ...category.channels };
    for (const channel of Object.keys(changed) as NotificationChannel[]) {
      channels[channel] = old.channels[channel];
    }
    return { ...category, channels };
  });
  return { paused, categories };
}

function PreferencesBody({
  settings,
  onChange,
}: {
  settings: NotificationChannelPreferences;
  onChange: (update: PreferencesUpdate) => void;
}) {
  return (
    <>
      <div className="grid grid-cols-3 gap-3">
        {NOTIFICATION_CHANNELS.map((channel) => {
          const paused = settings.paused[channel.id];
          return (
            <div
              key={channel.id}
              className="rounded-card border border-nobra-border bg-nobra-card p-4"
            >
              <div className="flex items-center justify-between">
                <span className="flex h-8 w-8 items-center justify-center rounded-full bg-nobra-surface-3 text-nobra-gray-300">
                  {CHANNEL_ICONS[channel.id]}
                </span>
                <Switch
                  checked={!paused}
                  aria-label={`${channel.label} notifications`}
                  onChange={(on) => onChange({ paused: { [channel.id]: !on } })}
                />
              </div>
              <p className="mt-3 text-[14px] font-semibold text-nobra-fg">{channel.label}</p>
              <p className="mt-0.5 text-[12px] text-nobra-gray-400">
                {paused ? "Paused — nothing is sent here" : channel.description}
              </p>
            </div>
          );
        })}
      </div>
      <section className="rounded-card border border-nobra-border bg-nobra-card">
        <table className="w-full text-left">
          <thead>
            <tr className="border-b border-nobra-border text-[12px] text-nobra-gray-400">
              <th className="px-4 py-3 font-semibold text-nobra-fg">Notify me about</th>
              {NOTIFICATION_CHANNELS.map((channel) => (
                <th key={channel.id} className="w-[90px] px-2 py-3 text-center font-medium">
                  {channel.label}
                </th>
              ))}
            </tr>
          </thead>
          <tbody>
            {settings.categories.map((category, index) => {
              const group = category.group;
              const newGroup = group && group !== settings.categories[index - 1]?.group;
              return (
                <Fragment key={category.id}>
                  {newGroup ? (
                    <tr>
                      <td
                        colSpan={4}
                        className="px-4 pb-1 pt-4 text-[11px] font-semibold uppercase tracking-wide text-nobra-gray-500"
                      >
                        {group}
                      </td>
                    </tr>
                  ) : null}
                  <tr className="border-t border-nobra-border first:border-t-0">
                    <td className={joinClassNames("px-4 py-3", group ? "pl-8" : undefined)}>
                      <p className="text-[13px] font-medium text-nobra-fg">{category.label}</p>
                      {category.description ? (
                        <p className="text-[12px] text-nobra-gray-400">{category.description}</p>
                      ) : null}
                    </td>
                    {NOTIFICATION_CHANNELS.map((channel) => {
                      const cell = category.channels[channel.id];
                      if (!cell) return <td key={channel.id} />;
                      const dimmed = settings.paused[channel.id] && !cell.locked;
                      return (
                        <td
                          key={channel.id}
                          className={joinClassNames(
                            "px-2 py-3 text-center",
                            dimmed ? "opacity-40" : undefined,
                          )}
                        >
                          <div className="flex flex-col items-center gap-0.5">
                            <Switch
                              size="sm"
                              checked={cell.enabled}
                              disabled={cell.locked === true}
                              aria-label={`${category.label} — ${channel.label}`}
                              onChange={(on) =>
                                onChange({ categories: { [category.id]: { [channel.id]: on } } })
                              }
                            />
                            {cell.locked ? (
                              <span className="text-[10px] text-nobra-gray-500">Always on</span>
                            ) : null}
                          </div>
                        </td>
                      );
                    })}
                  </tr>
                </Fragment>
              );
            })}
          </tbody>
        </table>
      </section>
      <p className="text-[12px] text-nobra-gray-500">
        These settings apply to every device you&apos;re signed in on. Emails to your clients —
        receipts, gallery links, reminders — aren&apos;t affected.
      </p>
    </>
  );
}
