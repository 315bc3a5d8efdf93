// The album editor's finder against the local studio service, with real pointer input: the
// editor's guide opens by itself on the first opening only; a right click on a photo opens the
// frame menu, an emptied frame shows what would fill its page, and a right click on it opens the
// finder, whose search puts the chosen photo in the frame, which the album saves.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import type { RunningApp } from "../src/app.ts";
import {
  STORE,
  closePageBudgetReport,
  openEditorFromHistory,
  startWithSeededAlbum,
  type SeededAlbum,
} from "../src/album_editor.ts";
import { shot } from "../src/galleries.ts";
import { invoke, switchToWindow } from "../src/page.ts";
import { control, type RunningService } from "../src/service.ts";
import { eventually } from "../src/sign_in.ts";

const GUIDE = '[role="dialog"][aria-label^="Guide: "]';
const BADGE = '[data-testid="album-save-badge"]';
const CANVAS = '[data-tour="editor-canvas"]';

describe("album editor finder and guide", () => {
  let service: RunningService;
  let app: RunningApp;
  let seeded: SeededAlbum;
  const session = () => app.session;

  /** A screenshot once the pictures on screen are decoded and two frames painted. */
  async function screenshot(name: string) {
    await session().evaluate(
      `Promise.all([...document.images]
          .filter((i) => i.getBoundingClientRect().top < innerHeight)
          .map((i) => i.decode().catch(() => undefined)))
         .then(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))))`,
    );
    await shot(app, `album-finder-${name}`);
  }

  /** One press of a pointer button at a viewport point. */
  async function pointerPress(x: number, y: number, button: 0 | 2) {
    await session().command("POST", "/actions", {
      actions: [
        {
          type: "pointer",
          id: "mouse",
          parameters: { pointerType: "mouse" },
          actions: [
            {
              type: "pointerMove",
              duration: 0,
              origin: "viewport",
              x: Math.round(x),
              y: Math.round(y),
            },
            { type: "pointerDown", button },
            { type: "pointerUp", button },
          ],
        },
      ],
    });
    await session().command("DELETE", "/actions");
  }

  /** The middle of the first element matching the selector, in viewport pixels. */
  const middleOf = (css: string) =>
    session().execute<[number, number]>(
      `const box = document.querySelector(arguments[0]).getBoundingClientRect();
       return [box.left + box.width / 2, box.top + box.height / 2];`,
      css,
    );

  const click = async (css: string) => {
    await session().waitFor(css);
    const [x, y] = await middleOf(css);
    await pointerPress(x, y, 0);
  };

  const storedTours = async () => {
    const answer = await invoke<unknown>(session(), "store.read_saved", {
      file: STORE,
      key: "guided_tours_completed",
    });
    return Array.isArray(answer) ? answer : [];
  };

  before(async () => {
    ({ service, app, album: seeded } = await startWithSeededAlbum());
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("opens the editor's guide on the first opening, and remembers it was closed", async () => {
    await openEditorFromHistory(app, seeded, { guideSeen: false });
    await session().waitFor(GUIDE, 10_000);
    const title = await session().execute<string>(
      `return document.querySelector(arguments[0]).getAttribute("aria-label")`,
      GUIDE,
    );
    assert.equal(title, "Guide: Welcome to your album");
    await screenshot("guide");
    await click('button[aria-label="Close guide"]');
    await session().waitUntil(`!document.querySelector('${GUIDE}')`);
    await eventually(
      async () => (await storedTours()).includes("album-editor-v2"),
      "the guide remembered as seen",
    );
    // With the guide closed, the fresh layout's page-budget report has its turn.
    await closePageBudgetReport(app);
  });

  it("fills an emptied frame from a finder search, and the album is saved", async () => {
    // The third tile: a page spread with a photo on each page.
    await click(
      '[data-testid="album-timeline"] > [data-timeline-spread-id]:nth-child(3) [data-testid="album-spread-tile"]',
    );
    const photo = `${CANVAS} [data-testid="album-spread-preview"] img`;
    await session().waitFor(photo, 10_000);
    const [x, y] = await middleOf(photo);

    await pointerPress(x, y, 2);
    await session().waitFor('[data-testid="album-frame-menu"]');
    await screenshot("frame-menu");
    await click(
      '[data-testid="album-frame-menu"] [role="menuitem"]:last-of-type',
    );
    await session().waitUntil(
      `!document.querySelector('[data-testid="album-frame-menu"]')`,
    );
    await session().waitFor('[data-testid="album-empty-filler"]');
    await screenshot("empty-page");

    // The emptied page now shows the panel that proposes photos; a right click on it, clear of
    // its buttons, reaches the empty frame underneath.
    const [cornerX, cornerY] = await session().execute<[number, number]>(
      `const box = document.querySelector('[data-testid="album-empty-filler"]').getBoundingClientRect();
       return [box.left + 12, box.top + 12];`,
    );
    await pointerPress(cornerX, cornerY, 2);
    const input = '[data-testid="album-photo-finder"] input';
    await session().waitFor(input);
    assert.equal(
      await session().execute<string>(
        `return document.querySelector(arguments[0]).placeholder`,
        input,
      ),
      "Describe the photo for this spot…",
    );
    await (await session().find(input)).sendKeys("the couple");
    // A photo not placed yet carries no "Used" mark.
    const unused = await eventually(
      () =>
        session().execute<string | null>(
          `const pick = [...document.querySelectorAll('[data-testid="album-photo-finder"] [data-photo-id]')]
             .find((b) => !b.textContent.includes("Used"));
           return pick ? pick.getAttribute("data-photo-id") : null;`,
        ),
      "an unplaced photo among the results",
    );
    await screenshot("finder");
    await click(
      `[data-testid="album-photo-finder"] [data-photo-id="${unused}"]`,
    );
    await session().waitUntil(
      `!document.querySelector('[data-testid="album-photo-finder"]')`,
    );

    await session().waitUntil(
      `document.querySelector('${BADGE}')?.textContent === "Saved"`,
      10_000,
    );
    const put = await eventually(async () => {
      const last = await control<{
        body?: { album?: { spreads?: unknown[] } };
      }>("GET", `/albums/${seeded.albumId}/last-put`).catch(() => null);
      const spreads = JSON.stringify(last?.body?.album?.spreads ?? []);
      return spreads.includes(`"${unused}"`) ? spreads : undefined;
    }, "the album saved with the found photo");
    assert.ok(put);
  });

  it("does not open the guide by itself once it was closed", async () => {
    await session().execute(
      `setTimeout(() => [...document.querySelectorAll("button")].find((b) => b.textContent === "Close")?.click(), 50);`,
    );
    await switchToWindow(session(), "main");
    await eventually(
      async () =>
        !(
          (await invoke<string[]>(session(), "window.list")) as string[]
        ).includes("album-editor"),
      "the editor window closed",
      10_000,
    );
    await openEditorFromHistory(app, seeded, { guideSeen: false });
    // The window has read the finished tours and passed the guide's moment.
    await session().waitFor("[data-tour-settled]", 10_000);
    assert.equal(
      await session().execute<boolean>(
        `return Boolean(document.querySelector('${GUIDE}'))`,
      ),
      false,
    );
    await screenshot("editor");
  });
});
