// The album editor session: the record through which the main window hands an album to the
// editor window. The editor reads what was saved to the file, since another window wrote it.
import type { AlbumHistoryEntry } from "./history_records";
import type { AlbumDocument, AlbumSetup, GenerateResponse, PickerPhoto } from "./types";
import { loadAppStore, storeSet } from "../store";

export const ALBUM_EDITOR_SESSION_PREFIX = "album_editor_session_";

export interface AlbumFocusTarget {
  albumId: string;
  spreadKey?: string;
  commentId?: string;
  openFeedback?: boolean;
}

export interface AlbumEditorSession {
  sessionId: string;
  userId?: string;
  bookingId: string;
  albumId?: string;
  clientName: string;
  setup: AlbumSetup;
  selectedPhotoIds: string[];
  pickerPhotos: PickerPhoto[];
  generateResponse?: GenerateResponse;
  document?: AlbumDocument;
  initialCanvasView?: string;
  historyId?: AlbumHistoryEntry["id"];
  focusTarget?: AlbumFocusTarget;
  createdAt: number;
}

export function albumEditorSessionKey(sessionId: string): string {
  return ALBUM_EDITOR_SESSION_PREFIX + sessionId;
}

export function newSessionId(): string {
  return crypto.randomUUID();
}

export async function saveAlbumEditorSession(session: AlbumEditorSession): Promise<void> {
  await storeSet(albumEditorSessionKey(session.sessionId), session);
}

/** The session as saved in the store file, or null. */
export async function readAlbumEditorSession(
  sessionId: string,
): Promise<AlbumEditorSession | null> {
  const appStore = await loadAppStore();
  return appStore.readSaved<AlbumEditorSession>(albumEditorSessionKey(sessionId));
}

export const loadAlbumEditorSession = readAlbumEditorSession;

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

/** Reads the session up to `tries` times, `delayMs` apart; null when it never appears. */
export async function waitForAlbumEditorSession(
  sessionId: string,
  tries = 20,
  delayMs = 100,
): Promise<AlbumEditorSession | null> {
  for (let attempt = 1; attempt <= tries; attempt++) {
    const session = await readAlbumEditorSession(sessionId);
    if (session) return session;
    if (attempt < tries) await pause(delayMs);
  }
  return null;
}

export async function isAlbumEditorSessionSaved(sessionId: string): Promise<boolean> {
  return (await waitForAlbumEditorSession(sessionId, 10, 50)) !== null;
}
