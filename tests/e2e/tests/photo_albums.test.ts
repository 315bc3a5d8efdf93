// The Photo Album area in the real window against the local studio service: the setup tour
// opens on a first visit and never again, the wizard generates an album and hands it to the
// editor window, a gallery's client picks start the wizard with those picks, more than 200
// photos are refused, and a blank album opens with its two covers.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launchApp, makeHome, type RunningApp } from "../src/app.ts";
import { shot as screenshot } from "../src/galleries.ts";
import { invoke, switchToWindow } from "../src/page.ts";
import {
  clickButton,
  openArea,
  typeInto,
  waitForText,
} from "../src/page_actions.ts";
import { SERVICE_PORT, control } from "../src/service.ts";
import { eventually, reload, signInDirectly } from "../src/sign_in.ts";
import {
  startService,
  type RunningService,
} from "../../service/src/service.ts";

const USER = "user-ana";
const BOOKING = "booking-album-wedding";
const SCREEN = '[data-testid="photo-albums-screen"]';
const TOUR = '[role="dialog"][aria-label^="Guide:"]';
const WIZARD = '[data-testid="album-wizard"]';
const PICKER = '[data-testid="album-picker"]';
const COLLECTIONS = [
  "event-album-getting-ready",
  "event-album-ceremony",
  "event-album-reception",
];
const pad = (n: number) => String(n).padStart(4, "0");
/** The client's picks of the seeded wedding: three in every twenty photos. */
const PICKED_IDS = Array.from({ length: 300 }, (_, i) => i)
  .filter((i) => [1, 8, 14].includes(i % 20))
  .map((i) => `${COLLECTIONS[Math.floor(i / 100)]}-p${pad(i + 1)}`);

interface HistoryLine {
  id: string;
  bookingId: string;
  status?: string;
}

