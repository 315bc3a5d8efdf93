// The editor's keyboard, wired to the document owner. Keys pause while the editor is busy or a
// dialog is open, and in fields; a refused action leaves the browser's own handling alone.
import { useEffect, useRef } from "react";
import type { AlbumEditor } from "../../editor";
import { clampFrameBounds, FULL_PAGE, isCoverSpread } from "../../model";
import {
  isEditableTarget,
  shortcutAction,
  type CanvasView,
  type ShortcutAction,
} from "../lib/shortcuts";

export interface EditorShortcutOptions {
  editor: AlbumEditor;
  view: CanvasView;
  /** Busy or a dialog open: no key acts. */
  paused: boolean;
  apple: boolean;
  onSave: () => void;
  onShortcutsSheet: () => void;
}

/** The spreads Home, End and the arrows move between: every spread but the back cover. */
function steppable(editor: AlbumEditor) {
  return editor.doc.spreads.filter((spread) => spread.pageRole !== "back-cover");
}

function focusBy(editor: AlbumEditor, pick: (ids: string[], at: number) => string | undefined) {
  const ids = steppable(editor).map((spread) => spread.id);
  const active = editor.activeSpread;
  // From the back cover, counting starts at the front cover.
  const at = active && ids.includes(active.id) ? ids.indexOf(active.id) : 0;
  const target = pick(ids, at);
  if (!target || target === active?.id) return false;
  editor.focusSpread(target);
  return true;
}

/** Carries out the action; false when it does not apply, so the key keeps its default. */
export function runShortcut(
  action: ShortcutAction,
  editor: AlbumEditor,
  options: Pick<EditorShortcutOptions, "onSave" | "onShortcutsSheet">,
): boolean {
  const active = editor.activeSpread;
  const pageSpread = active && !isCoverSpread(active) ? active : null;
  const selected = editor.selectedFrame;
  switch (action.type) {
    case "save":
      options.onSave();
      return true;
    case "undo":
      if (!editor.canUndo) return false;
      editor.undo();
      return true;
    case "redo":
      if (!editor.canRedo) return false;
      editor.redo();
      return true;
    case "shortcuts-sheet":
      options.onShortcutsSheet();
      return true;
    case "duplicate-spread":
      return !!pageSpread && editor.duplicateSpread(pageSpread.id) !== null;
    case "add-spread":
      editor.addSpread(active?.id ?? null);
      return true;
    case "delete-spread":
      if (!pageSpread || editor.doc.spreads.length <= 1) return false;
      editor.deleteSpread(pageSpread.id);
      return true;
    case "first-spread":
      return focusBy(editor, (ids) => ids[0]);
    case "last-spread":
      return focusBy(editor, (ids) => ids.at(-1));
    case "step-spread":
      return focusBy(editor, (ids, at) => ids[at + action.direction]);
    case "cycle-layout":
      return !!pageSpread && editor.cycleSpreadLayout(pageSpread.id, action.direction) !== null;
    case "nudge-frame": {
      if (!selected) return false;
      const bounds = selected.frame.bounds ?? FULL_PAGE;
      editor.updateFrameBounds(
        selected.spread.id,
        selected.frame.id,
        clampFrameBounds({ ...bounds, x: bounds.x + action.dx, y: bounds.y + action.dy }),
        { adjustCrop: false },
      );
      return true;
    }
    case "deselect-frame":
      if (!selected) return false;
      editor.setSelection({ type: "spread", spreadId: selected.spread.id });
      return true;
    case "remove-photo": {
      const photoId = selected?.frame.photoId;
      if (!selected || !photoId) return false;
      if (action.keepFrame || isCoverSpread(selected.spread)) {
        editor.setFramePhoto(selected.spread.id, selected.frame.id, null);
      } else {
        editor.removePhotoAndRelayout(selected.spread.id, photoId);
      }
      return true;
    }
    case "inspector-tab":
      editor.setInspectorTab(action.tab);
      return true;
  }
}

export function useEditorShortcuts(options: EditorShortcutOptions): void {
  const latest = useRef(options);
  latest.current = options;
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      const { editor, view, paused, apple } = latest.current;
      if (paused || event.defaultPrevented || isEditableTarget(event.target)) return;
      if (document.querySelector("[data-context-menu]")) return;
      const action = shortcutAction(event, view, apple);
      if (action && runShortcut(action, editor, latest.current)) event.preventDefault();
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, []);
}
