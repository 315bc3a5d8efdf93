import { useTheme, type ThemePreference } from "../../../lib";
import { joinClassNames } from "../../lib/class_names";
import { FOCUS_RING } from "../../lib/tones";
import { MonitorIcon, MoonIcon, SunIcon } from "../icons/icons";

const NEXT_LABEL: Record<ThemePreference, string> = {
  dark: "Switch to light theme",
  light: "Switch to system theme",
  system: "Switch to dark theme",
};

const ICON = { light: SunIcon, system: MonitorIcon, dark: MoonIcon };

/** Shows the current preference; a click moves to the next in dark → light → system. */
export function ThemeToggle({ className }: { className?: string }) {
  const { theme, toggleTheme } = useTheme();
  const Icon = ICON[theme];
  const label = NEXT_LABEL[theme];
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      onClick={toggleTheme}
      className={joinClassNames(
        "inline-flex h-7 w-7 items-center justify-center rounded-[12px] text-nobra-gray-400 transition-colors duration-[120ms] hover:bg-nobra-overlay-hover hover:text-nobra-fg",
        FOCUS_RING,
        className,
      )}
    >
      <Icon />
    </button>
  );
}
