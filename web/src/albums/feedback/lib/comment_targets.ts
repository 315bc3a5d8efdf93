// Where a comment leads in the document: its spread, and the frame holding the photo it names.
import type { AlbumDocument } from "../../model";

export interface CommentTarget {
  spreadId: string;
  frameId: string | null;
}

/** The frame on the spread that shows the photo, if the photo is still there. */
export function frameHoldingPhoto(
  doc: AlbumDocument,
  spreadId: string,
  photoId: string | null | undefined,
): string | null {
  if (!photoId) return null;
  const spread = doc.spreads.find((entry) => entry.id === spreadId);
  return spread?.frames.find((frame) => frame.photoId === photoId)?.id ?? null;
}

export function commentTarget(
  doc: AlbumDocument,
  spreadId: string | null | undefined,
  photoId: string | null | undefined,
): CommentTarget | null {
  if (!spreadId || !doc.spreads.some((spread) => spread.id === spreadId)) return null;
  return { spreadId, frameId: frameHoldingPhoto(doc, spreadId, photoId) };
}
