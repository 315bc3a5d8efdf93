// The theme preference (light, dark or system), kept in local storage, which the entry
// document reads before any script runs, and in the persistent store, which survives a reset
// of the web view's storage. The resolved theme lives on <html data-theme>.
import { store } from "../native";

export type ThemePreference = "light" | "dark" | "system";
export type ResolvedTheme = "light" | "dark";

export const THEME_STORAGE_KEY = "nobra_theme";
const STORE_FILE = "nobra-data.json";
const LIGHT_QUERY = "(prefers-color-scheme: light)";

export function isThemePreference(value: unknown): value is ThemePreference {
  return value === "light" || value === "dark" || value === "system";
}

function lightQuery(): MediaQueryList | null {
  return typeof window.matchMedia === "function" ? window.matchMedia(LIGHT_QUERY) : null;
}

/** Light when the system prefers light or cannot tell (no media queries); else dark. */
export function systemTheme(): ResolvedTheme {
  const query = lightQuery();
  return !query || query.matches ? "light" : "dark";
}

export function resolveTheme(preference: ThemePreference): ResolvedTheme {
  return preference === "system" ? systemTheme() : preference;
}

export function loadThemePreference(): ThemePreference {
  try {
    const value = localStorage.getItem(THEME_STORAGE_KEY);
    return isThemePreference(value) ? value : "light";
  } catch {
    return "light";
  }
}

export function applyTheme(preference: ThemePreference): void {
  document.documentElement.setAttribute("data-theme", resolveTheme(preference));
  try {
    localStorage.setItem(THEME_STORAGE_KEY, preference);
  } catch {
    // Without local storage the preference is only remembered in the persistent store.
  }
}

/** The store's preference wins over local storage, which is brought in line. */
export async function restoreTheme(): Promise<ThemePreference> {
  let preference: ThemePreference;
  try {
    const stored = await store.get(STORE_FILE, THEME_STORAGE_KEY);
    preference = isThemePreference(stored) ? stored : loadThemePreference();
  } catch {
    preference = loadThemePreference();
  }
  applyTheme(preference);
  return preference;
}

export async function saveTheme(preference: ThemePreference): Promise<void> {
  applyTheme(preference);
  try {
    await store.set(STORE_FILE, THEME_STORAGE_KEY, preference);
    await store.save(STORE_FILE);
  } catch {
    // Without the persistent store the preference is only remembered in local storage.
  }
}

/** Calls back on every change of the system's light preference; returns the unsubscriber. */
export function onSystemThemeChange(callback: () => void): () => void {
  const query = lightQuery();
  if (!query) return () => {};
  query.addEventListener("change", callback);
  return () => query.removeEventListener("change", callback);
}
