// One theme state for every user of useTheme in this window.
import { useCallback, useEffect, useSyncExternalStore } from "react";
import {
  applyTheme,
  loadThemePreference,
  onSystemThemeChange,
  resolveTheme,
  restoreTheme,
  saveTheme,
  type ResolvedTheme,
  type ThemePreference,
} from "./theme";

interface ThemeState {
  theme: ThemePreference;
  resolvedTheme: ResolvedTheme;
}

const NEXT: Record<ThemePreference, ThemePreference> = {
  dark: "light",
  light: "system",
  system: "dark",
};

let state: ThemeState | null = null;
let restoreStarted = false;
let changedSinceRestoreStarted = false;
const listeners = new Set<() => void>();
let stopWatchingSystem: (() => void) | null = null;

function current(): ThemeState {
  if (!state) {
    const theme = loadThemePreference();
    state = { theme, resolvedTheme: resolveTheme(theme) };
  }
  return state;
}

function publish(theme: ThemePreference): void {
  state = { theme, resolvedTheme: resolveTheme(theme) };
  for (const listener of listeners) listener();
}

function onSystemChange(): void {
  if (current().theme !== "system") return;
  applyTheme("system");
  publish("system");
}

function subscribe(listener: () => void): () => void {
  // The document follows the system appearance for the rest of the page's life, also while
  // no component shows the theme.
  stopWatchingSystem ??= onSystemThemeChange(onSystemChange);
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function startRestore(): void {
  if (restoreStarted) return;
  restoreStarted = true;
  void restoreTheme().then((restored) => {
    // A choice made while the store was being read is newer than what the store held.
    if (changedSinceRestoreStarted) {
      void saveTheme(current().theme);
      return;
    }
    publish(restored);
  });
}

export function setThemePreference(theme: ThemePreference): void {
  changedSinceRestoreStarted = true;
  publish(theme);
  void saveTheme(theme);
}

export function useTheme() {
  const { theme, resolvedTheme } = useSyncExternalStore(subscribe, current, current);
  useEffect(startRestore, []);
  const setTheme = useCallback((next: ThemePreference) => setThemePreference(next), []);
  const toggleTheme = useCallback(() => setThemePreference(NEXT[current().theme]), []);
  return { theme, resolvedTheme, setTheme, toggleTheme };
}

/** Forgets the shared state so each test starts as a fresh page load. */
export function resetThemeStateForTests(): void {
  state = null;
  restoreStarted = false;
  changedSinceRestoreStarted = false;
  stopWatchingSystem?.();
  stopWatchingSystem = null;
}
