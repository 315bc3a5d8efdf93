// Client proofing of a photobook: comments, approval, the summary of changes and the review.
import { field, getJson, sendJson, sendJsonWithTimeout } from "./json";
import { path } from "./query";
import { album } from "./album_paths";

export interface AlbumComment {
  id: string;
  status: string;
  kind?: string;
  body?: string;
  photo_id?: string | null;
  spread_index?: number | null;
  spread_key?: string | null;
  author_name?: string | null;
  author_email?: string | null;
  created_at?: string;
  revision?: number;
}

export interface AlbumProofing {
  published: boolean;
  revision: number;
  approval: { status: string; note?: string | null; by_name?: string | null } | null;
  comments: AlbumComment[];
}

export interface AlbumProofingSummary {
  summary: string;
  tasks: { task: string; comment_ids: string[]; spread_label?: string | null }[];
  source?: string;
}

const PROOFING_SUMMARY_TIMEOUT_MS = 120_000;
const REVIEW_TIMEOUT_MS = 180_000;

export async function summarizeAlbumProofing(
  bookingId: string,
  albumId: string,
): Promise<AlbumProofingSummary> {
  return sendJsonWithTimeout(
    "POST",
    `${album(bookingId, albumId)}/proofing/summary`,
    undefined,
    PROOFING_SUMMARY_TIMEOUT_MS,
  );
}

export async function reviewAlbum(
  bookingId: string,
  albumId: string,
): Promise<Record<string, unknown>> {
  return sendJsonWithTimeout(
    "POST",
    `${album(bookingId, albumId)}/review`,
    undefined,
    REVIEW_TIMEOUT_MS,
  );
}

export async function getAlbumProofing(bookingId: string, albumId: string): Promise<AlbumProofing> {
  return getJson(`${album(bookingId, albumId)}/proofing`);
}

export async function updateAlbumComment(
  bookingId: string,
  albumId: string,
  commentId: string,
  status: string,
): Promise<AlbumComment> {
  const address = album(bookingId, albumId) + path`/comments/${commentId}`;
  return field<AlbumComment>(await sendJson("PATCH", address, { status }), "comment");
}
