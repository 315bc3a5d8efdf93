// A delivery armed on one gallery ends once the user leaves that gallery: photos added to the
// next gallery go there for review, never into the first one as delivered files.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, rmSync } from "node:fs";
import { join } from "node:path";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { dragIntoWindow } from "../src/drag.ts";
import { shot, showGalleries } from "../src/galleries.ts";
import { makeJpegs } from "../src/media.ts";
import { clickButton, waitForText } from "../src/page_actions.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { signInDirectly } from "../src/sign_in.ts";

const DELIVERED_INTO = "event-ready-wedding";
const NEXT = {
  galleryId: "event-selection-portraits",
  booking: "booking-in-selection",
};

describe("a delivery armed on a gallery the user then leaves", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;

  const openGallery = async (galleryId: string, bookingId: string) => {
    await app.session.waitUntil("!!window.__nobraOpenGallery", 20_000);
    await app.session.execute(
      "window.__nobraOpenGallery({ galleryId: arguments[0], bookingId: arguments[1], shared: false })",
      galleryId,
      bookingId,
    );
    await app.session.waitFor('[data-testid="gallery-detail"]', 20_000);
  };
  const storedUnder = async (galleryId: string) =>
    (await control<{ objects: { key: string }[] }>("GET", "/storage")).objects
      .map((o) => o.key)
      .filter(
        (key) => key.includes(`/events/${galleryId}/`) && !key.includes(".r-"),
      );

  before(async () => {
    service = await startStudioService();
    app = await launchApp({ home });
    await signInDirectly(app);
    await showGalleries(app);
  });

  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("sends the next gallery's photos to that gallery after the sidebar left the first", async () => {
    await openGallery(DELIVERED_INTO, "booking-ready-to-edit");
    await clickButton(app.session, "Deliver edits");
    await waitForText(app.session, "Delivery upload mode");

    // Galleries in the sidebar leaves the open gallery for the list; then another opens.
    await app.session.execute(
      `document.querySelector('[data-testid="sidebar-selections"]').click()`,
    );
    await app.session.waitFor('[data-testid="galleries-screen"]', 20_000);
    await openGallery(NEXT.galleryId, NEXT.booking);
    const deliveredBefore = await storedUnder(DELIVERED_INTO);

    const folder = join(home, "next");
    mkdirSync(folder);
    await dragIntoWindow(app, makeJpegs(folder, 2, "640x427"));
    await waitForText(app.session, "Where should these go?");
    await app.session.waitUntil(
      `(() => {
         const review = [...document.querySelectorAll("button, [role=radio]")].find(
           (b) => b.textContent.trim().startsWith("Review") && !b.disabled);
         review?.click();
         return Boolean(review);
       })()`,
    );
    await clickButton(app.session, "Continue");
    await waitForText(app.session, "Confirm Upload");
    await clickButton(app.session, "Upload");
    await app.session.waitFor('[data-testid="upload-complete"]', 120_000);
    await shot(app, "frame-delivery-left-behind");

    assert.equal((await storedUnder(NEXT.galleryId)).length, 2);
    assert.deepEqual(await storedUnder(DELIVERED_INTO), deliveredBefore);
  });
});
