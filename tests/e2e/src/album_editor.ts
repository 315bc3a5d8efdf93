// Opening the album editor window on a seeded album: a layout made by the service's own
// generator, a history entry and an editor session naming it, then the window itself.
import assert from "node:assert/strict";
import { invoke, switchToWindow } from "./page.ts";
import { clickButton } from "./page_actions.ts";
import {
  SERVICE_URL,
  control,
  startStudioService,
  type RunningService,
} from "./service.ts";
import { eventually, signInDirectly } from "./sign_in.ts";
import { launchApp, makeHome, type RunningApp } from "./app.ts";

type Rec = Record<string, unknown>;
export interface StoredSlot {
  photo_id: string;
  slot: string;
  bounds?: { x: number; y: number; w: number; h: number };
  crop?: { x: number; y: number; w: number; h: number };
  layers?: Rec[];
}
export interface StoredSpread extends Rec {
  key?: string;
  spread_index: number;
  left: { layout: string; slots: StoredSlot[] };
  right: { layout: string; slots: StoredSlot[] };
}
export type StoredAlbum = AlbumLayout["album"];
export interface AlbumLayout {
  album: Rec & { spreads: StoredSpread[] };
  photos: Rec[];
}

export const STORE = "nobra-data.json";

/** Calls the studio API as the signed-in studio owner. */
export async function studioApi<T>(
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

export interface SeededAlbum {
  bookingId: string;
  albumId: string;
  userId: string;
  selected: string[];
  layout: AlbumLayout;
}

/** A finished layout of `count` of an album's edited photos, made by the service's generator. */
export async function generateLayout(
  bookingId: string,
  albumId: string,
  count = 24,
): Promise<{ layout: AlbumLayout; selected: string[] }> {
  const albumPath = `/bookings/${bookingId}/albums/${albumId}`;
  const { photos } = await studioApi<{ photos: Rec[] }>(
    "GET",
    `${albumPath}/photos?file_type=edited`,
  );
  const selected = photos.slice(0, count).map((p) => String(p.photo_id));
  await control("POST", `/albums/${albumId}/jobs`, { polls: 0, fault: null });
  const { job_id } = await studioApi<{ job_id: string }>(
    "POST",
    `${albumPath}/generate`,
    {
      selected_photo_ids: selected,
      max_pages: 20,
      album_size: {
        preset: "12x12",
        width_in: 12,
        height_in: 12,
        orientation: "square",
      },
      options: { prefer_spreads: true, include_cover: true, style: "classic" },
      wait_for_analysis: false,
    },
  );
  const layout = await eventually(async () => {
    const job = await studioApi<Partial<AlbumLayout> & { status: string }>(
      "GET",
      `${albumPath}/generate/jobs/${job_id}`,
    );
    return job.status === "completed" && job.album && job.photos
      ? { album: job.album, photos: job.photos }
      : undefined;
  }, "the generated layout");
  return { layout, selected };
}

/** A booking with an album, and a finished layout of `count` of its edited photos. */
export async function seedGeneratedAlbum(count = 24): Promise<SeededAlbum> {
  const { bookingId, albumId } = await control<{
    bookingId: string;
    albumId: string;
  }>("POST", "/seed/album-booking", {});
  const [user] = await control<{ _id: string }[]>("GET", "/data/users");
  const { layout, selected } = await generateLayout(bookingId, albumId, count);
  return { bookingId, albumId, userId: user._id, selected, layout };
}

export const storeSet = (app: RunningApp, key: string, value: unknown) =>
  invoke(app.session, "store.set", { file: STORE, key, value }).then(() =>
    invoke(app.session, "store.save", { file: STORE }),
  );

let sessions = 0;

/**
 * Writes a history entry and a session naming it, then opens the editor window on it. The
 * editor's guide, which would cover the window on a first opening, counts as seen unless asked.
 */
export async function openEditorFromHistory(
  app: RunningApp,
  seeded: SeededAlbum,
  {
    guideSeen = true,
    keepReport = false,
    size = { width: 1440, height: 900 },
  }: {
    guideSeen?: boolean;
    keepReport?: boolean;
    size?: { width: number; height: number };
  } = {},
): Promise<void> {
  const { bookingId, albumId, userId, selected, layout } = seeded;
  await switchToWindow(app.session, "main");
  if (guideSeen)
    await storeSet(app, "guided_tours_completed", ["album-editor-v2"]);
  const historyId = `history-${++sessions}`;
  const sessionId = `session-${sessions}`;
  const setup = {
    preset: "12x12",
    customWidthIn: 12,
    customHeightIn: 12,
    maxPages: 20,
    preferSpreads: true,
    style: "classic",
    fileType: "edited",
  };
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
  const entry = {
    id: historyId,
    bookingId,
    albumId,
    clientName: "Maya & Theo",
    bookingTitle: "Maya & Theo",
    albumTitle: "Maya & Theo",
    savedAt: Date.now(),
    photoCount: selected.length,
    spreadCount: layout.album.spreads.length,
    albumSizeLabel: "12×12″",
    status: "ready",
    setup,
    selectedPhotoIds: selected,
    pickerPhotos,
    generateResponse: layout,
  };
  await storeSet(app, `album_history__${userId}__${historyId}`, entry);
  await storeSet(app, `album_history_index__${userId}`, [entry]);
  await storeSet(app, `album_editor_session_${sessionId}`, {
    sessionId,
    userId,
    bookingId,
    albumId,
    clientName: entry.clientName,
    setup,
    selectedPhotoIds: selected,
    pickerPhotos,
    generateResponse: layout,
    historyId,
    createdAt: Date.now(),
  });
  await invoke(app.session, "window.create", {
    label: "album-editor",
    options: {
      url: `index.html#/album-editor?sessionId=${sessionId}`,
      title: "Album — Maya & Theo",
      ...size,
    },
  });
  await switchToWindow(app.session, "album-editor");
  await app.session.waitFor('[data-testid="album-spread-tile"]', 20_000);
  if (guideSeen && !keepReport) await closePageBudgetReport(app);
}

/**
 * A fresh layout with empty pages brings up the page-budget report once, which holds the
 * keyboard; closes it when it shows, and returns once the editor has nothing more to report.
 */
export async function closePageBudgetReport(app: RunningApp): Promise<void> {
  const report = '[data-testid="page-budget-report"]';
  const settled = "[data-report-settled]";
  await app.session.waitUntil(
    `!!document.querySelector('${settled}, ${report}')`,
    20_000,
  );
  const open = await app.session.execute<boolean>(
    `return !!document.querySelector('${report}')`,
  );
  if (!open) return;
  await clickButton(app.session, "Close", report);
  await app.session.waitUntil(`!!document.querySelector('${settled}')`, 20_000);
}

/** The same, at a window size of the caller's choosing (the editor's own default otherwise). */
export const openAlbumEditor = (
  app: RunningApp,
  album: SeededAlbum,
  size = { width: 1280, height: 860 },
) => openEditorFromHistory(app, album, { size });

/** The album the service received last from the editor, if any. */
export async function lastPutAlbum(
  albumId: string,
): Promise<AlbumLayout["album"] | null> {
  const put = await control<{ body?: { album?: AlbumLayout["album"] } }>(
    "GET",
    `/albums/${albumId}/last-put`,
  ).catch(() => null);
  return put?.body?.album ?? null;
}

/** Clicks the first button (or tab) whose text is exactly `label`, once it is enabled. */
export async function clickLabelled(app: RunningApp, label: string) {
  await app.session.waitUntil(
    `[...document.querySelectorAll("button")].some((b) => b.textContent.trim() === ${JSON.stringify(label)} && !b.disabled)`,
    20_000,
  );
  await app.session.execute(
    `[...document.querySelectorAll("button")].find((b) => b.textContent.trim() === arguments[0] && !b.disabled).click()`,
    label,
  );
}

/** The local service on its base data, the app signed in to it, and a seeded album's layout. */
export async function startWithSeededAlbum(
  count = 24,
): Promise<{ service: RunningService; app: RunningApp; album: SeededAlbum }> {
  const service = await startStudioService("base");
  const app = await launchApp({ home: makeHome() });
  await signInDirectly(app);
  return { service, app, album: await seedGeneratedAlbum(count) };
}
