import { useEffect, useRef } from "react";

/** Enter from these stays with the element (line breaks, rich text). */
function takesEnterItself(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target instanceof HTMLTextAreaElement || target.isContentEditable;
}

/**
 * While open, Escape anywhere in the window closes; Enter runs the primary action unless it
 * comes from a text area or an editable region. Without a primary action Enter is left alone.
 */
export function useDialogKeys(open: boolean, onClose: () => void, onEnter?: () => void): void {
  const handlers = useRef({ onClose, onEnter });
  useEffect(() => {
    handlers.current = { onClose, onEnter };
  });

  useEffect(() => {
    if (!open) return;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.defaultPrevented || event.isComposing) return;
      if (event.key === "Escape") {
        handlers.current.onClose();
      } else if (event.key === "Enter") {
        const primary = handlers.current.onEnter;
        if (!primary || takesEnterItself(event.target)) return;
        event.preventDefault();
        primary();
      }
    };
    window.addEventListener("keydown", onKeyDown);
    return () => window.removeEventListener("keydown", onKeyDown);
  }, [open]);
}
