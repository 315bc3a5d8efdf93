// The notifications drawer: slides over the area from the sidebar's edge, groups the list by
// day and filters it by category. It shows state and calls back; the hook does the work.
import { useEffect, useMemo, useState } from "react";
import { CloseIcon, InboxIcon, joinClassNames } from "../../ui";
import {
  CATEGORY_LABELS,
  groupByDay,
  notificationCategory,
  presentCategories,
  unreadBadgeText,
  type NotificationCategory,
} from "../lib/categories";
import {
  isUnread,
  notificationId,
  notificationType,
  type Notification,
} from "../lib/notification_record";
import { CATEGORY_STYLES } from "./category_style";
import { NotificationRow } from "./notification_row";

export interface NotificationsPanelProps {
  open: boolean;
  onClose: () => void;
  notifications: Notification[];
  loading: boolean;
  hasMore: boolean;
  loadingMore: boolean;
  onLoadMore: () => void;
  unreadCount: number;
  actionPendingId: string | null;
  onMarkAllRead: () => void;
  onAccept: (n: Notification) => void;
  onDecline: (n: Notification) => void;
  onOpen: (n: Notification) => void;
  onDelete: (n: Notification) => void;
}

type Filter = "all" | NotificationCategory;

const categoryOf = (n: Notification) => notificationCategory(notificationType(n));

export function NotificationsPanel(props: NotificationsPanelProps) {
  const { open, onClose, notifications, unreadCount } = props;
  const [chosen, setChosen] = useState<Filter>("all");
  const categories = useMemo(() => presentCategories(notifications), [notifications]);
  // A chosen category that no longer occurs falls back to all.
  const filter: Filter = chosen !== "all" && !categories.includes(chosen) ? "all" : chosen;
  const shown =
    filter === "all" ? notifications : notifications.filter((n) => categoryOf(n) === filter);
  const now = Date.now();

  useEffect(() => {
    if (!open) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.stopPropagation();
      onClose();
    };
    window.addEventListener("keydown", onKey, true);
    return () => window.removeEventListener("keydown", onKey, true);
  }, [open, onClose]);

  if (!open) return null;
  return (
    <div className="absolute inset-0 z-50">
      <button
        type="button"
        aria-label="Close notifications"
        className="absolute inset-0 z-50 h-full w-full cursor-default bg-black/20 backdrop-blur-[2px]"
        onClick={onClose}
      />
      <section
        role="dialog"
        aria-label="Notifications"
        className="absolute inset-y-0 left-0 z-[60] flex w-full max-w-[340px] flex-col border-r border-nobra-border bg-nobra-surface shadow-2xl"
        data-testid="notifications-panel"
      >
        <header className="flex items-start gap-2 px-4 pb-3 pt-4">
          <div className="min-w-0 flex-1">
            <p className="text-[11px] font-semibold uppercase tracking-wide text-nobra-gray-500">
              Inbox
            </p>
            <h2 className="text-[17px] font-semibold text-nobra-fg">Notifications</h2>
            {unreadCount > 0 ? (
              <div className="mt-2 flex items-center gap-2">
                <span
                  className="rounded-full bg-nobra-pink-soft px-2 py-0.5 text-[11px] font-semibold text-nobra-pink"
                  data-testid="notifications-unread"
                >
                  {unreadBadgeText(unreadCount)} new
                </span>
                <button
                  type="button"
                  onClick={props.onMarkAllRead}
                  className="text-[12px] font-medium text-nobra-gray-300 hover:text-nobra-fg"
                >
                  Mark all read
                </button>
              </div>
            ) : null}
          </div>
          <button
            type="button"
            aria-label="Close"
            onClick={onClose}
            className="flex h-7 w-7 items-center justify-center rounded-full text-nobra-gray-400 hover:bg-nobra-surface-3 hover:text-nobra-fg"
          >
            <CloseIcon />
          </button>
        </header>
        {categories.length > 1 ? (
          <CategoryFilters
            categories={categories}
            notifications={notifications}
            filter={filter}
            onChange={setChosen}
          />
        ) : null}
        <div className="min-h-0 flex-1 overflow-y-auto px-2 pb-4">
          <NotificationList {...props} shown={shown} now={now} />
        </div>
      </section>
    </div>
  );
}

