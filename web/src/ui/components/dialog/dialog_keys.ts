import { useEffect, useRef, type RefObject } from "react";

interface DialogKeyHandlers {
  onClose: () => void;
  onEnter?: () => void;
}

/** Open dialogs, oldest first; the last one is on top and alone answers the keys. */
const openDialogs: RefObject<DialogKeyHandlers>[] = [];

/** Enter from these stays with the element (line breaks, rich text). */
function takesEnterItself(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  return target instanceof HTMLTextAreaElement || target.isContentEditable;
}

// One listener for all dialogs, so a dialog underneath never sees a key meant for the one on
// top, whatever order the listeners would have run in.
function onWindowKeyDown(event: KeyboardEvent): void {
  const top = openDialogs.at(-1)?.current;
  if (!top || event.defaultPrevented || event.isComposing) return;
  if (event.key === "Escape") {
    top.onClose();
  } else if (event.key === "Enter") {
    if (!top.onEnter || takesEnterItself(event.target)) return;
    event.preventDefault();
    top.onEnter();
  }
}

function pushDialog(entry: RefObject<DialogKeyHandlers>): void {
  if (openDialogs.length === 0) window.addEventListener("keydown", onWindowKeyDown);
  openDialogs.push(entry);
}

function removeDialog(entry: RefObject<DialogKeyHandlers>): void {
  const index = openDialogs.indexOf(entry);
  if (index >= 0) openDialogs.splice(index, 1);
  if (openDialogs.length === 0) window.removeEventListener("keydown", onWindowKeyDown);
}

/**
 * While open, Escape anywhere in the window closes; Enter runs the primary action unless it
 * comes from a text area or an editable region. Without a primary action Enter is left alone.
 * With dialogs over one another only the one opened last answers.
 */
export function useDialogKeys(open: boolean, onClose: () => void, onEnter?: () => void): void {
  const handlers = useRef<DialogKeyHandlers>({ onClose, onEnter });
  useEffect(() => {
    handlers.current = { onClose, onEnter };
  });

  useEffect(() => {
    if (!open) return;
    pushDialog(handlers);
    return () => removeDialog(handlers);
  }, [open]);
}