describe("the Photo Album area", () => {
  let service: RunningService;
  let app: RunningApp;
  const home = makeHome();
  const dataDir = mkdtempSync(join(tmpdir(), "nobra-albums-service-"));
  const session = () => app.session;
  /** A screenshot once every picture is decoded and two frames have been painted. */
  const shot = async (name: string) => {
    await session().evaluate(
      // Lazy pictures below the fold never decode: only those on screen are waited for.
      `Promise.all([...document.images]
          .filter((i) => i.getBoundingClientRect().top < innerHeight)
          .map((i) => i.decode().catch(() => undefined)))
         .then(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))))`,
    );
    await screenshot(app, name);
  };
  /** The key as saved in the store's file, which is what a restart reads. */
  const stored = async <T>(key: string): Promise<T | null> => {
    const answer = await invoke<T | null>(session(), "store.read_saved", {
      file: "nobra-data.json",
      key,
    });
    if (answer && typeof answer === "object" && "rejected" in answer) {
      throw new Error(`store.get ${key}: ${String(answer.rejected)}`);
    }
    return answer as T | null;
  };
  const text = (selector: string) =>
    session().execute<string | null>(
      "return document.querySelector(arguments[0])?.textContent ?? null",
      selector,
    );
  const start = async () => {
    app = await launchApp({ home });
    await signInDirectly(app);
  };
  /** Walks the wizard from the library to the photo picker with the booking found by search. */
  const wizardToPicker = async () => {
    await clickButton(session(), "Create photobook", SCREEN);
    await session().waitFor(WIZARD);
    await session().execute(
      `document.querySelector('[aria-haspopup="listbox"]').click()`,
    );
    await session().waitFor('input[aria-label^="Search client"]');
    await typeInto(session(), 'input[aria-label^="Search client"]', "NL-2040");
    await session().execute(
      `const input = document.querySelector('input[aria-label^="Search client"]');
       input.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));`,
    );
    await waitForText(session(), "Sofia & Tomás — Wedding");
    await clickButton(session(), "Continue", WIZARD);
    await waitForText(
      session(),
      "Every collection in this booking (3) will be included.",
    );
    await clickButton(session(), "Continue", WIZARD);
    await session().waitFor('[data-tour="album-wizard-size"]');
  };
  const waitForGenerateEnabled = async () => {
    try {
      await eventually(
        () =>
          session().execute<boolean>(
            `const b = document.querySelector('[data-tour="album-picker-generate"]');
             return !!b && !b.disabled;`,
          ),
        "the generate button enabled",
        180_000,
      );
    } catch (error) {
      await screenshot(app, "albums-picker-stuck");
      const footer = await text('[data-testid="album-picker-footer"]');
      const count = await text('[data-testid="album-picker-count"]');
      const log = (
        await control<{ method: string; path: string; status: number }[]>(
          "GET",
          "/log",
        )
      )
        .filter((e) => /analy|auto-select|\/albums/.test(e.path))
        .map((e) => `${e.method} ${e.path} ${e.status}`)
        .slice(-40);
      const seen = await session().execute<string[]>(
        `return performance.getEntriesByType("resource").map((e) => e.name).filter((n) => /album/.test(n)).slice(-15)`,
      );
      throw new Error(
        `${String(error)}; footer ${footer}; count ${count}\n${log.join("\n")}\n${seen.join("\n")}\n${app.output().slice(-3000)}`,
      );
    }
  };

  before(async () => {
    service = await startService({
      port: SERVICE_PORT,
      fixture: "base",
      quiet: true,
      dataDir,
      fresh: true,
    });
    // A studio without photobooks: the first visit.
    await control("POST", "/seed", {
      collections: { albums: [] },
      replace: true,
    });
    await start();
  });
  after(async () => {
    await app?.close();
    await service?.close();
    rmSync(dataDir, { recursive: true, force: true });
    rmSync(home, { recursive: true, force: true, maxRetries: 5 });
  });

  it("opens the setup tour on a first visit, and never again after a restart", async () => {
    await openArea(session(), "album", SCREEN);
    await session().waitFor(TOUR, 30_000);
    assert.match((await text(TOUR)) ?? "", /Make your first photobook/);
    await shot("albums-setup-tour");
    await session().execute(
      `document.querySelector('button[aria-label="Close guide"]').click()`,
    );
    await eventually(
      async () =>
        ((await stored<string[]>("guided_tours_completed")) ?? []).includes(
          "album-setup-v2",
        ),
      "the finished tour stored",
    );

    await app.close();
    await start();
    await openArea(session(), "album", SCREEN);
    // The screen marks when it has read the finished tours: the tour would be open by then.
    await session().waitFor(`${SCREEN}[data-tour-checked]`, 30_000);
    await waitForText(session(), "No photobooks yet");
    assert.equal(
      await session().execute<boolean>(
        `return !!document.querySelector(arguments[0])`,
        TOUR,
      ),
      false,
    );
  });

  it("generates from the wizard: queued, then generating, then the editor window and a ready entry", async () => {
    await control("POST", "/seed/album-booking", {});
    // The frame lists bookings at sign-in: read them again with the wedding in.
    await reload(app);
    await openArea(session(), "album", SCREEN);
    await session().waitFor('[data-testid="album-card"]', 30_000);
    await shot("albums-library");

    await wizardToPicker();
    await shot("albums-wizard-size");
    await clickButton(session(), "Continue", WIZARD);
    await session().waitFor(PICKER, 30_000);
    await waitForGenerateEnabled();
    await shot("albums-picker");

    await session().execute(
      `window.__albumSeen = [];
       const note = (t) => { if (t && window.__albumSeen.at(-1) !== t) window.__albumSeen.push(t); };
       new MutationObserver(() => {
         note(document.querySelector('[data-testid="album-generate-status"]')?.textContent);
         note(document.querySelector('[data-tour="album-picker-generate"]')?.textContent);
       }).observe(document.body, { subtree: true, childList: true, characterData: true });`,
    );
    await session().execute(
      `document.querySelector('[data-tour="album-picker-generate"]').click()`,
    );

    const editor = await switchToWindow(session(), "album-editor", 180_000);
    assert.ok(editor);
    const hash = await session().execute<string>("return location.hash");
    assert.match(hash, /^#\/album-editor\?sessionId=[\w-]+/);
    await switchToWindow(session(), "main");

    const seen = await session().execute<string[]>("return window.__albumSeen");
    const queued = seen.indexOf("Queued for layout generation…");
    const running = seen.indexOf("Generating album layout…");
    assert.ok(
      queued >= 0 && running > queued,
      `statuses seen: ${seen.join(" | ")}`,
    );
    assert.ok(
      seen.includes("Generating…"),
      `the button read: ${seen.join(" | ")}`,
    );

    const entry = await eventually(async () => {
      const lines =
        (await stored<HistoryLine[]>(`album_history_index__${USER}`)) ?? [];
      return lines.find(
        (line) => line.bookingId === BOOKING && line.status === "ready",
      );
    }, "a ready history entry of the album");
    assert.ok(entry);
    await session().waitFor(SCREEN);
  });

  it("starts the wizard from a gallery's picks with those 45 photos", async () => {
    await control("POST", "/seed", {
      collections: {
        moments: [
          {
            booking_id: BOOKING,
            owner_id: USER,
            status: "submitted",
            photo_ids: PICKED_IDS,
            event_ids: COLLECTIONS,
            title: "Our favourites",
            photo_limit: 45,
            pick_count: 45,
            invited_at: "2026-10-02T10:00:00.000Z",
          },
        ],
      },
    });
    await openArea(session(), "selections", '[data-testid="galleries-screen"]');
    await session().waitUntil("window.__nobraOpenGallery", 30_000);
    await session().execute(
      "window.__nobraOpenGallery({ galleryId: arguments[0], bookingId: arguments[1], shared: false })",
      COLLECTIONS[1],
      BOOKING,
    );
    await session().waitFor(
      '[data-testid="gallery-detail"] button[aria-label="Gallery settings"]',
      30_000,
    );
    await session().execute(
      `document.querySelector('button[aria-label="Gallery settings"]').click()`,
    );
    await clickButton(
      session(),
      "Start album",
      '[data-testid="gallery-settings"]',
    );

    await session().waitFor(WIZARD, 30_000);
    await waitForText(session(), "Sofia & Tomás — Wedding");
    await clickButton(session(), "Continue", WIZARD);
    await session().waitFor(
      '[data-tour="album-wizard-collections"] input[type="checkbox"]',
    );
    const ticked = await session().execute<number>(
      `return document.querySelectorAll('[data-tour="album-wizard-collections"] input:checked').length`,
    );
    assert.equal(ticked, 3);
    await clickButton(session(), "Continue", WIZARD);
    await session().waitFor("#album-photo-count");
    assert.equal(
      await session().execute<string>(
        `return document.querySelector("#album-photo-count").value`,
      ),
      "45",
    );
    await waitForText(
      session(),
      "Your client picked 45 photos. All of them go in.",
    );
    await clickButton(session(), "Continue", WIZARD);
    await session().waitFor(PICKER, 30_000);
    await waitForText(
      session(),
      "Your client's picks · 45 photos, all going in",
    );
    await eventually(
      async () =>
        (await text('[data-testid="album-picker-count"]')) === "45/45",
      "45 of 45 selected",
    );
    assert.equal(
      await session().execute<string>(
        `return document.querySelector('[data-tour="album-picker-tabs"] [aria-selected="true"]').textContent`,
      ),
      "Edit selection",
    );
  });

  it("refuses 201 photos and opens a blank album with a front and a back cover", async () => {
    await session().execute(
      `document.querySelector('button[aria-label="Back to albums"]')?.click()`,
    );
    await openArea(session(), "album", SCREEN);
    await session().waitFor('[data-testid="album-card"]', 30_000);
    await wizardToPicker();
    // A blank count lets the AI choose: the limit is the 200 any album takes.
    await typeInto(session(), "#album-photo-count", "");
    await waitForText(
      session(),
      "Leave blank and the AI picks the best of the 300 edited photos",
    );
    await clickButton(session(), "Continue", WIZARD);
    await session().waitFor(PICKER, 30_000);
    await clickButton(session(), "Edit selection", PICKER);
    await eventually(
      () =>
        session().execute<boolean>(
          `const b = [...document.querySelectorAll(arguments[0] + " button")]
             .find((x) => /^All \\(\\d+\\)$/.test(x.textContent.trim()));
           if (b) b.click();
           return !!b;`,
          PICKER,
        ),
      "the All button",
    );
    await eventually(
      async () =>
        (await text('[data-testid="album-picker-count"]')) === "200/200",
      "200 selected",
    );
    await session().execute(
      `[...document.querySelectorAll('[data-testid="album-picker-tile"][data-selected="false"] button[aria-label="Not selected"]')][0].click()`,
    );
    await waitForText(session(), "Deselect 1 photo to continue");
    const generate = await session().execute<{
      disabled: boolean;
      html: string;
    }>(
      `const b = document.querySelector('[data-tour="album-picker-generate"]');
       return { disabled: b.disabled, html: b.outerHTML };`,
    );
    assert.ok(
      generate.disabled,
      `${await text('[data-testid="album-picker-count"]')} ${generate.html}`,
    );
    await shot("albums-picker-over-limit");

    await clickButton(session(), "Clear", PICKER);
    await session().execute(
      `[...document.querySelectorAll('[data-testid="album-picker-tile"] button[aria-label="Not selected"]')]
         .slice(0, 3).forEach((b) => b.click())`,
    );
    await eventually(
      async () =>
        (await text('[data-testid="album-picker-count"]')) === "3/200",
      "3 selected",
    );
    // The editor window of the generated album closes first: the new one opens on the blank one.
    await invoke(session(), "window.close", { label: "album-editor" });
    await clickButton(
      session(),
      "Or start from scratch — lay it out yourself",
      PICKER,
    );
    await switchToWindow(session(), "album-editor", 60_000);
    const hash = await session().execute<string>("return location.hash");
    const sessionId = /sessionId=([\w-]+)/.exec(hash)?.[1];
    await switchToWindow(session(), "main");
    assert.ok(sessionId);
    const editorSession = await stored<{
      initialCanvasView: string;
      document: { spreads: { isCover?: boolean; pageRole?: string }[] };
    }>(`album_editor_session_${sessionId}`);
    assert.equal(editorSession?.initialCanvasView, "edit");
    assert.deepEqual(
      editorSession?.document.spreads.map((s) => [
        s.isCover,
        s.pageRole ?? null,
      ]),
      [
        [true, null],
        [true, "back-cover"],
      ],
    );
  });
});
