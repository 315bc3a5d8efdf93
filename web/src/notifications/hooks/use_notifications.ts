// The user's notifications kept current: pages, the live stream with catch-up after a reconnect,
// the unread count, read state, and the invite and booking-request answers.
import { useCallback, useEffect, useRef, useState } from "react";
import {
  ApiError,
  acceptInvite as acceptInviteRequest,
  approveBooking,
  declineBooking,
  declineInvite as declineInviteRequest,
  deleteNotification,
  getInviteState,
  getUnreadNotificationCount,
  invalidateBookingCaches,
  listNotifications,
  markAllNotificationsRead,
  markNotificationRead,
} from "../../lib";
import { notificationAlertText } from "../lib/alert_text";
import { alertNotification, prepareAlerts } from "../lib/alerts";
import { openEventStream } from "../lib/event_stream";
import {
  PAGE_SIZE,
  invalidateForNotification,
  isLiveNews,
  mergeNotifications,
  resolveNotification,
} from "../lib/notification_list";
import {
  isUnread,
  notificationBookingId,
  notificationId,
  notificationInviteId,
  type Notification,
} from "../lib/notification_record";

export const RECONNECT_DELAY_MS = 4000;
export const LIVE_EVENT = "notifications:live";
export const COLLAB_CHANGED_EVENT = "notifications:collab-changed";

export interface NotificationsState {
  notifications: Notification[];
  unreadCount: number;
  loading: boolean;
  hasMore: boolean;
  loadingMore: boolean;
  loadMore: () => Promise<void>;
  connected: boolean;
  actionPendingId: string | null;
  markRead: (id: string) => Promise<void>;
  markAllRead: () => Promise<void>;
  remove: (id: string) => Promise<void>;
  acceptInvite: (n: Notification) => Promise<void>;
  declineInvite: (n: Notification) => Promise<void>;
  approveBookingRequest: (n: Notification) => Promise<void>;
  declineBookingRequest: (n: Notification) => Promise<void>;
  refresh: () => Promise<void>;
}

const nowIso = () => new Date().toISOString();

function withReadAt(list: Notification[], ids: ReadonlySet<string>, readAt: string | null) {
  return list.map((n) => (ids.has(notificationId(n)) ? { ...n, readAt } : n));
}

function dispatchWindowEvent(name: string, detail?: unknown): void {
  window.dispatchEvent(new CustomEvent(name, { detail }));
}

const INVITE_GONE_TEXT: Record<string, string> = {
  active: "You already accepted this invite",
  revoked: "This invite was declined",
};

