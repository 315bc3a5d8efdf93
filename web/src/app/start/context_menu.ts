// The system context menu belongs to text: fields keep it (copy, paste, spelling), everything
// else of the application's chrome does without it, as a desktop program does.

/** Inside these the system menu stays; `data-native-context-menu` opts any element in. */
export const NATIVE_CONTEXT_MENU_SELECTOR =
  'input, textarea, [contenteditable="true"], [data-native-context-menu]';

export function blockNativeContextMenu(event: Event): void {
  const target = event.target;
  if (!target) return;
  const element = target instanceof Element ? target : (target as Node).parentElement;
  if (element?.closest(NATIVE_CONTEXT_MENU_SELECTOR)) return;
  event.preventDefault();
}

/** Installed once, in the capture phase, before anything renders. */
export function installContextMenuBlocker(doc: Document = document): () => void {
  doc.addEventListener("contextmenu", blockNativeContextMenu, true);
  return () => doc.removeEventListener("contextmenu", blockNativeContextMenu, true);
}
