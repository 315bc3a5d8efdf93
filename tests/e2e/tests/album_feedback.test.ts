// The client's feedback in the album editor window against the local studio service: comments
// left on the shared album show under their spread with the open count on the toolbar, "Mark
// done" reaches the service, and a suggested replacement swaps the photo and resolves the
// swap request.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { repoRoot, type RunningApp } from "../src/app.ts";
import { clickButton } from "../src/page_actions.ts";
import { control, type RunningService } from "../src/service.ts";
import { eventually } from "../src/sign_in.ts";
import {
  startWithSeededAlbum,
  type SeededAlbum,
  openEditorFromHistory,
  studioApi,
  type AlbumLayout as Layout,
  type StoredSpread,
} from "../src/album_editor.ts";

interface Comment {
  id: string;
  status: string;
  body: string;
}

const PANEL = '[data-testid="client-feedback-panel"]';
const artifacts = join(repoRoot, "tests/e2e/artifacts");

/** Every photo id a stored spread holds, whichever page or slot list it sits in. */
function photoIdsIn(value: unknown): string[] {
  if (Array.isArray(value)) return value.flatMap(photoIdsIn);
  if (!value || typeof value !== "object") return [];
  return Object.entries(value).flatMap(([key, inner]) =>
    key === "photo_id" && typeof inner === "string"
      ? [inner]
      : photoIdsIn(inner),
  );
}

