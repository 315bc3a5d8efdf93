// The editor's toolbar: the view switch, spread and layout actions, and on the right the save,
// the share and export controls the print and share folders provide.
import type { ReactNode } from "react";
import { Button, joinClassNames } from "../../../ui";
import type { CanvasView } from "../lib/shortcuts";

export interface EditorToolbarProps {
  view: CanvasView;
  onView: (view: CanvasView) => void;
  mod: string;
  busy: boolean;
  hasSpreads: boolean;
  hasActiveSpread: boolean;
  activeIsCover: boolean;
  spreadCount: number;
  canUndo: boolean;
  canRedo: boolean;
  onUndo: () => void;
  onRedo: () => void;
  onAdd: () => void;
  onDuplicate: () => void;
  onDelete: () => void;
  onRelayout: () => void;
  onRegenerate: () => void;
  onHistory: () => void;
  onShortcuts: () => void;
  /** Starts the editor's guided tour. */
  onGuide?: () => void;
  onSave: () => void;
  feedbackControl?: ReactNode;
  shareControl?: ReactNode;
  exportButton?: ReactNode;
}

function Group({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div role="group" aria-label={label} className="flex items-center gap-1">
      <span className="mr-1 text-[10px] font-semibold tracking-wide text-nobra-gray-400 uppercase">
        {label}
      </span>
      {children}
    </div>
  );
}

const VIEWS: { id: CanvasView; label: string }[] = [
  { id: "overview", label: "Overview" },
  { id: "edit", label: "Edit" },
  { id: "flip", label: "Flip" },
];

export function EditorToolbar(props: EditorToolbarProps) {
  const flip = props.view === "flip";
  const apple = props.mod === "⌘";
  const viewEnabled = (view: CanvasView) =>
    view === "edit" ? props.hasActiveSpread : props.hasSpreads;
  return (
    <div className="flex h-11 shrink-0 items-center gap-4 border-b border-nobra-border px-3">
      <div
        data-tour="editor-view-switch"
        role="tablist"
        aria-label="View"
        className="flex rounded-md bg-nobra-overlay p-0.5"
      >
        {VIEWS.map((view) => (
          <button
            key={view.id}
            type="button"
            role="tab"
            aria-selected={props.view === view.id}
            disabled={!viewEnabled(view.id)}
            onClick={() => props.onView(view.id)}
            className={joinClassNames(
              "h-6 rounded px-2.5 text-[12px] disabled:opacity-40",
              props.view === view.id
                ? "bg-nobra-bg text-nobra-fg shadow-sm"
                : "text-nobra-gray-300",
            )}
          >
            {view.label}
          </button>
        ))}
      </div>
      <Group label="Spread">
        <Button variant="ghost" size="sm" disabled={!props.canUndo || flip} onClick={props.onUndo}>
          Undo {props.mod}Z
        </Button>
        <Button variant="ghost" size="sm" disabled={!props.canRedo || flip} onClick={props.onRedo}>
          {apple ? "Redo ⌘⇧Z" : "Redo Ctrl+Shift+Z"}
        </Button>
        <Button variant="ghost" size="sm" disabled={flip} onClick={props.onAdd}>
          Add
        </Button>
        <Button
          variant="ghost"
          size="sm"
          disabled={!props.hasActiveSpread || flip}
          onClick={props.onDuplicate}
        >
          Duplicate
        </Button>
        <Button
          variant="ghost"
          size="sm"
          disabled={!props.hasActiveSpread || props.activeIsCover || props.spreadCount <= 1 || flip}
          onClick={props.onDelete}
        >
          Delete
        </Button>
      </Group>
      <Group label="Layout">
        <Button
          variant="ghost"
          size="sm"
          title="Next layout for this spread's photos — press again for another (Shift+R goes back)"
          disabled={!props.hasActiveSpread || props.activeIsCover || props.busy || flip}
          onClick={props.onRelayout}
        >
          Re-layout <kbd className="ml-1 rounded bg-nobra-overlay px-1 text-[10px]">R</kbd>
        </Button>
        <Button
          variant="ghost"
          size="sm"
          disabled={props.busy || flip}
          onClick={props.onRegenerate}
        >
          Regenerate album…
        </Button>
        <Button
          variant="ghost"
          size="sm"
          title="Earlier versions of this album — saved before every regenerate"
          disabled={props.busy}
          onClick={props.onHistory}
        >
          History
        </Button>
      </Group>
      <div className="ml-auto flex items-center gap-2">
        <button
          type="button"
          data-tour="editor-shortcuts"
          aria-label="Keyboard shortcuts"
          title="Keyboard shortcuts (?)"
          onClick={props.onShortcuts}
          className="flex h-7 w-7 items-center justify-center rounded-full bg-nobra-overlay text-[13px] text-nobra-gray-300 hover:text-nobra-fg"
        >
          ⌨
        </button>
        {props.onGuide && (
          <button
            type="button"
            aria-label="Editor guide"
            title="Step-by-step guide to the editor"
            onClick={props.onGuide}
            className="flex h-7 w-7 items-center justify-center rounded-full bg-nobra-overlay text-[13px] font-semibold text-nobra-gray-300 hover:text-nobra-fg"
          >
            ?
          </button>
        )}
        {props.feedbackControl}
        {props.hasSpreads && props.shareControl}
        <Button variant="secondary" size="sm" disabled={props.busy} onClick={props.onSave}>
          Save <span className="ml-1 hidden text-nobra-gray-400 2xl:inline">{props.mod}S</span>
        </Button>
        {props.exportButton}
      </div>
    </div>
  );
}
