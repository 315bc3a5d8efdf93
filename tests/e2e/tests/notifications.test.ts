import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import type { ChildProcess } from "node:child_process";
import { existsSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import {
  mockCall,
  notifyCalls,
  startNotificationService,
  stopNotificationService,
} from "../src/notification_service.ts";
import { invoke } from "../src/page.ts";

describe("desktop notifications", () => {
  let service: ChildProcess;
  before(async () => {
    service = await startNotificationService();
  });
  after(async () => {
    if (service) await stopNotificationService(service);
  });

  it("reach the notification service with title, body and the application as sender", async () => {
    const app: RunningApp = await launchApp();
    try {
      await mockCall("ClearCalls");
      assert.equal(
        await invoke(app.session, "show_desktop_notification", {
          title: "New booking",
          body: "Ana & Tom, 12 June",
        }),
        null,
      );
      assert.equal(
        await invoke(app.session, "show_desktop_notification", {
          title: "Payment received",
          body: "",
        }),
        null,
      );
      const [first, second] = await notifyCalls();
      assert.match(
        first,
        /<'Nobra'>, <uint32 0>, <'[^']*com\.nobra\.desktop\.png'>/,
      );
      // The server reads markup: the client's "&" arrives escaped, to be shown as written.
      assert.match(first, /<'New booking'>, <'Ana &amp; Tom, 12 June'>/);
      assert.match(first, /\{'desktop-entry': <'com\.nobra\.desktop'>\}/);
      assert.match(second, /<'Payment received'>, <''>/);

      const entry = join(
        app.home,
        "data/applications/com.nobra.desktop.desktop",
      );
      assert.match(readFileSync(entry, "utf8"), /^Name=Nobra$/m);
      const icon = join(
        app.home,
        "data/com.nobra.desktop/notification-helper/com.nobra.desktop.png",
      );
      assert.ok(existsSync(icon));
    } finally {
      await app.close();
    }
  });

  it("send the body as written to a server that shows it as plain text", async () => {
    await stopNotificationService(service);
    service = await startNotificationService("body");
    const app = await launchApp();
    try {
      await mockCall("ClearCalls");
      await invoke(app.session, "show_desktop_notification", {
        title: "New booking",
        body: "Ana & Tom <3",
      });
      const [call] = await notifyCalls();
      assert.match(call, /<'New booking'>, <'Ana & Tom <3'>/);
    } finally {
      await app.close();
      await stopNotificationService(service);
      service = await startNotificationService();
    }
  });

  it("are still posted when the data folder cannot be written", async () => {
    const home = makeHome();
    writeFileSync(join(home, "data"), "not a folder");
    const app = await launchApp({ home });
    try {
      await mockCall("ClearCalls");
      for (const title of ["First", "Second"]) {
        assert.equal(
          await invoke(app.session, "show_desktop_notification", { title }),
          null,
        );
      }
      const calls = await notifyCalls();
      assert.equal(calls.length, 2);
      assert.match(calls[0], /<'Nobra'>, <uint32 0>, <''>, <'First'>, <''>/);
      assert.match(calls[1], /\{'desktop-entry': <'com\.nobra\.desktop'>\}/);
    } finally {
      await app.close();
      rmSync(home, { recursive: true, force: true });
    }
  });

  it("report the bus's error when no notification service answers", async () => {
    await stopNotificationService(service);
    const app = await launchApp();
    try {
      const outcome = (await invoke(app.session, "show_desktop_notification", {
        title: "Nobody listens",
      })) as { rejected: string; type: string };
      assert.equal(outcome.type, "string");
      assert.match(outcome.rejected, /org\.freedesktop\.Notifications/);
    } finally {
      await app.close();
    }
  });
});
