export {
  applyTheme,
  isThemePreference,
  loadThemePreference,
  resolveTheme,
  restoreTheme,
  saveTheme,
  systemTheme,
  THEME_STORAGE_KEY,
  type ResolvedTheme,
  type ThemePreference,
} from "./theme";
export { useTheme } from "./use_theme";
