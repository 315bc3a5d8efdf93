// The document a window opens with: the session's own, else one built from its generation
// answer, else an empty album that still needs its first layout.
import {
  albumSizeFromPreset,
  type AlbumEditorSession,
  type AlbumPhoto as ServicePhoto,
} from "../../../lib";
import {
  albumDocumentFromGeneration,
  emptyAlbumDocument,
  type AlbumDocument,
  type AlbumPhoto,
} from "../../model";

export interface OpenedDocument {
  doc: AlbumDocument;
  /** An empty album: the first layout is built before the editor shows. */
  needsLayout: boolean;
}

const photoIdOf = (photo: { photo_id?: unknown; id?: unknown }) =>
  String(photo.photo_id ?? photo.id ?? "");

/** The photos of the album: the picker's, else the service's among the selected ones. */
export function openingPhotos(
  session: Pick<AlbumEditorSession, "pickerPhotos" | "selectedPhotoIds">,
  servicePhotos: readonly ServicePhoto[] | null,
): AlbumPhoto[] {
  const picker = session.pickerPhotos ?? [];
  if (!needsServicePhotos(session) || !servicePhotos) return picker as unknown as AlbumPhoto[];
  const wanted = new Set(session.selectedPhotoIds);
  return servicePhotos
    .filter((photo) => wanted.has(photoIdOf(photo)))
    .map((photo) => ({ ...photo, photo_id: photoIdOf(photo) }) as unknown as AlbumPhoto);
}

export function needsServicePhotos(
  session: Pick<AlbumEditorSession, "pickerPhotos" | "selectedPhotoIds">,
): boolean {
  const count = session.pickerPhotos?.length ?? 0;
  return count === 0 || count < session.selectedPhotoIds.length;
}

export function openingDocument(session: AlbumEditorSession, photos: AlbumPhoto[]): OpenedDocument {
  const albumId = session.albumId ?? "";
  const stored = session.document as unknown as AlbumDocument | undefined;
  if (stored) {
    return {
      doc: {
        ...stored,
        albumId: stored.albumId || albumId,
        photos: stored.photos?.length ? stored.photos : photos,
      },
      needsLayout: false,
    };
  }
  const identity = {
    sessionId: session.sessionId,
    bookingId: session.bookingId,
    albumId,
    clientName: session.clientName,
  };
  if (session.generateResponse) {
    return {
      doc: albumDocumentFromGeneration({
        ...identity,
        response: session.generateResponse,
        pickerPhotos: photos as unknown as Record<string, unknown>[],
        selectedPhotoIds: session.selectedPhotoIds,
        preferSpreads: true,
      }),
      needsLayout: false,
    };
  }
  const { setup } = session;
  return {
    doc: emptyAlbumDocument({
      ...identity,
      setup: {
        title: session.clientName ? `${session.clientName} — Album` : "Album",
        albumSize: albumSizeFromPreset(setup.preset, setup.customWidthIn, setup.customHeightIn),
        options: {
          include_cover: true,
          page_count_includes_cover: false,
          prefer_spreads: true,
          style: setup.style,
        },
        pageBudget: { max_pages: setup.maxPages, used_pages: 0 },
        style: setup.style,
        photos: photos.map((photo) => ({ ...photo })),
        selectedPhotoIds: session.selectedPhotoIds,
      },
    }),
    needsLayout: true,
  };
}
