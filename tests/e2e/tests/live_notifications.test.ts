// Live notifications in the real window against the local studio service: a pushed notification
// reaches the desktop while the window is in the background, the list catches up after the
// stream drops, and an invitation is accepted from the drawer.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import type { ChildProcess } from "node:child_process";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import {
  mockCall,
  notifyCalls,
  startNotificationService,
  stopNotificationService,
} from "../src/notification_service.ts";
import { NOTIFICATION_BADGE_TEXT } from "../src/notification_badge.ts";
import { invoke, switchToWindow } from "../src/page.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { eventually, signInDirectly } from "../src/sign_in.ts";

interface Note {
  id: string;
  user_id: string;
  readAt: string | null;
}

const push = (notification: object) =>
  control<{ notification: { id: string } }>("POST", "/notifications", {
    userId: "user-ana",
    notification,
  });

async function serviceUnread(): Promise<number> {
  const notes = await control<Note[]>("GET", "/data/notifications");
  return notes.filter((n) => n.user_id === "user-ana" && n.readAt === null)
    .length;
}

describe("live notifications", () => {
  let desktop: ChildProcess;
  let service: RunningService;
  let app: RunningApp;

  const badge = () =>
    app.session.execute<string | null>(`return ${NOTIFICATION_BADGE_TEXT}`);
  const rowTitles = () =>
    app.session.execute<string[]>(
      `return [...document.querySelectorAll('[data-testid="notification-row"]')].map((r) => r.textContent)`,
    );

  before(async () => {
    desktop = await startNotificationService();
    service = await startStudioService();
    app = await launchApp({ home: makeHome() });
    await signInDirectly(app);
    await app.session.waitFor('[data-testid="sidebar-notifications"]');
  });
  after(async () => {
    await app?.close();
    await service?.close();
    if (desktop) await stopNotificationService(desktop);
  });

  it("tells the desktop about a notification while the window is in the background", async () => {
    // Another window of the application takes the focus.
    await invoke(app.session, "window.create", {
      label: "album-editor",
      options: {
        url: "index.html#/album-editor?sessionId=s1",
        title: "Album",
        width: 500,
        height: 400,
        focus: true,
      },
    });
    await eventually(
      async () =>
        (await invoke(app.session, "window.is_focused", { label: "main" })) ===
        false,
      "the main window to lose the focus",
    );
    // Only a notification that arrives live is announced; one caught up after (re)connecting
    // is not, so the stream must be open before the push.
    await eventually(
      async () =>
        (
          await control<{ open: number }>(
            "GET",
            "/notifications/streams?userId=user-ana",
          )
        ).open > 0,
      "the page's notification stream to be open",
    );
    await mockCall("ClearCalls");
    await push({
      type: "payment.received",
      title: "Payment received",
      body: "Ada paid the deposit",
    });
    const calls = await eventually(async () => {
      const calls = await notifyCalls();
      return calls.length > 0 ? calls : undefined;
    }, "a desktop notification");
    assert.ok(calls);
    assert.match(calls[0], /<'Payment received'>, <'Ada paid the deposit'>/);
    const unread = await serviceUnread();
    await eventually(
      async () => Number(await badge()) === unread,
      "the badge to rise to the service's count",
    );
    await invoke(app.session, "window.close", { label: "album-editor" });
    await switchToWindow(app.session, "main");
  });

  it("lists what arrived while the stream was down, once each, with the service's count", async () => {
    await control("DELETE", "/notifications/streams");
    const missed = [
      (await push({ type: "lead.activity", title: "Missed one" })).notification
        .id,
      (await push({ type: "lead.activity", title: "Missed two" })).notification
        .id,
    ];
    assert.equal(missed.length, 2);
    await (
      await app.session.find('[data-testid="sidebar-notifications"]')
    ).click();
    await app.session.waitFor('[data-testid="notifications-panel"]');
    await eventually(async () => {
      const titles = await rowTitles();
      const once = (text: string) =>
        titles.filter((t) => t.includes(text)).length === 1;
      return once("Missed one") && once("Missed two");
    }, "both missed notifications in the drawer");
    const unread = await serviceUnread();
    await eventually(
      async () => Number(await badge()) === unread,
      "the badge to match the service",
    );
  });

  it("accepts a studio invitation from the drawer and lists the studio in the switcher", async () => {
    await app.session.evaluate(`(async () => {
      const row = [...document.querySelectorAll('[data-testid="notification-row"]')]
        .find((r) => r.textContent.includes("Hugo Lind invited you"));
      [...row.querySelectorAll("button")].find((b) => b.textContent.trim() === "Accept").click();
    })()`);
    await app.session.waitUntil(
      `document.body.textContent.includes("Invite accepted")`,
    );
    await (
      await app.session.find('[data-testid="workspace-switcher"]')
    ).click();
    await app.session.waitUntil(
      `[...document.querySelectorAll('[data-testid^="workspace-option-"]')].some((o) => o.textContent.includes("Harbour Frames"))`,
    );
  });
});
