// The share control's one-time hint: the first time in this window that the client stops seeing
// the latest layout, a callout says so for 9 s, until the menu opens or the changes are sent.
import { useEffect, useState } from "react";

export const SHARE_CALLOUT_MS = 9000;

// One window is one page: the hint is owed once per page, whichever share control shows it.
let shownInThisWindow = false;

/** For tests: the next waiting change shows the hint again. */
export function resetShareCallout(): void {
  shownInThisWindow = false;
}

export function useShareCallout(waiting: boolean, menuOpen: boolean) {
  const [shown, setShown] = useState(false);

  useEffect(() => {
    if (!waiting) {
      setShown(false);
      return;
    }
    if (shownInThisWindow) return;
    shownInThisWindow = true;
    setShown(true);
  }, [waiting]);

  useEffect(() => {
    if (!shown) return;
    const timer = setTimeout(() => setShown(false), SHARE_CALLOUT_MS);
    return () => clearTimeout(timer);
  }, [shown]);

  useEffect(() => {
    if (menuOpen) setShown(false);
  }, [menuOpen]);

  return { shown, dismiss: () => setShown(false) };
}
