// Photos dropped on the window go through the frame's upload flow to the finished run, whose
// summary shows the gallery's link block: the upload area draws the summary, the galleries area
// the block, and the frame joins the two.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, readdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { dragIntoWindow } from "../src/drag.ts";
import { showGalleries } from "../src/galleries.ts";
import { makeJpegs } from "../src/media.ts";
import { waitForText } from "../src/page_actions.ts";
import { startStudioService, type RunningService } from "../src/service.ts";
import { signInDirectly } from "../src/sign_in.ts";

const GALLERY = "event-selection-portraits";
const BOOKING = "booking-in-selection";

/** Presses the enabled button or option whose text begins with this text. */
const press = (app: RunningApp, text: string) =>
  app.session.waitUntil(
    `(() => {
       const target = [...document.querySelectorAll("button, [role=radio]")].find(
         (b) => b.textContent.trim().startsWith(arguments[0]) && !b.disabled);
       if (target) target.click();
       return Boolean(target);
     })()`.replace("arguments[0]", JSON.stringify(text)),
  );

describe("the summary of a run started by a drop", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;

  before(async () => {
    service = await startStudioService();
    app = await launchApp({ home });
    await signInDirectly(app);
    await showGalleries(app);
    await app.session.waitUntil("!!window.__nobraOpenGallery", 20_000);
    await app.session.execute(
      "window.__nobraOpenGallery({ galleryId: arguments[0], bookingId: arguments[1], shared: false })",
      GALLERY,
      BOOKING,
    );
    await app.session.waitFor('[data-testid="gallery-tile"]', 20_000);
  });

  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("offers the gallery's link to share once the photos are up", async () => {
    const folder = join(home, "dropped");
    mkdirSync(folder);
    makeJpegs(folder, 2, "640x427");
    const files = readdirSync(folder).map((name) => join(folder, name));
    await dragIntoWindow(app, files);
    await waitForText(app.session, "Where should these go?");
    await press(app, "Review");
    await press(app, "Continue");
    await waitForText(app.session, "Confirm Upload");
    await press(app, "Upload");
    await app.session.waitFor('[data-testid="upload-complete"]', 120_000);
    const link = await app.session.execute<string | null>(
      `const block = document.querySelector('[data-testid="upload-complete"] [aria-label="Copy gallery link"]');
       return block ? block.textContent : null;`,
    );
    assert.ok(link && link.includes("http"), String(link));
    await press(app, "Back to gallery");
    await app.session.waitUntil(
      `!document.querySelector('[data-testid="upload-panel"]')`,
    );
  });
});
