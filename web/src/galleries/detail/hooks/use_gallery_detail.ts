// Loads one gallery: a cached copy shows at once and is refreshed in the background; a failed
// background refresh keeps the cached copy.
import { useCallback, useEffect, useRef, useState } from "react";
import { getSelection } from "../../../lib";
import { cachedGalleryDetail, storeGalleryDetail } from "../lib/detail_cache";
import type { GalleryDetail } from "../lib/types";

export interface GalleryDetailState {
  detail: GalleryDetail | null;
  isLoading: boolean;
  isFetching: boolean;
  error: string | null;
  /** Loads the gallery again; resolves when the answer is in. */
  refresh: () => Promise<void>;
}

const messageOf = (error: unknown) =>
  (error instanceof Error ? error.message : String(error ?? "")) || "Failed to load selection";

export function useGalleryDetail(selectionId: string): GalleryDetailState {
  const [detail, setDetail] = useState<GalleryDetail | null>(() =>
    cachedGalleryDetail(selectionId),
  );
  const [isLoading, setIsLoading] = useState(() => cachedGalleryDetail(selectionId) === null);
  const [isFetching, setIsFetching] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // Answers for a gallery the screen has left are dropped.
  const current = useRef(selectionId);
  current.current = selectionId;

  const load = useCallback(async (id: string) => {
    const cached = cachedGalleryDetail(id);
    if (cached) setIsFetching(true);
    else setIsLoading(true);
    try {
      const data = (await getSelection(id)) as unknown as GalleryDetail;
      storeGalleryDetail(id, data);
      if (current.current !== id) return;
      setDetail(data);
      setError(null);
    } catch (failure) {
      if (current.current !== id) return;
      if (!cachedGalleryDetail(id)) setError(messageOf(failure));
    } finally {
      if (current.current === id) {
        setIsLoading(false);
        setIsFetching(false);
      }
    }
  }, []);

  useEffect(() => {
    const cached = cachedGalleryDetail(selectionId);
    setDetail(cached);
    setError(null);
    setIsLoading(cached === null);
    void load(selectionId);
  }, [selectionId, load]);

  const refresh = useCallback(() => load(current.current), [load]);
  return { detail, isLoading, isFetching, error, refresh };
}
