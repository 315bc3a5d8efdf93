// The notifications drawer: slides over the area from the sidebar's edge, groups the list by
// day and filters it by category. It shows state and calls back; the hook does the work. The list
// draws only the rows in view, so a drawer of a thousand notifications opens at once.
import { useVirtualizer } from "@tanstack/react-virtual";
import { useEffect, useMemo, useRef, useState } from "react";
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
        <NotificationList {...props} shown={shown} now={now} />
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
    <div className="flex flex-wrap gap-1 px-3 pb-2" role="toolbar" aria-label="Filter">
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

/** One entry of the drawer's list: a day's heading, a notification, or the button for more. */
type ListEntry =
  | { kind: "day"; key: string; label: string }
  | { kind: "row"; key: string; n: Notification }
  | { kind: "more"; key: string };

function listEntries(shown: Notification[], now: number, hasMore: boolean): ListEntry[] {
  const entries: ListEntry[] = [];
  for (const group of groupByDay(shown, now)) {
    const label = group.label;
    entries.push({ kind: "day", key: `day-${label}-${notificationId(group.items[0])}`, label });
    for (const n of group.items) entries.push({ kind: "row", key: notificationId(n), n });
  }
  if (hasMore) entries.push({ kind: "more", key: "more" });
  return entries;
}

const ENTRY_ESTIMATE_PX = { day: 32, row: 76, more: 44 } as const;

function NotificationList(props: NotificationsPanelProps & { shown: Notification[]; now: number }) {
  const { shown, now, loading, hasMore } = props;
  const scroller = useRef<HTMLDivElement>(null);
  const entries = useMemo(() => listEntries(shown, now, hasMore), [shown, now, hasMore]);
  const virtualizer = useVirtualizer({
    count: entries.length,
    getScrollElement: () => scroller.current,
    estimateSize: (index) => ENTRY_ESTIMATE_PX[entries[index].kind],
    getItemKey: (index) => entries[index].key,
    overscan: 6,
    initialRect: { width: 340, height: 800 },
  });
  let content;
  if (shown.length === 0 && loading) {
    content = <p className="px-3 py-6 text-center text-[13px] text-nobra-gray-400">Loading…</p>;
  } else if (shown.length === 0) {
    content = (
      <div className="flex flex-col items-center px-6 py-12 text-center">
        <span className="mb-3 flex h-14 w-14 items-center justify-center rounded-full bg-nobra-surface-3 text-nobra-gray-400">
          <InboxIcon className="h-6 w-6" />
        </span>
        <p className="text-[14px] font-semibold text-nobra-fg">You’re all caught up</p>
        <p className="mt-1 text-[12px] text-nobra-gray-400">New activity will show up here.</p>
      </div>
    );
  } else {
    content = (
      <ul className="relative w-full" style={{ height: virtualizer.getTotalSize() }}>
        {virtualizer.getVirtualItems().map((item) => (
          <li
            key={item.key}
            ref={virtualizer.measureElement}
            data-index={item.index}
            className="absolute left-0 top-0 w-full"
            style={{ transform: `translateY(${item.start}px)` }}
          >
            <ListEntryView entry={entries[item.index]} {...props} />
          </li>
        ))}
      </ul>
    );
  }
  return (
    <div ref={scroller} className="min-h-0 flex-1 overflow-y-auto px-2 pb-4">
      {content}
    </div>
  );
}

function ListEntryView({
  entry,
  now,
  loadingMore,
  onLoadMore,
  actionPendingId,
  onAccept,
  onDecline,
  onOpen,
  onDelete,
}: NotificationsPanelProps & { entry: ListEntry; now: number }) {
  if (entry.kind === "day") {
    return (
      <h3 className="px-3 pb-1 pt-4 text-[11px] font-semibold uppercase tracking-wide text-nobra-gray-500">
        {entry.label}
      </h3>
    );
  }
  if (entry.kind === "more") {
    return (
      <button
        type="button"
        disabled={loadingMore}
        onClick={onLoadMore}
        className="mx-auto mt-3 block rounded-button px-4 py-1.5 text-[12px] font-medium text-nobra-gray-300 hover:bg-nobra-surface-3 disabled:opacity-50"
      >
        {loadingMore ? "Loading…" : "Load older notifications"}
      </button>
    );
  }
  return (
    <div className="pb-1">
      <NotificationRow
        n={entry.n}
        now={now}
        pending={actionPendingId === notificationId(entry.n)}
        onAccept={onAccept}
        onDecline={onDecline}
        onOpen={onOpen}
        onDelete={onDelete}
      />
    </div>
  );
}
