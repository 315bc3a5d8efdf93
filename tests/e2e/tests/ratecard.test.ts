// The rate card in the real window against the local studio service: packages added, edited and
// removed (a booked one is archived), a two-slide sheet dropped from the desktop and imported
// twice, and a link of extras generated onto the desktop clipboard.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { dragIntoWindow } from "../src/drag.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { clickButton, typeInto, waitForText } from "../src/page_actions.ts";
import { eventually, signInDirectly } from "../src/sign_in.ts";

interface ServiceRow {
  _id: string;
  owner_id: string;
  name: string;
  basePrice: number;
  description: string | null;
  isActive?: boolean;
  kind?: string;
  resourceName?: string;
}

/** A 1×1 PNG: the import reads the sheet by its name, not its pixels. */
const PNG = Buffer.from(
  "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==",
  "base64",
);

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

const services = async () =>
  (await control<ServiceRow[]>("GET", "/data/services")).filter(
    (s) => s.owner_id === "user-ana",
  );

describe("the rate card", () => {
  let service: RunningService;
  let app: RunningApp;
  const session = () => app.session;

  /** Clicks the first element matching the selector whose text or label holds this text. */
  const press = (selector: string, text: string) =>
    eventually(
      () =>
        session().execute<boolean>(
          `const el = [...document.querySelectorAll(arguments[0])].find((e) =>
             (e.getAttribute("aria-label") || e.textContent).includes(arguments[1]) && !e.disabled);
           if (el) el.click();
           return Boolean(el);`,
          selector,
          text,
        ),
      `${selector} with "${text}"`,
    );

  const openRateCard = () =>
    eventually(
      () =>
        session().execute<boolean>(
          `if (document.querySelector('[data-testid="area-ratecard"]')) return true;
           const card = [...document.querySelectorAll("button")].find((b) =>
             b.textContent.trim().startsWith("Rate card & tax"));
           if (card) card.click();
           else document.querySelector('[data-testid="sidebar-studio-settings"]')?.click();
           return false;`,
        ),
      "the rate card",
      30_000,
    );

  before(async () => {
    service = await startStudioService("base");
    app = await launchApp();
    await signInDirectly(app);
    await openRateCard();
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("adds a package, clears its description, and archives a booked one", async () => {
    await press('section[aria-label="Shoot packages"] button', "+ Add");
    await session().waitFor('input[placeholder="e.g. Wedding day"]');
    await typeInto(
      session(),
      'input[placeholder="e.g. Wedding day"]',
      "Mini session",
    );
    await typeInto(session(), "#price", "1,200");
    await typeInto(
      session(),
      'input[placeholder="What’s included in one line"]',
      "Ten edited photos",
    );
    await clickButton(session(), "Save", '[role="dialog"]');
    await waitForText(session(), "Package added");
    const created = await eventually(
      async () => (await services()).find((s) => s.name === "Mini session"),
      "the new package at the service",
    );
    assert.equal(created.basePrice, 1200);
    assert.equal(created.description, "Ten edited photos");

    await press('section[aria-label="Shoot packages"] button', "Mini session");
    await session().waitFor('input[placeholder="What’s included in one line"]');
    await typeInto(
      session(),
      'input[placeholder="What’s included in one line"]',
      "",
    );
    await clickButton(session(), "Save", '[role="dialog"]');
    await waitForText(session(), "Package updated");
    await eventually(
      async () =>
        (await services()).find((s) => s._id === created._id)?.description ===
        null,
      "the description cleared at the service",
    );

    await press("button", "Remove Portrait session");
    await waitForText(session(), "Remove package?");
    await clickButton(session(), "Remove", '[role="dialog"]');
    await waitForText(session(), "Package removed");
    const portrait = (await services()).find((s) => s._id === "svc-portrait");
    assert.equal(portrait?.isActive, false, "a booked package is archived");
    assert.equal(
      await session().execute<boolean>(
        `return [...document.querySelectorAll('section[aria-label="Shoot packages"] button')]
           .some((b) => b.textContent.includes("Portrait session"))`,
      ),
      false,
    );
  });

  it("imports two dropped slides, then finds nothing new the second time", async () => {
    const home = makeHome();
    const slides = ["loft-studio.png", "headshots.png"].map((name) => {
      const path = join(home, name);
      writeFileSync(path, PNG);
      return path;
    });
    const importOnce = async () => {
      await clickButton(session(), "Upload sheet");
      await waitForText(session(), "Drop your complete rate card here");
      await dragIntoWindow(app, slides);
      await waitForText(session(), "2 files ·");
      await clickButton(session(), "Extract pricing");
      await waitForText(session(), "Review extracted pricing", 30_000);
      // The package is left out.
      await press('section[aria-label="Packages"] button', "headshots session");
      await clickButton(session(), "Append to rate card");
      await waitForText(session(), "Added to your rate card");
      return session().execute<string>(
        `return document.querySelector('[data-testid="rate-card-import-counts"]').innerText`,
      );
    };

    const before = (await services()).length;
    const counts = await importOnce();
    const added = (await services()).length - before;
    assert.match(counts, /2\s*Space tiers added/);
    assert.match(counts, /0\s*Packages added/);
    assert.equal(added, 2, "two tiers and no package reached the service");
    await clickButton(session(), "Done");
    await waitForText(session(), "Added 2 space tiers, 1 extra, 2 rules");
    await waitForText(session(), "Loft Studio");
    await waitForText(session(), "above the included headcount on Loft Studio");

    await importOnce();
    await waitForText(
      session(),
      "Nothing new to add — those items were already on your rate card.",
    );
    await clickButton(session(), "Done");
    await waitForText(
      session(),
      "Nothing new — those items were already on your rate card",
    );
    assert.equal((await services()).length - before, 2);
  });

  it("generates a link of albums onto the clipboard, and a refused delete keeps asking", async () => {
    await press('[aria-label="Rate card section"] button', "Share");
    await clickButton(session(), "+ Generate");
    await waitForText(session(), "Generate a rate card");
    await press('[aria-label="Filter items"] button', "Extras");
    await typeInto(session(), 'input[placeholder="Search to include…"]', "alb");
    await clickButton(session(), "Select visible");
    await press('[role="dialog"] button', "Generate ·");
    await waitForText(session(), "Rate card generated — link copied");
    const shares = await control<{ public_id: string; share_url?: string }[]>(
      "GET",
      "/data/rateCardShares",
    );
    assert.equal(shares.length, 2);
    const made = shares.find((s) => s.public_id !== "rc-summer-2027")!;
    await eventually(
      () => clipboardText().endsWith(`/site/rates/${made.public_id}`),
      "the new link on the clipboard",
    );

    await control("POST", "/faults", {
      method: "DELETE",
      path: "/me/rate-card-shares/*",
      status: 409,
      body: { error: "This link is in use" },
    });
    await press(
      '[aria-label="Delete rate card link"]',
      "Delete rate card link",
    );
    await waitForText(session(), "Delete this rate card link?");
    await clickButton(session(), "Delete", '[role="dialog"]');
    await waitForText(session(), "This link is in use");
    assert.equal(
      await session().execute<boolean>(
        `return document.body.innerText.includes("Delete this rate card link?")`,
      ),
      true,
    );
    await control("DELETE", "/faults");
  });
});
