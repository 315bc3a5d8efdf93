// When the editor's guided tour shows: by itself once, 600 ms after the window first opens, and
// again only when asked for. However it is closed, it counts as seen. It waits while busy.
import { useCallback, useEffect, useState } from "react";
import { isTourCompleted, markTourCompleted } from "../../../ui";
import { ALBUM_EDITOR_TOUR_ID, EDITOR_TOUR_DELAY_MS } from "../lib/editor_tour";

type TourState = "checking" | "open" | "closed";

export function useEditorTour(busy: boolean): {
  open: boolean;
  /** Whether the stored tours were read and the tour is not showing. */
  settled: boolean;
  start: () => void;
  close: () => void;
} {
  const [state, setState] = useState<TourState>("checking");
  useEffect(() => {
    let cancelled = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const delay = new Promise((resolve) => {
      timer = setTimeout(resolve, EDITOR_TOUR_DELAY_MS);
    });
    void Promise.all([isTourCompleted(ALBUM_EDITOR_TOUR_ID), delay]).then(([done]) => {
      // A tour started by hand meanwhile is left as it is.
      if (!cancelled)
        setState((current) => (current === "checking" ? (done ? "closed" : "open") : current));
    });
    return () => {
      cancelled = true;
      clearTimeout(timer);
    };
  }, []);
  const start = useCallback(() => setState("open"), []);
  const close = useCallback(() => {
    setState("closed");
    void markTourCompleted(ALBUM_EDITOR_TOUR_ID);
  }, []);
  return { open: state === "open" && !busy, settled: state === "closed", start, close };
}
