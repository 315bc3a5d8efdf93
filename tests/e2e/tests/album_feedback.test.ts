// The client's feedback in the album editor window against the local studio service: comments
// left on the shared album show under their spread with the open count on the toolbar, "Mark
// done" reaches the service, and a suggested replacement swaps the photo and resolves the
// swap request.
import { after, before, describe, it } from "node:test";
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { launchApp, makeHome, repoRoot, type RunningApp } from "../src/app.ts";
import { invoke, switchToWindow } from "../src/page.ts";
import { clickButton } from "../src/page_actions.ts";
import { startService } from "../../service/src/service.ts";
import {
  SERVICE_PORT,
  SERVICE_URL,
  control,
  type RunningService,
} from "../src/service.ts";
import { eventually, signInDirectly } from "../src/sign_in.ts";

type Rec = Record<string, unknown>;
interface StoredSpread extends Rec {
  spread_index: number;
}
interface Layout {
  album: Rec & { spreads: StoredSpread[] };
  photos: Rec[];
}
interface Comment {
  id: string;
  status: string;
  body: string;
}

const STORE = "nobra-data.json";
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

  /** Calls the studio API as the signed-in studio owner. */
  async function api<T>(
    method: string,
    path: string,
    body?: unknown,
  ): Promise<T> {
    const { token } = await control<{ token: string }>("POST", "/sessions", {});
    const response = await fetch(`${SERVICE_URL}/api${path}`, {
      method,
      headers: {
        Authorization: `Bearer ${token}`,
        "Content-Type": "application/json",
      },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    assert.ok(response.ok, `${method} ${path}: ${response.status}`);
    return (await response.json()) as T;
  }

  /** A finished layout of 24 edited photos from the service's generator; kept as the draft. */
  async function generatedLayout(): Promise<Layout> {
    const { photos } = await api<{ photos: Rec[] }>(
      "GET",
      `${albumPath()}/photos?file_type=edited`,
    );
    selected = photos.slice(0, 24).map((p) => String(p.photo_id));
    await control("POST", `/albums/${albumId}/jobs`, { polls: 0, fault: null });
    const { job_id } = await api<{ job_id: string }>(
      "POST",
      `${albumPath()}/generate`,
      {
        selected_photo_ids: selected,
        max_pages: 20,
        album_size: {
          preset: "12x12",
          width_in: 12,
          height_in: 12,
          orientation: "square",
        },
        options: {
          prefer_spreads: true,
          include_cover: true,
          style: "classic",
        },
        wait_for_analysis: false,
      },
    );
    return eventually(async () => {
      const job = await api<Partial<Layout> & { status: string }>(
        "GET",
        `${albumPath()}/generate/jobs/${job_id}`,
      );
      return job.status === "completed" && job.album && job.photos
        ? { album: job.album, photos: job.photos }
        : undefined;
    }, "the generated layout");
  }

  const storeSet = (key: string, value: unknown) =>
    invoke(app.session, "store.set", { file: STORE, key, value }).then(() =>
      invoke(app.session, "store.save", { file: STORE }),
    );

  /** Writes an editor session for the album and opens the editor window on it at 1440 × 900. */
  async function openEditor(): Promise<void> {
    await switchToWindow(app.session, "main");
    const sessionId = "session-feedback";
    const pickerPhotos = layout.photos.map((p) => ({
      photo_id: String(p.id ?? p.photo_id),
      event_id: String(p.event_id ?? ""),
      event_name: "Wedding",
      event_sort_order: 0,
      file_name: String(p.file_name ?? ""),
      storage_key: p.storage_key,
      file_type: "edited",
      client_selected: false,
      analysis_status: "ready",
    }));
    await storeSet(`album_editor_session_${sessionId}`, {
      sessionId,
      userId,
      bookingId,
      albumId,
      clientName: "Maya & Theo",
      setup: {
        preset: "12x12",
        customWidthIn: 12,
        customHeightIn: 12,
        maxPages: 20,
        preferSpreads: true,
        style: "classic",
        fileType: "edited",
      },
      selectedPhotoIds: selected,
      pickerPhotos,
      generateResponse: layout,
      createdAt: Date.now(),
    });
    await invoke(app.session, "window.create", {
      label: "album-editor",
      options: {
        url: `index.html#/album-editor?sessionId=${sessionId}`,
        title: "Album — Maya & Theo",
        width: 1440,
        height: 900,
      },
    });
    await switchToWindow(app.session, "album-editor");
    await app.session.waitFor('[data-testid="album-spread-tile"]', 20_000);
  }

  const serviceComment = async (id: string) => {
    const { comments } = await api<{ comments: Comment[] }>(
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
    service = await startService({
      port: SERVICE_PORT,
      fixture: "base",
      quiet: true,
    });
    app = await launchApp({ home: makeHome() });
    await signInDirectly(app);
    ({ bookingId, albumId } = await control<{
      bookingId: string;
      albumId: string;
    }>("POST", "/seed/album-booking", {}));
    const [user] = await control<{ _id: string }[]>("GET", "/data/users");
    userId = user._id;
    layout = await generatedLayout();
    await api("POST", `${albumPath()}/publish`, {});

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
      `document.body.innerText.includes("Swapped — comment marked done")`,
    );
    await app.session.waitUntil(
      `document.querySelector('${PANEL}').innerText.includes("All feedback is done ✓")`,
    );
  });
});