describe("album editor feedback panel", () => {
  let service: RunningService;
  let app: RunningApp;
  let bookingId: string;
  let albumId: string;
  let userId: string;
  let layout: Layout;
  let selected: string[];
  let firstSpread: StoredSpread;
  let swappedPhoto: string;
  let note: Comment;
  let swapRequest: Comment;

  const albumPath = () => `/bookings/${bookingId}/albums/${albumId}`;

  /** Opens the editor window on the album at 1440 × 900, its page-budget report left open. */
  const openEditor = () =>
    openEditorFromHistory(
      app,
      { bookingId, albumId, userId, selected, layout },
      { keepReport: true },
    );

  const serviceComment = async (id: string) => {
    const { comments } = await studioApi<{ comments: Comment[] }>(
      "GET",
      `${albumPath()}/proofing`,
    );
    return comments.find((comment) => comment.id === id);
  };

  /** The first page spread as the service received it last. */
  async function lastPutFirstSpread(): Promise<StoredSpread | undefined> {
    const put = await control<{
      body?: { album?: { spreads?: StoredSpread[] } };
    }>("GET", `/albums/${albumId}/last-put`).catch(() => null);
    return put?.body?.album?.spreads?.find(
      (spread) => spread.spread_index === firstSpread.spread_index,
    );
  }

  before(async () => {
    let album: SeededAlbum;
    ({ service, app, album } = await startWithSeededAlbum());
    ({ bookingId, albumId, userId, layout, selected } = album);
    await studioApi("POST", `${albumPath()}/publish`, {});

    // The client's side: a note on the first page spread and a swap request for one of its
    // photos, both left through the service's controls.
    firstSpread = [...layout.album.spreads].sort(
      (a, b) => a.spread_index - b.spread_index,
    )[0];
    swappedPhoto = photoIdsIn(firstSpread)[0];
    note = await control<Comment>("POST", `/albums/${albumId}/comments`, {
      body: "Love this spread!\nCould the colours be a touch warmer?",
      spread_index: 0,
      author_name: "Maya",
    });
    swapRequest = await control<Comment>(
      "POST",
      `/albums/${albumId}/comments`,
      {
        body: "Eyes closed here — another one please.",
        kind: "swap_request",
        photo_id: swappedPhoto,
        spread_index: 0,
        author_name: "Theo",
      },
    );
    await control("POST", `/albums/${albumId}/approval`, {
      status: "changes_requested",
      note: "Nearly there!",
      by_name: "Maya",
    });
    await openEditor();
  });
  after(async () => {
    await app?.close();
    await service?.close();
  });

  it("shows the client's comments under their spread with the open count", async () => {
    // The service serves the photos and the API from one address: the first proofing read
    // queues behind the thumbnails.
    await app.session.waitUntil(
      `[...document.images].every((image) => image.complete)`,
      30_000,
    );
    // The generated layout left a page empty: the editor says so once, after its first paint.
    await app.session.waitFor('[data-testid="page-budget-report"]', 20_000);
    assert.match(
      await app.session.execute<string>(
        `return document.querySelector('[data-testid="page-budget-report"] h2').textContent`,
      ),
      /^\d+ pages? (has|have) no photos$/,
    );
    await clickButton(
      app.session,
      "Close",
      '[data-testid="page-budget-report"]',
    );
    const count = await app.session.waitUntil<string>(
      `document.querySelector('[data-testid="feedback-open-count"]')?.textContent`,
      20_000,
    );
    assert.equal(count, "2");
    assert.equal(
      await app.session.execute<string>(
        `return document.querySelector('[data-testid="album-approval-badge"]').textContent`,
      ),
      "Changes requested",
    );
    await app.session.execute(
      `document.querySelector('[data-tour="editor-feedback"]').click()`,
    );
    await app.session.waitFor(PANEL);
    const grouped = await app.session.execute<
      { group: string; bodies: string[] }[]
    >(
      `return [...document.querySelectorAll('${PANEL} section')].map((section) => ({
         group: section.getAttribute("aria-label"),
         bodies: [...section.querySelectorAll('[data-testid="proofing-comment"]')]
           .map((c) => c.dataset.commentId),
       }))`,
    );
    assert.deepEqual(grouped, [
      { group: "Pages 2–3", bodies: [note.id, swapRequest.id] },
    ]);
    assert.ok(
      await app.session.execute<boolean>(
        `return document.querySelector('${PANEL}').innerText.includes("Maya: “Nearly there!”")`,
      ),
    );
    await app.session.waitUntil(
      `[...document.images].every((image) => image.complete)`,
      20_000,
    );
    mkdirSync(artifacts, { recursive: true });
    writeFileSync(
      join(artifacts, "album-feedback-panel.png"),
      Buffer.from(await app.session.screenshot(), "base64"),
    );
  });

  it("marks a comment done at the service", async () => {
    await clickButton(
      app.session,
      "Mark done",
      `[data-comment-id="${note.id}"]`,
    );
    await eventually(
      async () => (await serviceComment(note.id))?.status === "resolved",
      "the note resolved at the service",
    );
    await app.session.waitUntil(
      `document.querySelector('[data-testid="feedback-open-count"]')?.textContent === "1"`,
    );
  });

  it("swaps in a suggested replacement and resolves the swap request", async () => {
    const candidate = await app.session.waitUntil<string>(
      `document.querySelector('[data-comment-id="${swapRequest.id}"] [data-testid="replacement-candidate"]')?.dataset.photoId`,
    );
    await app.session.execute(
      `document.querySelector('[data-comment-id="${swapRequest.id}"] [data-testid="replacement-candidate"]').click()`,
    );
    // The toast is read first: it may be gone by the time the save has been seen.
    await app.session.waitUntil(
      `document.body.innerText.includes("Swapped — comment marked done")`,
    );
    await eventually(
      async () => (await serviceComment(swapRequest.id))?.status === "resolved",
      "the swap request resolved at the service",
    );
    const saved = await eventually(
      async () => {
        const spread = await lastPutFirstSpread();
        const ids = photoIdsIn(spread);
        return ids.includes(candidate) ? ids : undefined;
      },
      "the swapped photo saved",
      10_000,
    );
    assert.ok(
      !saved.includes(swappedPhoto),
      `the replaced photo left the spread (it holds ${saved.join(", ")})`,
    );
    await app.session.waitUntil(
      `document.querySelector('${PANEL}').innerText.includes("All feedback is done ✓")`,
    );
  });
});
