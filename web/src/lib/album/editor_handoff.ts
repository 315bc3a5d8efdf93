// Handing an album to the editor window: write a session, make sure the store file holds it,
// then open the window on it.
import { getBookingAlbum } from "../api/photobooks";
import {
  type AlbumEditorSession,
  type AlbumFocusTarget,
  isAlbumEditorSessionSaved,
  newSessionId,
  readAlbumEditorSession,
  saveAlbumEditorSession,
} from "./editor_session";
import { openAlbumEditorWindow } from "./editor_window";
import { pickerPhotoFrom } from "./history_legacy";
import { getAlbumHistoryUser, loadAlbumHistoryEntry } from "./history_store";
import type { AlbumDocument } from "./types";

/** The session's fields; the session id is made when not given, the user and time added. */
export type OpenAlbumEditorArgs = Omit<AlbumEditorSession, "sessionId" | "userId" | "createdAt"> & {
  sessionId?: string;
};

/** Writes the session and checks it reads back; the session id, or null when it did not. */
async function handOver(args: OpenAlbumEditorArgs): Promise<string | null> {
  const sessionId = args.sessionId ?? newSessionId();
  const userId = getAlbumHistoryUser();
  const session: AlbumEditorSession = {
    ...args,
    sessionId,
    ...(userId ? { userId } : {}),
    createdAt: Date.now(),
  };
  await saveAlbumEditorSession(session);
  return (await isAlbumEditorSessionSaved(sessionId)) ? sessionId : null;
}

export async function openAlbumEditor(args: OpenAlbumEditorArgs): Promise<void> {
  const sessionId = await handOver(args);
  if (!sessionId) throw new Error("Failed to save editor session");
  await openAlbumEditorWindow(sessionId, args.clientName || "Album");
}

/** Opens the editor on the album saved on the service; false when there is none to open. */
export async function openPublishedAlbumEditor(
  bookingId: string,
  albumId: string,
  clientName: string,
): Promise<boolean> {
  const draft = await getBookingAlbum(bookingId, albumId);
  if (!draft?.album) return false;
  const size = draft.album.album_size;
  const photos = Array.isArray(draft.photos) ? draft.photos : [];
  const sessionId = await handOver({
    bookingId,
    albumId,
    clientName,
    setup: {
      preset: "custom",
      customWidthIn: size?.width_in ?? 12,
      customHeightIn: size?.height_in ?? 12,
      maxPages: draft.album.page_budget?.max_pages ?? 20,
      preferSpreads: true,
      style: "classic",
      fileType: "edited",
    },
    selectedPhotoIds: photos.map((p) => p.photo_id ?? p.id ?? "").filter((id) => id !== ""),
    pickerPhotos: photos.map(pickerPhotoFrom),
    generateResponse: { album: draft.album, photos },
  });
  if (!sessionId) return false;
  await openAlbumEditorWindow(sessionId, clientName || "Album");
  return true;
}

export async function openAlbumEditorFromHistory(
  entryId: string,
  focusTarget?: AlbumFocusTarget,
): Promise<boolean> {
  const entry = await loadAlbumHistoryEntry(entryId);
  if (!entry?.generateResponse) return false;
  const sessionId = await handOver({
    bookingId: entry.bookingId,
    albumId: entry.albumId,
    clientName: entry.clientName,
    setup: entry.setup,
    selectedPhotoIds: entry.selectedPhotoIds,
    pickerPhotos: entry.pickerPhotos,
    generateResponse: entry.generateResponse,
    document: entry.document,
    historyId: entry.id,
    focusTarget,
  });
  if (!sessionId) return false;
  await openAlbumEditorWindow(
    sessionId,
    entry.clientName || entry.bookingTitle || entry.albumTitle,
  );
  return true;
}

/** Stores the designer's edited document in its session, making the session when it is gone. */
export async function saveEditedAlbumDocument(document: AlbumDocument): Promise<void> {
  const sessionId = document.sessionId;
  if (!sessionId) return;
  const existing = await readAlbumEditorSession(sessionId);
  if (existing) {
    await saveAlbumEditorSession({ ...existing, document });
    return;
  }
  await saveAlbumEditorSession({
    sessionId,
    bookingId: document.bookingId ?? "",
    albumId: document.albumId,
    clientName: document.clientName ?? "",
    setup: {
      preset: document.albumSize?.preset ?? "custom",
      customWidthIn: document.albumSize?.width_in ?? 0,
      customHeightIn: document.albumSize?.height_in ?? 0,
      maxPages: document.pageBudget?.max_pages ?? 0,
      preferSpreads: true,
      style: document.style ?? "classic",
      fileType: "edited",
    },
    selectedPhotoIds: document.selectedPhotoIds ?? [],
    pickerPhotos: document.photos ?? [],
    createdAt: Date.now(),
    document,
  });
}
