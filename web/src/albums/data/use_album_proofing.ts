// The client's proofing state of an album, read at start, every minute and when the window gains
// focus; comments can be marked done or reopened.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import {
  getAlbumProofing,
  updateAlbumComment,
  type AlbumComment,
  type AlbumProofing,
} from "../../lib";
import type { AlbumSpread } from "../model";
import { openCountsBySpread, spreadIdForComment } from "./proofing";

export const PROOFING_POLL_MS = 60_000;

export function useAlbumProofing(
  bookingId: string | null | undefined,
  albumId: string | null | undefined,
  spreads: AlbumSpread[],
) {
  const [loading, setLoading] = useState(true);
  const [proofing, setProofing] = useState<AlbumProofing | null>(null);
  const reading = useRef(false);

  const refresh = useCallback(async () => {
    if (!bookingId || !albumId || reading.current) return;
    reading.current = true;
    try {
      setProofing(await getAlbumProofing(bookingId, albumId));
    } catch {
      // A failed read keeps what was shown; the next one tries again.
    } finally {
      reading.current = false;
      setLoading(false);
    }
  }, [bookingId, albumId]);

  useEffect(() => {
    if (!bookingId || !albumId) return;
    void refresh();
    const timer = setInterval(() => void refresh(), PROOFING_POLL_MS);
    const onFocus = () => void refresh();
    window.addEventListener("focus", onFocus);
    return () => {
      clearInterval(timer);
      window.removeEventListener("focus", onFocus);
    };
  }, [bookingId, albumId, refresh]);

  const replaceComment = (id: string, change: (comment: AlbumComment) => AlbumComment) =>
    setProofing((current) =>
      current
        ? { ...current, comments: current.comments.map((c) => (c.id === id ? change(c) : c)) }
        : current,
    );

  const setCommentStatus = useCallback(
    async (commentId: string, status: string) => {
      if (!bookingId || !albumId) return;
      replaceComment(commentId, (comment) => ({ ...comment, status }));
      try {
        const saved = await updateAlbumComment(bookingId, albumId, commentId, status);
        replaceComment(commentId, () => saved);
      } catch (error) {
        const previous = status === "open" ? "resolved" : "open";
        replaceComment(commentId, (comment) => ({ ...comment, status: previous }));
        throw error;
      }
    },
    [bookingId, albumId],
  );

  const comments = useMemo(() => proofing?.comments ?? [], [proofing]);
  const openCountBySpreadId = useMemo(
    () => openCountsBySpread(comments, spreads),
    [comments, spreads],
  );
  const spreadIdFor = useCallback(
    (comment: AlbumComment) => spreadIdForComment(comment, spreads),
    [spreads],
  );

  return {
    loading,
    published: proofing?.published ?? false,
    revision: proofing?.revision ?? 0,
    approval: proofing?.approval ?? null,
    comments,
    openCount: comments.filter((comment) => comment.status === "open").length,
    openCountBySpreadId,
    spreadIdFor,
    refresh,
    setCommentStatus,
  };
}
