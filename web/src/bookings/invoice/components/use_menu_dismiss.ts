// Closes an open menu on Escape and on a press outside it (presses inside any dropdown layer
// belong to that layer and leave the menu open).
import { useEffect, type RefObject } from "react";
import { DROPDOWN_PORTAL_ATTRIBUTE } from "../../../ui";

export function useMenuDismiss(
  open: boolean,
  anchorRef: RefObject<HTMLElement | null>,
  onClose: () => void,
) {
  useEffect(() => {
    if (!open) return;
    const onPress = (event: MouseEvent) => {
      const target = event.target as Element | null;
      if (!target) return;
      if (anchorRef.current?.contains(target)) return;
      if (target.closest(`[${DROPDOWN_PORTAL_ATTRIBUTE}]`)) return;
      onClose();
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      event.preventDefault();
      event.stopImmediatePropagation();
      onClose();
    };
    document.addEventListener("mousedown", onPress);
    window.addEventListener("keydown", onKey, true);
    return () => {
      document.removeEventListener("mousedown", onPress);
      window.removeEventListener("keydown", onKey, true);
    };
  }, [open, anchorRef, onClose]);
}
