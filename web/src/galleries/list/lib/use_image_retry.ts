// An image that failed to load is tried twice more, after 600 ms and after 1200 ms, before the
// caller shows its placeholder; a new address starts over.
import { useCallback, useEffect, useRef, useState } from "react";

export const IMAGE_RETRY_DELAYS_MS = [600, 1200];

export interface ImageRetry {
  /** The address to show, with a marker that makes the browser ask again after a failure. */
  src: string;
  failed: boolean;
  onError: () => void;
}

export function useImageRetry(url: string): ImageRetry {
  const [attempt, setAttempt] = useState(0);
  const [failed, setFailed] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(() => {
    setAttempt(0);
    setFailed(false);
    return () => {
      if (timer.current) clearTimeout(timer.current);
    };
  }, [url]);

  const onError = useCallback(() => {
    const delay = IMAGE_RETRY_DELAYS_MS[attempt];
    if (delay === undefined) {
      setFailed(true);
      return;
    }
    timer.current = setTimeout(() => setAttempt((n) => n + 1), delay);
  }, [attempt]);

  const separator = url.includes("?") ? "&" : "?";
  const src = attempt === 0 || url === "" ? url : `${url}${separator}retry=${attempt}`;
  return { src, failed: failed || url === "", onError };
}
