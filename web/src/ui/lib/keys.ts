// Keyboard helpers shared by the window's shortcuts: the modifier's label as the user reads it,
// whether a press holds that modifier, and whether a key belongs to a text the user is editing.
import { platformName } from "../../lib";

const APPLE_PLATFORM = /mac|iphone|ipod|ipad/i;

/** "⌘" on Apple platforms, else "Ctrl+" (also when the platform is unknown). */
export function modKeyLabel(platform: string = platformName()): string {
  return APPLE_PLATFORM.test(platform) ? "⌘" : "Ctrl+";
}

/** Command or Control is held. */
export function isModKey(event: Pick<KeyboardEvent, "metaKey" | "ctrlKey">): boolean {
  return event.metaKey || event.ctrlKey;
}

/** Inputs, text areas, selects, editable elements and anything inside an editable element. */
export function isEditableTarget(target: EventTarget | null): boolean {
  if (!target || typeof (target as Element).closest !== "function") return false;
  const element = target as HTMLElement;
  const tag = element.tagName;
  if (tag === "INPUT" || tag === "TEXTAREA" || tag === "SELECT") return true;
  if (element.isContentEditable) return true;
  return element.closest('[contenteditable]:not([contenteditable="false"])') !== null;
}
