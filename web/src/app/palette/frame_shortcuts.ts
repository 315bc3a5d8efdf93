// The window's own shortcuts. The page sees a key before the native menu, and only keys it leaves
// alone reach the menu's accelerators; so a row claims a key (and suppresses its default) exactly
// when its keys and its condition match, even when its effect then does nothing. Ctrl+3 belongs
// to People in the menu, so the page takes it for Photo Album only while People is hidden.
import { isModKey } from "../../ui";

export type FrameShortcut =
  | "toggle-palette"
  | "focus-album"
  | "go-selections"
  | "go-collaboration"
  | "go-album"
  | "add-files"
  | "close-gallery";

export interface ShortcutContext {
  paletteOpen: boolean;
  /** The key was pressed in an input, a text area, a select or editable content. */
  inEditable: boolean;
  /** People (and Money) are shown, so the menu's Ctrl+3 opens People. */
  peopleShown: boolean;
  /** The Galleries area shows an open gallery. */
  galleryOpen: boolean;
  /** A dialog is open over the window: Escape is its own. */
  dialogOpen: boolean;
}

type KeyPress = Pick<
  KeyboardEvent,
  "key" | "metaKey" | "ctrlKey" | "shiftKey" | "altKey" | "defaultPrevented"
>;

/** The shortcut a key press claims, or null when the page leaves the key alone. */
export function frameShortcut(event: KeyPress, context: ShortcutContext): FrameShortcut | null {
  if (event.defaultPrevented) return null;
  const mod = isModKey(event);
  if (mod && (event.key === "k" || event.key === "K")) return "toggle-palette";
  if (mod && event.shiftKey && !event.altKey && (event.key === "a" || event.key === "A"))
    return "focus-album";
  if (context.paletteOpen || context.inEditable) return null;
  if (mod && !event.shiftKey && !event.altKey) {
    if (event.key === "1") return "go-selections";
    if (event.key === "2") return "go-collaboration";
    if (event.key === "3" && !context.peopleShown) return "go-album";
    if (event.key === "u") return "add-files";
    return null;
  }
  if (!mod && event.key === "Escape" && context.galleryOpen && !context.dialogOpen)
    return "close-gallery";
  return null;
}
