// Where a saved album goes: its editor session and history entry first, so that a failed upload
// never leaves the local history with older work than the window showed, then the service, then
// the other windows are told.
import {
  emit,
  saveBookingAlbum,
  saveEditedAlbumDocument,
  updateAlbumHistoryEntry,
  type AlbumDocument as StoredDocument,
} from "../../../lib";
import { albumDocumentToServer, type AlbumDocument } from "../../model";

export const ALBUM_DRAFT_SAVED_EVENT = "album-draft-saved";

export interface DraftPlace {
  historyId?: string | null;
}

export async function persistAlbumDraft(doc: AlbumDocument, place: DraftPlace): Promise<void> {
  const stored = doc as unknown as StoredDocument;
  await saveEditedAlbumDocument(stored);
  if (place.historyId) await updateAlbumHistoryEntry(place.historyId, { document: stored });
  const body = albumDocumentToServer(doc);
  await saveBookingAlbum(doc.bookingId, doc.albumId, body as unknown as Record<string, unknown>);
  // Telling the other windows is not part of the save: it never holds the save up or fails it.
  void emit(ALBUM_DRAFT_SAVED_EVENT, { bookingId: doc.bookingId }).catch(() => undefined);
}