function CategoryFilters({
  categories,
  notifications,
  filter,
  onChange,
}: {
  categories: NotificationCategory[];
  notifications: Notification[];
  filter: Filter;
  onChange: (filter: Filter) => void;
}) {
  const chip = (active: boolean, soft?: string) =>
    joinClassNames(
      "flex shrink-0 items-center gap-1.5 rounded-full px-2.5 py-1 text-[12px] font-medium",
      active
        ? (soft ?? "bg-nobra-surface-3") + " text-nobra-fg"
        : "text-nobra-gray-400 hover:text-nobra-fg",
    );
  return (
    <div
      className="flex gap-1 overflow-x-auto px-3 pb-2 [scrollbar-width:none]"
      role="toolbar"
      aria-label="Filter"
    >
      <button type="button" className={chip(filter === "all")} onClick={() => onChange("all")}>
        All
      </button>
      {categories.map((category) => {
        const unread = notifications.filter(
          (n) => isUnread(n) && categoryOf(n) === category,
        ).length;
        const style = CATEGORY_STYLES[category];
        return (
          <button
            key={category}
            type="button"
            className={chip(filter === category, style.soft)}
            onClick={() => onChange(category)}
          >
            <span className={joinClassNames("h-1.5 w-1.5 rounded-full", style.solid)} />
            {CATEGORY_LABELS[category]}
            {unread > 0 ? <span className="text-nobra-gray-500">{unread}</span> : null}
          </button>
        );
      })}
    </div>
  );
}

function NotificationList({
  shown,
  now,
  loading,
  hasMore,
  loadingMore,
  onLoadMore,
  actionPendingId,
  onAccept,
  onDecline,
  onOpen,
  onDelete,
}: NotificationsPanelProps & { shown: Notification[]; now: number }) {
  if (shown.length === 0 && loading) {
    return <p className="px-3 py-6 text-center text-[13px] text-nobra-gray-400">Loading…</p>;
  }
  if (shown.length === 0) {
    return (
      <div className="flex flex-col items-center px-6 py-12 text-center">
        <span className="mb-3 flex h-14 w-14 items-center justify-center rounded-full bg-nobra-surface-3 text-nobra-gray-400">
          <InboxIcon className="h-6 w-6" />
        </span>
        <p className="text-[14px] font-semibold text-nobra-fg">You’re all caught up</p>
        <p className="mt-1 text-[12px] text-nobra-gray-400">New activity will show up here.</p>
      </div>
    );
  }
  return (
    <>
      {groupByDay(shown, now).map((group) => (
        <section key={`${group.label}-${notificationId(group.items[0])}`} className="mt-2">
          <h3 className="px-3 pb-1 pt-2 text-[11px] font-semibold uppercase tracking-wide text-nobra-gray-500">
            {group.label}
          </h3>
          <ul className="flex flex-col gap-1">
            {group.items.map((n) => (
              <NotificationRow
                key={notificationId(n)}
                n={n}
                now={now}
                pending={actionPendingId === notificationId(n)}
                onAccept={onAccept}
                onDecline={onDecline}
                onOpen={onOpen}
                onDelete={onDelete}
              />
            ))}
          </ul>
        </section>
      ))}
      {hasMore ? (
        <button
          type="button"
          disabled={loadingMore}
          onClick={onLoadMore}
          className="mx-auto mt-3 block rounded-button px-4 py-1.5 text-[12px] font-medium text-nobra-gray-300 hover:bg-nobra-surface-3 disabled:opacity-50"
        >
          {loadingMore ? "Loading…" : "Load older notifications"}
        </button>
      ) : null}
    </>
  );
}
