// The studio's photobooks: searched (debounced), filtered by status, paged, refreshed and deleted,
// one at a time or several at once.
import { useCallback, useEffect, useRef, useState } from "react";
import { deleteBookingAlbum, listAlbums, type AlbumSummary } from "../../lib";
import { useDebouncedCallback } from "../../bookings";
import { errorText, useToast } from "../../ui";
import {
  ALBUM_PAGE_SIZE,
  ALBUM_SEARCH_DEBOUNCE_MS,
  runBulkDelete,
  type AlbumStatusFilter,
} from "../lib";

const isAbort = (error: unknown) => error instanceof DOMException && error.name === "AbortError";

export function useAlbumLibrary() {
  const { showToast } = useToast();
  const [search, setSearchText] = useState("");
  const [query, setQuery] = useState("");
  const [status, setStatus] = useState<AlbumStatusFilter>("all");
  const [albums, setAlbums] = useState<AlbumSummary[]>([]);
  const [total, setTotal] = useState(0);
  const [hasMore, setHasMore] = useState(false);
  const [loading, setLoading] = useState(true);
  const [loadingMore, setLoadingMore] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [reload, setReload] = useState({ nonce: 0, quiet: false });
  const request = useRef<AbortController | null>(null);

  const debounced = useDebouncedCallback(
    (text: string) => setQuery(text),
    ALBUM_SEARCH_DEBOUNCE_MS,
  );
  const setSearch = (text: string) => {
    setSearchText(text);
    debounced(text);
  };

  useEffect(() => {
    request.current?.abort();
    const controller = new AbortController();
    request.current = controller;
    if (!reload.quiet) setLoading(true);
    listAlbums(
      {
        search: query.trim() || undefined,
        status: status === "all" ? undefined : status,
        limit: ALBUM_PAGE_SIZE,
        skip: 0,
      },
      controller.signal,
    )
      .then((answer) => {
        if (controller.signal.aborted) return;
        setAlbums(answer.albums);
        setTotal(answer.total);
        setHasMore(answer.has_more);
        setError(null);
      })
      .catch((failure: unknown) => {
        if (controller.signal.aborted || isAbort(failure)) return;
        setError(errorText(failure, "Could not load photo albums"));
      })
      .finally(() => {
        if (!controller.signal.aborted) setLoading(false);
      });
    return () => controller.abort();
  }, [query, status, reload]);

  const loadMore = useCallback(async () => {
    setLoadingMore(true);
    try {
      const answer = await listAlbums({
        search: query.trim() || undefined,
        status: status === "all" ? undefined : status,
        limit: ALBUM_PAGE_SIZE,
        skip: albums.length,
      });
      setAlbums((list) => [...list, ...answer.albums]);
      setTotal(answer.total);
      setHasMore(answer.has_more);
    } catch (failure) {
      showToast(errorText(failure, "Could not load more photo albums"), "error");
    } finally {
      setLoadingMore(false);
    }
  }, [query, status, albums.length, showToast]);

  /** Deletes the album; false (after a toast) when the service refused. */
  const remove = useCallback(
    async (album: AlbumSummary): Promise<boolean> => {
      try {
        await deleteBookingAlbum(album.booking_id, album.album_id);
        setAlbums((list) => list.filter((a) => a.album_id !== album.album_id));
        setTotal((n) => Math.max(0, n - 1));
        showToast("Photobook deleted");
        return true;
      } catch (failure) {
        showToast(errorText(failure, "Failed to delete photobook"), "error");
        return false;
      }
    },
    [showToast],
  );

  // One after another with its progress published to the window; the frame toasts the summary.
  // The albums the service deleted leave the list; those it refused stay.
  const removeMany = useCallback(async (chosen: readonly AlbumSummary[]) => {
    const deleted = new Set<string>();
    await runBulkDelete(chosen, async (album) => {
      await deleteBookingAlbum(album.booking_id, album.album_id);
      deleted.add(album.album_id);
    });
    setAlbums((list) => list.filter((a) => !deleted.has(a.album_id)));
    setTotal((n) => Math.max(0, n - deleted.size));
  }, []);

  return {
    search,
    setSearch,
    status,
    setStatus,
    albums,
    total,
    hasMore,
    loading,
    loadingMore,
    error,
    filtered: query.trim() !== "" || search.trim() !== "" || status !== "all",
    refresh: () => setReload((r) => ({ nonce: r.nonce + 1, quiet: true })),
    loadMore: () => void loadMore(),
    remove,
    removeMany,
  };
}
