// Opens the album editor window on a generated album of the local studio service, as the
// albums screen does: a history entry and an editor session in the store, then the window.
import assert from "node:assert/strict";
import type { RunningApp } from "./app.ts";
import { invoke, switchToWindow } from "./page.ts";
import { SERVICE_URL, control } from "./service.ts";
import { eventually } from "./sign_in.ts";

type Rec = Record<string, unknown>;

export interface StoredSlot {
  photo_id: string;
  slot: string;
  crop?: { x: number; y: number; w: number; h: number };
  layers?: Rec[];
}

export interface StoredPage {
  layout: string;
  slots: StoredSlot[];
}

export interface StoredSpread {
  spread_index: number;
  left: StoredPage;
  right: StoredPage;
  background_color?: string;
}

export interface StoredAlbum {
  spreads: StoredSpread[];
  spacing?: number;
  spacing_in?: number;
  spine_gap_in?: number;
}

export interface GeneratedLayout {
  album: Rec & { spreads: StoredSpread[] };
  photos: Rec[];
}

const STORE = "nobra-data.json";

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

/** A finished layout of `count` edited photos, made by the service's own generator. */
export async function generateLayout(
  bookingId: string,
  albumId: string,
  count = 24,
): Promise<{ layout: GeneratedLayout; selected: string[] }> {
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
    const job = await studioApi<Partial<GeneratedLayout> & { status: string }>(
      "GET",
      `${albumPath}/generate/jobs/${job_id}`,
    );
    return job.status === "completed" && job.album && job.photos
      ? { album: job.album, photos: job.photos }
      : undefined;
  }, "the generated layout");
  return { layout, selected };
}

export interface OpenEditorOptions {
  bookingId: string;
  albumId: string;
  userId: string;
  layout: GeneratedLayout;
  selected: string[];
  /** A fresh id per window opened in one run. */
  sessionId: string;
  width?: number;
  height?: number;
}

/** Writes a history entry and a session naming it, then opens the editor window on it. */
export async function openAlbumEditor(
  app: RunningApp,
  options: OpenEditorOptions,
): Promise<void> {
  const { bookingId, albumId, userId, layout, selected, sessionId } = options;
  const storeSet = (key: string, value: unknown) =>
    invoke(app.session, "store.set", { file: STORE, key, value }).then(() =>
      invoke(app.session, "store.save", { file: STORE }),
    );
  await switchToWindow(app.session, "main");
  const historyId = `history-${sessionId}`;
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
  await storeSet(`album_history__${userId}__${historyId}`, entry);
  await storeSet(`album_history_index__${userId}`, [entry]);
  await storeSet(`album_editor_session_${sessionId}`, {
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
      width: options.width ?? 1280,
      height: options.height ?? 860,
    },
  });
  await switchToWindow(app.session, "album-editor");
  await app.session.waitFor('[data-testid="album-editor-window"]', 20_000);
}

/** The album body the service received last for this album. */
export async function lastPutAlbum(
  albumId: string,
): Promise<StoredAlbum | undefined> {
  const put = await control<{ body?: { album?: StoredAlbum } }>(
    "GET",
    `/albums/${albumId}/last-put`,
  ).catch(() => null);
  return put?.body?.album;
}
