import { useEffect, useRef, type RefObject } from "react";
import { DROPDOWN_PORTAL_ATTRIBUTE } from "./dropdown_portal";

/**
 * While open, closes on a mouse press outside the picker's own block and outside every
 * dropdown layer (another control's included), and on Escape anywhere in the document.
 */
export function usePickerDismiss(
  open: boolean,
  rootRef: RefObject<HTMLElement | null>,
  close: () => void,
): void {
  const closeRef = useRef(close);
  useEffect(() => {
    closeRef.current = close;
  });

  useEffect(() => {
    if (!open) return;
    const onMouseDown = (event: MouseEvent) => {
      const target = event.target;
      if (!(target instanceof Node)) return;
      if (rootRef.current?.contains(target)) return;
      if (target instanceof Element && target.closest(`[${DROPDOWN_PORTAL_ATTRIBUTE}]`)) return;
      closeRef.current();
    };
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== "Escape") return;
      // The picker takes this Escape; a dialog around it stays open.
      event.stopPropagation();
      closeRef.current();
    };
    document.addEventListener("mousedown", onMouseDown);
    document.addEventListener("keydown", onKeyDown);
    return () => {
      document.removeEventListener("mousedown", onMouseDown);
      document.removeEventListener("keydown", onKeyDown);
    };
  }, [open, rootRef]);
}