export function useNotifications(enabled: boolean, resetKey?: unknown): NotificationsState {
  const [notifications, setNotifications] = useState<Notification[]>([]);
  const [unreadCount, setUnreadCount] = useState(0);
  const [loading, setLoading] = useState(false);
  const [hasMore, setHasMore] = useState(false);
  const [loadingMore, setLoadingMore] = useState(false);
  const [connected, setConnected] = useState(false);
  const [actionPendingId, setActionPendingId] = useState<string | null>(null);

  // Always the latest list, for actions that must read it outside a state update.
  const listRef = useRef<Notification[]>([]);
  listRef.current = notifications;
  const newestIdRef = useRef<string | null>(null);
  const cursorRef = useRef<string | null>(null);
  const loadingMoreRef = useRef(false);
  const enabledRef = useRef(enabled);
  enabledRef.current = enabled;

  const reloadCount = useCallback(async () => {
    try {
      setUnreadCount(await getUnreadNotificationCount());
    } catch {
      // The next refresh corrects it.
    }
  }, []);

  const refresh = useCallback(async () => {
    setLoading(true);
    try {
      const [page, count] = await Promise.all([
        listNotifications({ limit: PAGE_SIZE }),
        getUnreadNotificationCount(),
      ]);
      setNotifications(page.notifications);
      setUnreadCount(count);
      cursorRef.current = page.next_cursor ?? null;
      setHasMore(Boolean(page.next_cursor));
      const first = page.notifications[0];
      newestIdRef.current = first ? notificationId(first) : null;
    } catch {
      // A failed load leaves the list as it was.
    } finally {
      setLoading(false);
    }
  }, []);

  const receiveLive = useCallback((n: Notification) => {
    const id = notificationId(n);
    const isNews = isLiveNews(n, listRef.current);
    // The next copy may come before the next render: it must find this one already listed.
    listRef.current = mergeNotifications([n], listRef.current);
    setNotifications((list) => mergeNotifications([n], list));
    if (isNews) {
      setUnreadCount((count) => count + 1);
      if (n.desktopAlert !== false) void alertNotification(notificationAlertText(n));
    }
    newestIdRef.current = id;
    invalidateForNotification(n);
    dispatchWindowEvent(LIVE_EVENT, n);
  }, []);

  const catchUp = useCallback(async () => {
    const since = newestIdRef.current;
    // Nothing known to ask after (the first load failed, or the inbox was empty): what came
    // meanwhile is only found by loading the first page again.
    if (!since) return refresh();
    try {
      const page = await listNotifications({ since, limit: PAGE_SIZE });
      if (page.notifications.length === 0) return;
      setNotifications((list) => mergeNotifications(page.notifications, list));
      page.notifications.forEach(invalidateForNotification);
      newestIdRef.current = notificationId(page.notifications[0]) || since;
      await reloadCount();
    } catch {
      await refresh();
    }
  }, [refresh, reloadCount]);

  useEffect(() => {
    if (!enabled) {
      setConnected(false);
      return;
    }
    setNotifications([]);
    setUnreadCount(0);
    setHasMore(false);
    newestIdRef.current = null;
    cursorRef.current = null;
    let disposed = false;
    let closeStream: (() => void) | null = null;
    let reconnectTimer: ReturnType<typeof setTimeout> | null = null;

    const connect = () => {
      closeStream?.();
      closeStream = openEventStream(
        "/notifications/stream",
        (name, data) => {
          if (name !== "notification" || data === null || typeof data !== "object") return;
          if (Array.isArray(data)) return;
          receiveLive(data as Notification);
        },
        {
          onOpen: () => {
            setConnected(true);
            void catchUp();
          },
          onError: () => {
            setConnected(false);
            if (reconnectTimer) clearTimeout(reconnectTimer);
            reconnectTimer = setTimeout(() => {
              reconnectTimer = null;
              if (!disposed && enabledRef.current) connect();
            }, RECONNECT_DELAY_MS);
          },
        },
      );
    };

    // The first page comes first so the catch-up on opening knows the newest id.
    void refresh().then(() => {
      if (!disposed) connect();
    });
    prepareAlerts();
    return () => {
      disposed = true;
      closeStream?.();
      if (reconnectTimer) clearTimeout(reconnectTimer);
      setConnected(false);
    };
  }, [enabled, resetKey, refresh, receiveLive, catchUp]);

  const loadMore = useCallback(async () => {
    const cursor = cursorRef.current;
    if (!cursor || loadingMoreRef.current) return;
    loadingMoreRef.current = true;
    setLoadingMore(true);
    try {
      const page = await listNotifications({ cursor, limit: PAGE_SIZE });
      setNotifications((list) => mergeNotifications(page.notifications, list));
      cursorRef.current = page.next_cursor ?? null;
      setHasMore(Boolean(page.next_cursor));
    } catch {
      // The button stays for another try.
    } finally {
      loadingMoreRef.current = false;
      setLoadingMore(false);
    }
  }, []);

  const markRead = useCallback(
    async (id: string) => {
      const item = listRef.current.find((n) => notificationId(n) === id);
      const wasUnread = item ? isUnread(item) : false;
      if (wasUnread) {
        setNotifications((list) => withReadAt(list, new Set([id]), nowIso()));
        setUnreadCount((count) => Math.max(0, count - 1));
      }
      try {
        const answer = await markNotificationRead(id);
        if (answer && typeof answer === "object") {
          setNotifications((list) =>
            list.map((n) => (notificationId(n) === id ? { ...n, ...answer } : n)),
          );
        }
      } catch {
        if (wasUnread) setNotifications((list) => withReadAt(list, new Set([id]), null));
        await reloadCount();
      }
    },
    [reloadCount],
  );

  const markAllRead = useCallback(async () => {
    // Only the items this call marks are put back on failure; anything that arrived meanwhile
    // stays as it is.
    const marked = new Set(listRef.current.filter(isUnread).map(notificationId));
    setNotifications((list) => withReadAt(list, marked, nowIso()));
    setUnreadCount(0);
    try {
      await markAllNotificationsRead();
    } catch {
      setNotifications((list) => withReadAt(list, marked, null));
      await reloadCount();
    }
  }, [reloadCount]);

  const remove = useCallback(
    async (id: string) => {
      const item = listRef.current.find((n) => notificationId(n) === id);
      setNotifications((list) => list.filter((n) => notificationId(n) !== id));
      if (item && isUnread(item)) setUnreadCount((count) => Math.max(0, count - 1));
      try {
        await deleteNotification(id);
      } catch {
        await refresh();
        throw new Error("Could not delete notification");
      }
    },
    [refresh],
  );

  const settle = useCallback(
    async (n: Notification, resolution: "accepted" | "declined") => {
      const id = notificationId(n);
      setNotifications((list) =>
        list.map((item) =>
          notificationId(item) === id ? resolveNotification(item, resolution) : item,
        ),
      );
      await markRead(id);
    },
    [markRead],
  );

  const runAction = useCallback(async (n: Notification, action: () => Promise<void>) => {
    setActionPendingId(notificationId(n));
    try {
      await action();
    } finally {
      setActionPendingId(null);
    }
  }, []);

  const answerInvite = useCallback(
    (n: Notification, accept: boolean) =>
      runAction(n, async () => {
        const inviteId = notificationInviteId(n);
        if (!inviteId) throw new Error("Missing invite id");
        try {
          if (accept) await acceptInviteRequest(inviteId);
          else await declineInviteRequest(inviteId);
        } catch (error) {
          if (!(error instanceof ApiError) || error.status !== 404) throw error;
          const { status } = await getInviteState(inviteId).catch(() => ({ status: "" }));
          if (status === "active") await settle(n, "accepted");
          if (status === "revoked") await settle(n, "declined");
          if (status !== "active" && status !== "revoked") await markRead(notificationId(n));
          dispatchWindowEvent(COLLAB_CHANGED_EVENT);
          throw new Error(INVITE_GONE_TEXT[status] ?? "This invite is no longer available");
        }
        await settle(n, accept ? "accepted" : "declined");
        dispatchWindowEvent(COLLAB_CHANGED_EVENT);
      }),
    [markRead, runAction, settle],
  );

  const answerBookingRequest = useCallback(
    (n: Notification, approve: boolean) =>
      runAction(n, async () => {
        const bookingId = notificationBookingId(n);
        if (!bookingId) throw new Error("Missing booking id");
        if (approve) await approveBooking(bookingId);
        else await declineBooking(bookingId);
        await settle(n, approve ? "accepted" : "declined");
        invalidateBookingCaches(bookingId);
        dispatchWindowEvent(COLLAB_CHANGED_EVENT);
      }),
    [runAction, settle],
  );

  return {
    notifications,
    unreadCount,
    loading,
    hasMore,
    loadingMore,
    loadMore,
    connected,
    actionPendingId,
    markRead,
    markAllRead,
    remove,
    acceptInvite: useCallback((n: Notification) => answerInvite(n, true), [answerInvite]),
    declineInvite: useCallback((n: Notification) => answerInvite(n, false), [answerInvite]),
    approveBookingRequest: useCallback(
      (n: Notification) => answerBookingRequest(n, true),
      [answerBookingRequest],
    ),
    declineBookingRequest: useCallback(
      (n: Notification) => answerBookingRequest(n, false),
      [answerBookingRequest],
    ),
    refresh,
  };
}
