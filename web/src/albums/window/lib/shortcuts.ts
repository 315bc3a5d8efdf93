// The album editor's keyboard: which key press asks for which editor action, by view. Whether
// the action applies (a cover cannot be duplicated, say) is the caller's business.
export type CanvasView = "overview" | "edit" | "flip";

export type ShortcutAction =
  | { type: "save" }
  | { type: "undo" }
  | { type: "redo" }
  | { type: "shortcuts-sheet" }
  | { type: "duplicate-spread" }
  | { type: "add-spread" }
  | { type: "delete-spread" }
  | { type: "first-spread" }
  | { type: "last-spread" }
  | { type: "step-spread"; direction: 1 | -1 }
  | { type: "cycle-layout"; direction: 1 | -1 }
  | { type: "nudge-frame"; dx: number; dy: number }
  | { type: "deselect-frame" }
  | { type: "remove-photo"; keepFrame: boolean }
  | { type: "inspector-tab"; tab: "page" | "photo" };

export interface KeyPress {
  key: string;
  metaKey: boolean;
  ctrlKey: boolean;
  shiftKey: boolean;
  altKey: boolean;
}

export const NUDGE_STEP = 0.005;
export const NUDGE_STEP_LARGE = 0.03;

const ARROWS: Record<string, [number, number]> = {
  ArrowLeft: [-1, 0],
  ArrowRight: [1, 0],
  ArrowUp: [0, -1],
  ArrowDown: [0, 1],
};

function withMod(key: string, shift: boolean): ShortcutAction | null {
  switch (key) {
    case "z":
      return shift ? { type: "redo" } : { type: "undo" };
    case "y":
      return { type: "redo" };
    case "/":
      return { type: "shortcuts-sheet" };
    case "d":
      return shift ? null : { type: "duplicate-spread" };
    case "n":
      return shift ? { type: "add-spread" } : null;
    case "backspace":
    case "delete":
      return { type: "delete-spread" };
    default:
      return null;
  }
}

function editOnly(press: KeyPress): ShortcutAction | null {
  const arrow = ARROWS[press.key];
  if (arrow && press.altKey) {
    const step = press.shiftKey ? NUDGE_STEP_LARGE : NUDGE_STEP;
    return { type: "nudge-frame", dx: arrow[0] * step, dy: arrow[1] * step };
  }
  if (press.altKey) return null;
  switch (press.key) {
    case "ArrowUp":
      return { type: "cycle-layout", direction: -1 };
    case "ArrowDown":
      return { type: "cycle-layout", direction: 1 };
    case "ArrowLeft":
      return { type: "step-spread", direction: -1 };
    case "ArrowRight":
      return { type: "step-spread", direction: 1 };
    case "r":
    case "R":
      return { type: "cycle-layout", direction: press.shiftKey ? -1 : 1 };
    case "Escape":
      return { type: "deselect-frame" };
    case "Delete":
    case "Backspace":
      return { type: "remove-photo", keepFrame: press.shiftKey };
    case "1":
      return { type: "inspector-tab", tab: "page" };
    case "2":
      return { type: "inspector-tab", tab: "photo" };
    default:
      return null;
  }
}

/** The action a key press asks for in the view; null for a key the editor leaves alone. */
export function shortcutAction(
  press: KeyPress,
  view: CanvasView,
  apple: boolean,
): ShortcutAction | null {
  const mod = apple ? press.metaKey : press.ctrlKey;
  const key = press.key.toLowerCase();
  if (mod && !press.altKey && key === "s") return { type: "save" };
  if (view === "flip") return null;
  if (mod) return press.altKey ? null : withMod(key, press.shiftKey);
  if (press.metaKey || press.ctrlKey) return null;
  if (press.key === "?") return { type: "shortcuts-sheet" };
  if (press.key === "Home") return { type: "first-spread" };
  if (press.key === "End") return { type: "last-spread" };
  return view === "edit" ? editOnly(press) : null;
}

/** Key presses meant for a field, or while a context menu is open, are not the editor's. */
export function isEditableTarget(target: EventTarget | null): boolean {
  if (!(target instanceof HTMLElement)) return false;
  const tag = target.tagName;
  return tag === "INPUT" || tag === "TEXTAREA" || tag === "SELECT" || target.isContentEditable;
}
