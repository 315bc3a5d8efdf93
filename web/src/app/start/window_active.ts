// Keeps `data-window-active` on the document element in step with the native window's focus,
// so the chrome dims while another window is in front. Outside the desktop shell, or when the
// shell cannot tell, the attribute stays unset and nothing dims.
import { currentWindow, isDesktopShell, type UnlistenFn } from "../../lib";

export const WINDOW_ACTIVE_ATTRIBUTE = "data-window-active";

function setActive(root: HTMLElement, focused: boolean): void {
  root.setAttribute(WINDOW_ACTIVE_ATTRIBUTE, focused ? "true" : "false");
}

export async function trackWindowActive(
  root: HTMLElement = document.documentElement,
): Promise<UnlistenFn | null> {
  if (!isDesktopShell()) return null;
  try {
    const window = currentWindow();
    // Subscribe first, so a change while the first answer travels is not lost.
    const stop = await window.onFocusChanged((focused) => setActive(root, focused));
    const focused = await window.isFocused().catch(() => null);
    if (typeof focused === "boolean" && !root.hasAttribute(WINDOW_ACTIVE_ATTRIBUTE)) {
      setActive(root, focused);
    }
    return stop;
  } catch {
    return null;
  }
}
