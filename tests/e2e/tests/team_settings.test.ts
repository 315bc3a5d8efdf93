// The studio settings' Team page and gallery defaults in the real window against the local
// studio service: an invitation shows as pending and its link reaches the desktop clipboard; the
// disclaimer typed just before the panel closes is still saved.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { launchApp, type RunningApp } from "../src/app.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { clickButton, typeInto, waitForText } from "../src/page_actions.ts";
import { eventually, signInDirectly } from "../src/sign_in.ts";

interface TeamMemberRecord {
  invite_email: string;
  status: string;
  invite_url?: string | null;
}

/** The text the desktop's clipboard holds, read as another program would. */
function clipboardText(): string {
  return execFileSync(
    "/usr/bin/python3",
    [
      "-c",
      `import gi; gi.require_version("Gtk", "3.0")
from gi.repository import Gtk, Gdk
print(Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).wait_for_text() or "", end="")`,
    ],
    { encoding: "utf8", timeout: 15_000 },
  );
}

describe("the studio settings' team and gallery defaults", () => {
  let service: RunningService;
  let app: RunningApp;
  const session = () => app.session;

  /** Opens the studio settings and the card whose title starts with this text. */
  const openSettingsCard = (title: string) =>
    eventually(
      () =>
        session().execute<boolean>(
          `const card = [...document.querySelectorAll("button")].find((b) =>
             b.textContent.trim().startsWith(arguments[0]));
           if (card) { card.click(); return true; }
           document.querySelector('[data-testid="sidebar-studio-settings"]')?.click();
           return false;`,
          title,
        ),
      `the ${title} card`,
      30_000,
    );

  before(async () => {
    service = await startStudioService("base");
    app = await launchApp();
    await signInDirectly(app);
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("invites x@y.test with the defaults: the row is pending and Copy link puts its link on the clipboard", async () => {
    await openSettingsCard("Team");
    await clickButton(session(), "Invite");
    await session().waitFor('input[placeholder="name@example.com"]', 15_000);
    await typeInto(
      session(),
      'input[placeholder="name@example.com"]',
      "x@y.test",
    );
    await clickButton(session(), "Send invite");

    const stored = await eventually(async () => {
      const members = await control<TeamMemberRecord[]>(
        "GET",
        "/data/teamMembers",
      );
      return members.find((m) => m.invite_email === "x@y.test");
    }, "the invitation at the service");
    assert.equal(stored.status, "pending");
    assert.ok(stored.invite_url);

    // The row of x@y.test: the smallest element holding the address and a "Copy link" button.
    const pressCopy = `
      const rows = [...document.querySelectorAll("li, tr, div")].filter((el) =>
        el.textContent.includes("x@y.test") &&
        [...el.querySelectorAll("button")].some((b) => b.textContent.trim() === "Copy link"));
      const row = rows.sort((a, b) => a.textContent.length - b.textContent.length)[0];
      if (!row) return null;
      const pending = row.textContent.includes("Pending");
      [...row.querySelectorAll("button")].find((b) => b.textContent.trim() === "Copy link").click();
      return pending;`;
    const pending = await eventually(
      () => session().execute<boolean | null>(pressCopy),
      "the pending row with its Copy link",
    );
    assert.equal(pending, true);
    await waitForText(session(), "Invite link copied");
    await eventually(
      () => clipboardText() === stored.invite_url,
      "the invitation link on the clipboard",
    );
  });

  it("keeps the disclaimer typed just before the panel closes", async () => {
    await openSettingsCard("Gallery defaults");
    const box = await session().waitFor(
      '[data-testid="gallery-defaults"] textarea',
      15_000,
    );
    const added = " Picks are kept for thirty days.";
    const text =
      (await session().execute<string>(
        `return document.querySelector('[data-testid="gallery-defaults"] textarea').value`,
      )) + added;
    // The keys go in after the stored text, as a user would add to it.
    await session().execute(
      `const box = document.querySelector('[data-testid="gallery-defaults"] textarea');
       box.focus();
       box.setSelectionRange(box.value.length, box.value.length);`,
    );
    await box.sendKeys(added);
    await new Promise((resolve) => setTimeout(resolve, 300));
    await session().execute(
      `window.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", bubbles: true }))`,
    );
    await session().waitUntil(
      `!document.querySelector('[data-testid="gallery-defaults"]')`,
    );
    await eventually(async () => {
      const defaults = await control<{ selection_disclaimer?: string }[]>(
        "GET",
        "/data/galleryDefaults",
      );
      return defaults.some((d) => d.selection_disclaimer === text);
    }, "the disclaimer at the service");
  });
});
