// Loads one gallery: a cached copy shows at once and is refreshed in the background after its
// first paint; a failed background refresh keeps the cached copy.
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

interface Loaded {
  /** The gallery these fields belong to; another id's state is never shown. */
  id: string;
  detail: GalleryDetail | null;
  isLoading: boolean;
  isFetching: boolean;
  error: string | null;
}

const messageOf = (error: unknown) =>
  (error instanceof Error ? error.message : String(error ?? "")) || "Failed to load selection";

const startOf = (id: string): Loaded => {
  const cached = cachedGalleryDetail(id);
  return { id, detail: cached, isLoading: cached === null, isFetching: false, error: null };
};

export function useGalleryDetail(selectionId: string): GalleryDetailState {
  const [state, setState] = useState<Loaded>(() => startOf(selectionId));
  // Answers for a gallery the screen has left are dropped.
  const current = useRef(selectionId);
  current.current = selectionId;

  const fetchDetail = useCallback(async (id: string) => {
    const update = (change: Partial<Loaded>) =>
      setState((now) => (now.id === id ? { ...now, ...change } : now));
    if (cachedGalleryDetail(id)) update({ isFetching: true });
    else update({ isLoading: true });
    try {
      const answer = (await getSelection(id)) as GalleryDetail;
      // An unchanged gallery keeps the copy on screen, so nothing is sorted or drawn again.
      const data = storeGalleryDetail(id, answer);
      update({ detail: data, error: null, isLoading: false, isFetching: false });
    } catch (failure) {
      // A background refresh of a cached gallery fails silently and keeps what is shown.
      const keep = cachedGalleryDetail(id) !== null;
      update({ error: keep ? null : messageOf(failure), isLoading: false, isFetching: false });
    }
  }, []);

  // One request per gallery at a time: reloads asked while one runs (a burst of client
  // notifications) share one more request after it, so a gallery of thousands of files is not
  // fetched many times over and an older answer never lands after a newer one.
  const running = useRef(new Map<string, Promise<void>>());
  const waiting = useRef(new Map<string, Promise<void>>());
  const load = useCallback(
    (id: string): Promise<void> => {
      const start = (): Promise<void> => {
        const run = fetchDetail(id).finally(() => {
          if (running.current.get(id) === run) running.current.delete(id);
        });
        running.current.set(id, run);
        return run;
      };
      const busy = running.current.get(id);
      if (!busy) return start();
      let next = waiting.current.get(id);
      if (!next) {
        next = busy.then(() => {
          waiting.current.delete(id);
          return start();
        });
        waiting.current.set(id, next);
      }
      return next;
    },
    [fetchDetail],
  );

  useEffect(() => {
    setState((now) => (now.id === selectionId ? now : startOf(selectionId)));
    if (!cachedGalleryDetail(selectionId)) {
      void load(selectionId);
      return;
    }
    // A cached gallery paints first; its refresh, which reads and compares the whole answer,
    // starts once that frame is on screen.
    let timer: ReturnType<typeof setTimeout> | undefined;
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => void load(selectionId), 0);
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [selectionId, load]);

  const refresh = useCallback(() => load(current.current), [load]);
  const shown = state.id === selectionId ? state : startOf(selectionId);
  return {
    detail: shown.detail,
    isLoading: shown.isLoading,
    isFetching: shown.isFetching,
    error: shown.error,
    refresh,
  };
}
