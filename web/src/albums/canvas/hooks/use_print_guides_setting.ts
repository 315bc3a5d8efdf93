// Whether the print guides show, kept on this computer between sessions.
import { useCallback, useState } from "react";

export const PRINT_GUIDES_KEY = "nobra.albumEditor.showPrintGuides";

function readSetting(): boolean {
  try {
    return window.localStorage.getItem(PRINT_GUIDES_KEY) === "1";
  } catch {
    return false;
  }
}

export function usePrintGuidesSetting(): [boolean, () => void] {
  const [shown, setShown] = useState(readSetting);
  const toggle = useCallback(() => {
    setShown((current) => {
      const next = !current;
      try {
        window.localStorage.setItem(PRINT_GUIDES_KEY, next ? "1" : "0");
      } catch {
        // Storage may be full or off; the switch still works for this session.
      }
      return next;
    });
  }, []);
  return [shown, toggle];
}
