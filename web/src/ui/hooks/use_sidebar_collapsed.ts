// Whether the main window's sidebar is collapsed. Local storage answers at once, so the first
// paint has the right width; the shared store (which survives a cleared web view) then confirms
// it. Every user of the hook follows one change through a window event.
import { useCallback, useEffect, useRef, useState } from "react";
import { log, storeGet, storeSet } from "../../lib";

export const SIDEBAR_COLLAPSED_KEY = "nobra_sidebar_collapsed";
export const SIDEBAR_COLLAPSED_EVENT = "sidebar:collapsed-changed";

/** "true" or "false" (the store may also hold the boolean); anything else is no answer. */
export function parseCollapsedFlag(value: unknown): boolean | null {
  if (value === true || value === "true") return true;
  if (value === false || value === "false") return false;
  return null;
}

function readLocalFlag(): boolean {
  try {
    return parseCollapsedFlag(window.localStorage.getItem(SIDEBAR_COLLAPSED_KEY)) ?? true;
  } catch {
    return true;
  }
}

function writeLocalFlag(collapsed: boolean): void {
  try {
    window.localStorage.setItem(SIDEBAR_COLLAPSED_KEY, String(collapsed));
  } catch {
    // The store below still keeps it.
  }
}

export interface SidebarCollapsed {
  collapsed: boolean;
  setCollapsed: (collapsed: boolean) => void;
  toggleCollapsed: () => void;
}

export function useSidebarCollapsed(): SidebarCollapsed {
  const [collapsed, setState] = useState(readLocalFlag);
  // A store answer that arrives after the user already chose must not undo the choice.
  const chosen = useRef(false);
  const current = useRef(collapsed);
  current.current = collapsed;

  useEffect(() => {
    let active = true;
    storeGet(SIDEBAR_COLLAPSED_KEY).then(
      (value) => {
        const flag = parseCollapsedFlag(value);
        if (!active || chosen.current || flag === null) return;
        setState(flag);
        writeLocalFlag(flag);
      },
      () => undefined,
    );
    const onChanged = (event: Event) => {
      const flag = parseCollapsedFlag((event as CustomEvent<unknown>).detail);
      if (flag === null) return;
      chosen.current = true;
      setState(flag);
    };
    window.addEventListener(SIDEBAR_COLLAPSED_EVENT, onChanged);
    return () => {
      active = false;
      window.removeEventListener(SIDEBAR_COLLAPSED_EVENT, onChanged);
    };
  }, []);

  const setCollapsed = useCallback((next: boolean) => {
    chosen.current = true;
    writeLocalFlag(next);
    storeSet(SIDEBAR_COLLAPSED_KEY, String(next)).catch(() =>
      log.warn("sidebar", "could not keep the sidebar state in the store"),
    );
    // Every hook, this one included, takes the new state from the event.
    window.dispatchEvent(new CustomEvent(SIDEBAR_COLLAPSED_EVENT, { detail: next }));
  }, []);

  const toggleCollapsed = useCallback(() => setCollapsed(!current.current), [setCollapsed]);

  return { collapsed, setCollapsed, toggleCollapsed };
}
