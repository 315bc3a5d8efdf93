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
}
