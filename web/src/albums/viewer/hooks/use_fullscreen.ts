// The window's fullscreen state, following the document (Escape leaves it without us).
import { useCallback, useEffect, useState } from "react";

export function useFullscreen() {
  const supported = typeof document.documentElement.requestFullscreen === "function";
  const [active, setActive] = useState(() => document.fullscreenElement != null);
  useEffect(() => {
    const onChange = () => setActive(document.fullscreenElement != null);
    document.addEventListener("fullscreenchange", onChange);
    return () => {
      document.removeEventListener("fullscreenchange", onChange);
      // Leaving the view leaves fullscreen too.
      if (document.fullscreenElement) void document.exitFullscreen().catch(() => undefined);
    };
  }, []);
  const toggle = useCallback(() => {
    const change = document.fullscreenElement
      ? document.exitFullscreen()
      : document.documentElement.requestFullscreen();
    void change.catch(() => undefined);
  }, []);
  return { supported, active, toggle };
}
