// @vitest-environment node
// The notification hook against the local studio service's real stream: live copies, catch-up
// after a dropped connection, alerts, and roll-back of failed read state. The service runs in
// this node process; React renders into a document made here.
import { JSDOM } from "jsdom";
import { afterAll, beforeAll, beforeEach, describe, expect, it } from "vitest";
import { startLiveService, type LiveService } from "../../lib/testing/live_service";
import { notificationId } from "../lib/notification_record";

const dom = new JSDOM("<!doctype html><html><body></body></html>", { url: "http://localhost/" });
Object.assign(globalThis, {
  window: dom.window,
  document: dom.window.document,
  navigator: dom.window.navigator,
  HTMLElement: dom.window.HTMLElement,
  Node: dom.window.Node,
  CustomEvent: dom.window.CustomEvent,
  Event: dom.window.Event,
  IS_REACT_ACT_ENVIRONMENT: true,
});
const { act, renderHook, waitFor } = await import("@testing-library/react");
const { useNotifications } = await import("./use_notifications");

let service: LiveService;
const desktopAlerts: unknown[] = [];
let focused = true;

beforeAll(async () => {
  service = await startLiveService();
  service.shell.handle("window.is_focused", () => focused);
  service.shell.handle("notification.is_permission_granted", () => true);
  service.shell.handle("show_desktop_notification", (args) => {
    desktopAlerts.push(args);
    return null;
  });
});
afterAll(() => service.stop());
beforeEach(async () => {
  await service.reset();
  desktopAlerts.length = 0;
  focused = true;
});

const push = (notification: object) =>
  service.control<{ notification: { id: string }; streams: number }>("POST", "/notifications", {
    userId: "user-ana",
    notification,
  });

async function serviceUnread(): Promise<number> {
  const notes = await service.control<{ user_id: string; readAt: string | null }[]>(
    "GET",
    "/data/notifications",
  );
  return notes.filter((n) => n.user_id === "user-ana" && n.readAt === null).length;
}

async function connectedHook() {
  const hook = renderHook(() => useNotifications(true));
  await waitFor(() => expect(hook.result.current.connected).toBe(true), { timeout: 5000 });
  await waitFor(() => expect(hook.result.current.loading).toBe(false));
  return hook;
}

describe("live notifications", () => {
  it("lists a pushed notification once, counts it, and alerts on the desktop when unfocused", async () => {
    const hook = await connectedHook();
    const before = hook.result.current.unreadCount;
    expect(before).toBe(await serviceUnread());
    focused = false;
    const { notification } = await push({
      type: "payment.received",
      title: "Payment received",
      body: "Ada paid",
    });
    await waitFor(() => expect(hook.result.current.unreadCount).toBe(before + 1));
    const ids = hook.result.current.notifications.map(notificationId);
    expect(ids.filter((id) => id === notification.id)).toHaveLength(1);
    expect(ids[0]).toBe(notification.id);
    await waitFor(() =>
      expect(desktopAlerts).toEqual([{ title: "Payment received", body: "Ada paid" }]),
    );
    hook.unmount();
  });

  it("catches up after the stream drops: both missed notifications once, the count as stored", async () => {
    const hook = await connectedHook();
    await service.control("DELETE", "/notifications/streams");
    await waitFor(() => expect(hook.result.current.connected).toBe(false));
    const missed = [
      (await push({ type: "lead.activity", title: "First" })).notification.id,
      (await push({ type: "lead.activity", title: "Second" })).notification.id,
    ];
    await waitFor(() => expect(hook.result.current.connected).toBe(true), { timeout: 8000 });
    await waitFor(() => {
      const ids = hook.result.current.notifications.map(notificationId);
      for (const id of missed) expect(ids.filter((x) => x === id)).toHaveLength(1);
    });
    await waitFor(async () => expect(hook.result.current.unreadCount).toBe(await serviceUnread()));
    hook.unmount();
  }, 15_000);

  it("fills the inbox when the stream opens after the first load failed", async () => {
    await service.control("POST", "/faults", {
      method: "GET",
      path: "/notifications",
      status: 503,
      times: 1,
    });
    const hook = await connectedHook();
    const unread = await serviceUnread();
    expect(unread).toBeGreaterThan(0);
    // Nothing newer than a known notification to ask for: the whole first page comes instead.
    await waitFor(() => {
      expect(hook.result.current.notifications.length).toBeGreaterThan(0);
      expect(hook.result.current.unreadCount).toBe(unread);
    });
    hook.unmount();
  });

  it("gives back only the read marks of a failed mark-all, keeping what arrived meanwhile", async () => {
    const hook = await connectedHook();
    const unreadBefore = hook.result.current.notifications.filter((n) => n.readAt === null).length;
    expect(unreadBefore).toBeGreaterThan(0);
    await service.control("POST", "/faults", {
      method: "POST",
      path: "/notifications/read-all",
      status: 500,
      times: 1,
    });
    await act(() => hook.result.current.markAllRead());
    await waitFor(() => expect(hook.result.current.unreadCount).toBe(unreadBefore));
    expect(hook.result.current.notifications.filter((n) => n.readAt === null)).toHaveLength(
      unreadBefore,
    );
    hook.unmount();
  });

  it("does not count or alert again for a live copy of a listed unread notification", async () => {
    const hook = await connectedHook();
    focused = false;
    const { notification } = await push({ type: "booking.reminder", title: "Tomorrow" });
    await waitFor(() => expect(desktopAlerts).toHaveLength(1));
    const count = hook.result.current.unreadCount;
    // The service sends the same notification again (say, after a retry on its side).
    await push({ id: notification.id, type: "booking.reminder", title: "Tomorrow, 9:00" });
    await waitFor(() => {
      const copies = hook.result.current.notifications.filter(
        (n) => notificationId(n) === notification.id,
      );
      expect(copies.map((n) => n.title)).toEqual(["Tomorrow, 9:00"]);
    });
    expect(hook.result.current.unreadCount).toBe(count);
    expect(desktopAlerts).toHaveLength(1);
    hook.unmount();
  });

  it("counts and alerts once for two copies of one notification that arrive together", async () => {
    const hook = await connectedHook();
    focused = false;
    const count = hook.result.current.unreadCount;
    const copy = { id: "note-twice", type: "booking.reminder", title: "Tomorrow" };
    await Promise.all([push(copy), push(copy)]);
    await waitFor(() =>
      expect(hook.result.current.notifications.map(notificationId)).toContain("note-twice"),
    );
    await waitFor(() => expect(desktopAlerts.length).toBeGreaterThan(0));
    expect(hook.result.current.unreadCount).toBe(count + 1);
    expect(desktopAlerts).toHaveLength(1);
    hook.unmount();
  });
});
