// Where a comment leads in the document: its spread, and the frame holding the photo it names.
import type { AlbumDocument } from "../../model";

export interface CommentTarget {
  spreadId: string;
  frameId: string | null;
}

/**
 * The frames on the spread that show the photo: usually one, two for a panorama split across
 * the pages.
 */
export function framesHoldingPhoto(
  doc: AlbumDocument,
  spreadId: string,
  photoId: string | null | undefined,
): string[] {
  if (!photoId) return [];
  const spread = doc.spreads.find((entry) => entry.id === spreadId);
  return (spread?.frames ?? []).filter((frame) => frame.photoId === photoId).map((f) => f.id);
}

/** The first frame on the spread that shows the photo, if the photo is still there. */
export const frameHoldingPhoto = (
  doc: AlbumDocument,
  spreadId: string,
  photoId: string | null | undefined,
): string | null => framesHoldingPhoto(doc, spreadId, photoId)[0] ?? null;

export function commentTarget(
  doc: AlbumDocument,
  spreadId: string | null | undefined,
  photoId: string | null | undefined,
): CommentTarget | null {
  if (!spreadId || !doc.spreads.some((spread) => spread.id === spreadId)) return null;
  return { spreadId, frameId: frameHoldingPhoto(doc, spreadId, photoId) };
}
