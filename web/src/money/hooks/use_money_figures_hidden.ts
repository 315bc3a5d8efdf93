// The hidden-figures switch: local storage for a quick first paint, the store as the record that
// survives a restart, and a window event that keeps every mounted money view in step.
import { useCallback, useEffect, useRef, useState } from "react";
import { storeGet, storeSet } from "../../lib";
import { FIGURES_HIDDEN_EVENT, FIGURES_HIDDEN_KEY, parseHiddenFlag } from "../lib/figures_hidden";

function readLocal(): boolean | null {
  try {
    return parseHiddenFlag(window.localStorage.getItem(FIGURES_HIDDEN_KEY));
  } catch {
    return null;
  }
}

function writeLocal(value: boolean): void {
  try {
    window.localStorage.setItem(FIGURES_HIDDEN_KEY, String(value));
  } catch {
    // The value in memory stays.
  }
}

export interface FiguresHidden {
  hidden: boolean;
  setHidden: (value: boolean) => void;
  toggleHidden: () => void;
}

export function useMoneyFiguresHidden(): FiguresHidden {
  const [hidden, setState] = useState(() => readLocal() ?? false);
  const current = useRef(hidden);
  current.current = hidden;
  // A choice made before the store answered is newer than what the store holds.
  const chosen = useRef(false);

  useEffect(() => {
    let live = true;
    storeGet(FIGURES_HIDDEN_KEY)
      .then(parseHiddenFlag, () => null)
      .then((fromStore) => {
        if (!live || chosen.current) return;
        const value = fromStore ?? readLocal() ?? false;
        writeLocal(value);
        setState(value);
      });
    return () => {
      live = false;
    };
  }, []);

  useEffect(() => {
    const follow = (event: Event) => {
      const detail = (event as CustomEvent<unknown>).detail;
      if (typeof detail === "boolean") {
        chosen.current = true;
        setState(detail);
      }
    };
    window.addEventListener(FIGURES_HIDDEN_EVENT, follow);
    return () => window.removeEventListener(FIGURES_HIDDEN_EVENT, follow);
  }, []);

  const setHidden = useCallback((value: boolean) => {
    chosen.current = true;
    setState(value);
    writeLocal(value);
    storeSet(FIGURES_HIDDEN_KEY, value).catch(() => undefined);
    window.dispatchEvent(new CustomEvent(FIGURES_HIDDEN_EVENT, { detail: value }));
  }, []);
  const toggleHidden = useCallback(() => setHidden(!current.current), [setHidden]);
  return { hidden, setHidden, toggleHidden };
}
