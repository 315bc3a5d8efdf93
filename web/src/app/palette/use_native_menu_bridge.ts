// The native menu bar's events turned into frame actions. Subscriptions live while the frame is
// mounted; one that completes after the frame let go is dropped as soon as it completes.
import { useEffect, useRef } from "react";
import { isDesktopShell, listen } from "../../lib";

export interface NativeMenuHandlers {
  onPreferences: () => void;
  onSignOut: () => void;
  /** Called only for the areas the menu may ask for. */
  onNavigate: (area: string) => void;
  onReload?: () => void;
  onCommandPalette: () => void;
}

export function useNativeMenuBridge(handlers: NativeMenuHandlers, areas: readonly string[]): void {
  const latest = useRef(handlers);
  latest.current = handlers;
  useEffect(() => {
    if (!isDesktopShell()) return;
    let active = true;
    const stops: (() => void)[] = [];
    const subscribe = <T>(event: string, handle: (payload: T) => void) => {
      listen<T>(event, (e) => handle(e.payload)).then(
        (stop) => (active ? stops.push(stop) : stop()),
        () => undefined,
      );
    };
    subscribe("menu-preferences", () => latest.current.onPreferences());
    subscribe("menu-sign-out", () => latest.current.onSignOut());
    subscribe("menu-reload", () => latest.current.onReload?.());
    subscribe("menu-command-palette", () => latest.current.onCommandPalette());
    subscribe<unknown>("menu-navigate", (area) => {
      if (typeof area === "string" && areas.includes(area)) latest.current.onNavigate(area);
    });
    return () => {
      active = false;
      for (const stop of stops) stop();
    };
  }, [areas]);
}
