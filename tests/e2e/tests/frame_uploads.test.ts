// The frame's upload flow in the real window against the local studio service: photos chosen in
// the native files panel with Ctrl+U go through the type dialog and the confirmation to the
// engine, the panel follows the run, and Done reloads the gallery with them; a file that is no
// photo or video dropped from the desktop is named and nothing is sent.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { execFile } from "node:child_process";
import { mkdirSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { promisify } from "node:util";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { pressKeys, pressKeysHere, waitForWindow } from "../src/desktop.ts";
import { dragIntoWindow } from "../src/drag.ts";
import { shot, showGalleries } from "../src/galleries.ts";
import { makeJpegs } from "../src/media.ts";
import { waitForText } from "../src/page_actions.ts";
import {
  control,
  startStudioService,
  type RunningService,
} from "../src/service.ts";
import { apiLog, signInDirectly } from "../src/sign_in.ts";

const run = promisify(execFile);
// The panel answers keys on its own time; a loaded desktop gets half a second per step.
const settle = () => new Promise((r) => setTimeout(r, 500));
const GALLERY = "event-selection-portraits";
const BOOKING = "booking-in-selection";
const TILE = '[data-testid="gallery-tile"]';

/** Presses the button or option whose text begins with this text. */
const press = (app: RunningApp, text: string) =>
  app.session.waitUntil(
    `(() => {
       const target = [...document.querySelectorAll("button, [role=radio]")].find(
         (b) => b.textContent.trim().startsWith(arguments[0]) && !b.disabled);
       if (target) target.click();
       return Boolean(target);
     })()`.replace("arguments[0]", JSON.stringify(text)),
  );

/** Chooses every file of a folder in the native "Open Files" panel, as a user does. */
async function chooseAllIn(folder: string) {
  const panel = await waitForWindow("Open Files");
  await run("xdotool", ["windowfocus", "--sync", panel]);
  await pressKeysHere("ctrl+l");
  await run("xdotool", ["type", "--delay", "20", `${folder}/`]);
  // The entry offers the common start of the files' names, selected: the folder is wanted.
  await settle();
  await pressKeysHere("Delete");
  await settle();
  await pressKeysHere("Return");
  await settle();
  // The list of the folder now has the keyboard: select everything and open it.
  await pressKeysHere("ctrl+a");
  await settle();
  await pressKeysHere("Return");
}

describe("adding files to a gallery through the frame", () => {
  const home = makeHome();
  let service: RunningService;
  let app: RunningApp;
  const tiles = () =>
    app.session.execute<number>(
      `return document.querySelectorAll('${TILE}').length`,
    );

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
    await app.session.waitFor(TILE, 20_000);
  });

  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("names a PDF dropped from the desktop and sends nothing", async () => {
    const pdf = join(home, "x.pdf");
    writeFileSync(pdf, "%PDF-1.4\n%%EOF\n");
    const before = (await apiLog()).length;
    await dragIntoWindow(app, [pdf]);
    await waitForText(app.session, "Unsupported file type: x.pdf");
    await shot(app, "frame-upload-unsupported");
    assert.equal(
      await app.session.execute<boolean>(
        `return document.body.textContent.includes("Where should these go?")`,
      ),
      false,
    );
    const sent = (await apiLog())
      .slice(before)
      .filter((e) => e.path.startsWith("/api/uploads"));
    assert.deepEqual(sent, []);
  });

  it("uploads three photos chosen with Ctrl+U and shows them once the user is back in the gallery", async () => {
    const folder = join(home, "picked");
    mkdirSync(folder);
    makeJpegs(folder, 3, "800x533");
    const shown = await tiles();
    const before = (await apiLog()).length;

    await pressKeys("Nobra", "ctrl+u");
    await chooseAllIn(folder);
    await waitForText(app.session, "Where should these go?");
    // The earlier warning went once new files came in.
    assert.equal(
      await app.session.execute<boolean>(
        `return document.body.textContent.includes("Unsupported file type")`,
      ),
      false,
    );
    await press(app, "Review");
    await press(app, "Continue");
    await waitForText(app.session, "Confirm Upload");
    const question = await app.session.execute<string>(
      `return [...document.querySelectorAll("p")].find((p) => p.textContent.startsWith("Upload ")).textContent`,
    );
    assert.match(question, /^Upload 3 files totalling \d+\.\d KB\?$/);
    await press(app, "Upload");
    await app.session.waitFor('[data-testid="upload-panel"]', 30_000);
    await shot(app, "frame-upload-panel");
    await app.session.waitFor('[data-testid="upload-complete"]', 120_000);
    await shot(app, "frame-upload-complete");
    await press(app, "Back to gallery");

    await app.session.waitUntil(
      `!document.querySelector('[data-testid="upload-panel"]') &&
       !document.querySelector('[data-testid="upload-pill"]')`,
    );
    await app.session.waitUntil(
      `document.querySelectorAll('${TILE}').length === ${shown + 3}`,
      30_000,
    );
    const stored = (
      await control<{ objects: { key: string }[] }>("GET", "/storage")
    ).objects
      .map((o) => o.key)
      .filter(
        (key) => key.includes(`/events/${GALLERY}/`) && !key.includes(".r-"),
      );
    assert.equal(stored.length, 3, stored.join("\n"));
    const paths = (await apiLog())
      .slice(before)
      .map((e) => `${e.method} ${e.path}`);
    assert.ok(paths.includes("POST /api/uploads/presign"), paths.join("\n"));
    assert.ok(paths.includes("POST /api/uploads/complete"), paths.join("\n"));
    // Back in the gallery, it was loaded again.
    const lastComplete = paths.lastIndexOf("POST /api/uploads/complete");
    assert.ok(
      paths
        .slice(lastComplete)
        .some((p) => p === `GET /api/selections/${GALLERY}`),
      paths.slice(lastComplete).join("\n"),
    );
  });
  it("leads from the gallery's add-files tile into the upload flow, and its deliver button into delivery mode", async () => {
    const folder = join(home, "tile");
    mkdirSync(folder);
    makeJpegs(folder, 2, "640x427");
    await (
      await app.session.waitFor(
        'button[title="Drop files here or click to browse"]',
      )
    ).click();
    await chooseAllIn(folder);
    await waitForText(app.session, "Where should these go?");
    await shot(app, "frame-upload-from-tile");
    await press(app, "Cancel");
    await app.session.waitUntil(
      `!document.body.textContent.includes("Where should these go?")`,
    );

    await press(app, "Deliver edits");
    await waitForText(app.session, "Delivery upload mode");
    await shot(app, "frame-upload-delivery-mode");
    await press(app, "Cancel");
    await app.session.waitUntil(
      `!document.body.textContent.includes("Delivery upload mode")`,
    );
  });

  it("starts a gallery through the wizard from Ctrl+U and from New gallery, and the new gallery opens ready for photos", async () => {
    await app.session.execute(
      `[...document.querySelectorAll('[data-testid="gallery-detail"] button')].find((b) => b.textContent.trim() === "Back").click()`,
    );
    await app.session.waitFor('[data-testid="galleries-screen"]', 20_000);

    // With no gallery open the upload key asks for a gallery first.
    await pressKeys("Nobra", "ctrl+u");
    await app.session.waitFor('[data-testid="new-collection-wizard"]', 15_000);
    await waitForText(app.session, "Step 1 of 3");
    await press(app, "Cancel");
    await app.session.waitUntil(
      `!document.querySelector('[data-testid="new-collection-wizard"]')`,
    );

    await press(app, "New gallery");
    await app.session.waitFor('[data-testid="new-collection-wizard"]', 15_000);
    await (await app.session.waitFor('input[aria-label="Client"]')).click();
    await app.session.waitUntil(
      `(() => {
         const row = [...document.querySelectorAll("[role=option]")].find((o) =>
           o.textContent.includes("Tom Baker"));
         row?.click();
         return Boolean(row);
       })()`,
      15_000,
    );
    await waitForText(app.session, "Step 2 of 3");
    await press(app, "Select a booking");
    await press(app, "Tom — Portraits");
    await waitForText(app.session, "Step 3 of 3");
    // A booking with galleries offers them first; one without goes straight to naming.
    const field = 'input[placeholder="e.g. Wedding — RAW"]';
    await app.session.waitUntil(
      `(() => {
         if (document.querySelector('${field}')) return true;
         [...document.querySelectorAll("button")]
           .find((b) => /^Create (new )?gallery$/.test(b.textContent.trim()))
           ?.click();
         return false;
       })()`,
      15_000,
    );
    await app.session.execute(`document.querySelector('${field}').focus()`);
    await (await app.session.find(field)).sendKeys("Studio wall");
    await shot(app, "frame-wizard-naming");
    const before = (await apiLog()).length;
    await (await app.session.find(field)).sendKeys("\uE007");
    await waitForText(app.session, '"Studio wall" gallery created');
    const made = (await apiLog())
      .slice(before)
      .filter(
        (e) =>
          e.method === "POST" &&
          /^\/api\/bookings\/[^/]+\/events$/.test(e.path),
      );
    assert.equal(made.length, 1);

    await app.session.waitUntil(
      `document.querySelector('[data-testid="gallery-breadcrumb"]')?.textContent.includes("Studio wall")`,
      20_000,
    );
    await shot(app, "frame-wizard-new-gallery");
    // The empty gallery offers its photos through the same flow as the key.
    const folder = join(home, "first");
    mkdirSync(folder);
    makeJpegs(folder, 2, "640x427");
    await press(app, "Add photos");
    await chooseAllIn(folder);
    await waitForText(app.session, "Where should these go?");
    await press(app, "Cancel");
  });
});
