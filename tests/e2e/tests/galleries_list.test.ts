// The gallery list in the real window against the local studio service: every page arrives by
// itself, a search typed and cleared within the debounce sends nothing, covers load from the
// service, and the empty-search and error states.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { startService } from "../../service/src/service.ts";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import {
  cardNames,
  openGalleries,
  showGalleries,
  search,
  SEARCH,
  SET_INPUT,
  shot,
} from "../src/galleries.ts";
import { control, SERVICE_PORT, type RunningService } from "../src/service.ts";
import { apiLog, reload } from "../src/sign_in.ts";

const CARDS = '[data-testid="gallery-card"]';
const cardCount = (app: RunningApp) =>
  app.session.execute<number>(
    `return document.querySelectorAll('${CARDS}').length`,
  );

describe("the gallery list", () => {
  const home = makeHome();
  const dataDir = mkdtempSync(join(tmpdir(), "nobra-galleries-list-"));
  let service: RunningService;
  let app: RunningApp;

  before(async () => {
    // A data folder, so the service makes its demo photos and serves them as the covers.
    service = await startService({
      port: SERVICE_PORT,
      fixture: "demo",
      quiet: true,
      dataDir,
      fresh: true,
    });
    app = await launchApp({ home });
    await openGalleries(app);
  });

  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
    rmSync(dataDir, { recursive: true, force: true, maxRetries: 5 });
  });

  it("shows the demo galleries with their covers loaded from the service", async () => {
    await app.session.waitUntil(
      `document.querySelectorAll('${CARDS}').length >= 12`,
      20_000,
    );
    // Every cover in view has loaded real pixels (the others load as they scroll in).
    await app.session
      .waitUntil(
        `(() => {
         const inView = [...document.querySelectorAll('${CARDS} img')].filter(
           (img) => img.getBoundingClientRect().top < window.innerHeight,
         );
         return inView.length >= 8 && inView.every((img) => img.complete && img.naturalWidth > 0);
       })()`,
        30_000,
      )
      .catch(async (error) => {
        await shot(app, "galleries-list-failed");
        throw error;
      });
    const names = await cardNames(app);
    assert.ok(names.includes("Inês Duarte"), names.join(", "));
    const summary = await (
      await app.session.find('[data-testid="gallery-summary"]')
    ).text();
    assert.match(summary, /^\d+ galleries$/);
    await app.session.evaluate(
      `Promise.all([...document.querySelectorAll('${CARDS} img')].map((img) => img.decode().catch(() => null)))
         .then(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))))`,
    );
    await shot(app, "galleries-list");
  });

  it("narrows to a status and to a search, and shows the empty search state", async () => {
    const statusTab = (label: string) =>
      app.session.execute(
        `[...document.querySelectorAll('[aria-label="Filter by status"] [role="tab"]')]
           .find((tab) => tab.textContent.startsWith(arguments[0])).click()`,
        label,
      );
    await statusTab("Delivered");
    await app.session.waitUntil(
      `document.querySelectorAll('${CARDS}').length > 0 &&
       document.querySelector('[data-testid="gallery-summary"]').textContent.endsWith("found")`,
    );
    const delivered = await cardNames(app);
    assert.ok(
      delivered.includes("Inês Duarte") && !delivered.includes("Sam Whitfield"),
      delivered.join(),
    );
    await statusTab("All");

    await search(app, "zzzz-nothing");
    await app.session.waitUntil(
      `document.body.textContent.includes("No matching galleries")`,
    );
    await shot(app, "galleries-empty-search");
    await (await app.session.find("button[aria-label='Clear search']")).click();
    await app.session.waitUntil(
      `document.querySelectorAll('${CARDS}').length >= 12`,
    );
  });

  it("sends no search for a text typed and cleared within 300 ms", async () => {
    await control("DELETE", "/log");
    await app.session.evaluate(
      `(async () => {
         ${SET_INPUT}
         setInput(args[0], "A");
         setInput(args[0], "Ad");
         setInput(args[0], "Ade");
         await new Promise((resolve) => setTimeout(resolve, 120));
         setInput(args[0], "");
       })()`,
      SEARCH,
    );
    await new Promise((resolve) => setTimeout(resolve, 1500));
    // Only this text counts: a search the test before typed may still arrive after the log was
    // cleared on a busy machine.
    const searches = (await apiLog()).filter(
      (e) =>
        e.path.startsWith("/api/selections") &&
        ["A", "Ad", "Ade"].includes(
          (e as { query?: { q?: string } }).query?.q ?? "",
        ),
    );
    assert.deepEqual(searches, []);
  });

  it("loads all 45 groups page by page without a click", async () => {
    const own = await control<{ _id: string }[]>("GET", "/data/users");
    const existing = (await cardNames(app)).length;
    await control("POST", "/seed/scale", {
      userId: own[0]._id,
      bookings: 45 - existing,
      galleries: 45 - existing,
    });
    await control("DELETE", "/log");
    await reload(app);
    await showGalleries(app);
    await app.session.waitUntil(
      `document.querySelectorAll('${CARDS}').length === 45`,
      30_000,
    );
    // Home, where a reload lands, reads its gallery pipeline once without paging.
    const pages = (await apiLog())
      .filter((e) => e.path === "/api/selections")
      .map((e) => (e as { query?: Record<string, string> }).query?.skip)
      .filter((skip) => skip !== undefined);
    assert.deepEqual(pages, ["0", "20", "40"]);
    assert.equal(await cardCount(app), 45);
  });

  it("shows the error state when the list cannot be loaded, and recovers on Try again", async () => {
    await control("POST", "/faults", {
      method: "GET",
      path: "/selections",
      status: 503,
      body: { message: "Gallery service is down" },
    });
    await reload(app);
    await showGalleries(app);
    await app.session.waitUntil(
      `document.body.textContent.includes("Failed to load")`,
      20_000,
    );
    assert.ok(
      await app.session.execute<boolean>(
        `return document.body.textContent.includes("Gallery service is down")`,
      ),
    );
    await shot(app, "galleries-error");
    await control("DELETE", "/faults");
    await app.session.execute(
      `[...document.querySelectorAll("button")].find((b) => b.textContent === "Try again").click()`,
    );
    await app.session.waitUntil(
      `document.querySelectorAll('${CARDS}').length === 45`,
      30_000,
    );
  });
});
