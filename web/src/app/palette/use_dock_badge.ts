// The launcher badge shows how many files are still uploading or waiting.
import { useEffect } from "react";
import { currentWindow, isDesktopShell } from "../../lib";

export function useDockBadge(count: number): void {
  useEffect(() => {
    if (!isDesktopShell()) return;
    currentWindow()
      .setBadgeCount(count > 0 ? count : undefined)
      .catch(() => undefined);
  }, [count]);

  // A frame that goes (a sign-out ends the uploads) leaves no count behind; the next frame sets
  // its own.
  useEffect(
    () => () => {
      if (!isDesktopShell()) return;
      currentWindow()
        .setBadgeCount(undefined)
        .catch(() => undefined);
    },
    [],
  );
}
