// The frame's photo layers, top first: drag a row's handle to restack, blend, fade, hide or
// remove a layer, or add another photo on top.
import { useId, useState, type ReactNode } from "react";
import {
  DndContext,
  PointerSensor,
  pointerWithin,
  useDraggable,
  useDroppable,
  useSensor,
  useSensors,
  type DragEndEvent,
} from "@dnd-kit/core";
import { Button, DialogOverlay, joinClassNames, Switch, useDialogKeys } from "../../../ui";
import { albumPhotoThumbUrl } from "../../data";
import type { AlbumEditor } from "../../editor";
import { frameLayers, type AlbumPhoto, type SpreadFrame } from "../../model";
import { BASE_LAYER_TITLE, layerRows, type LayerRow } from "../lib/panels";
import { LAYER_BLEND_MODES, percentText } from "../lib/texts";
import { InspectorSlider } from "./inspector_slider";

export interface LayersPanelProps {
  editor: AlbumEditor;
  spreadId: string;
  frame: SpreadFrame;
}

function Thumb({
  photo,
  className,
  lazy = false,
}: {
  photo: AlbumPhoto | undefined;
  className?: string;
  /** In a long list: loaded when scrolled near, so opening the list stays light. */
  lazy?: boolean;
}) {
  return (
    <span
      className={joinClassNames("block overflow-hidden rounded-sm bg-nobra-overlay", className)}
    >
      {photo && (
        <img
          src={albumPhotoThumbUrl(photo) || undefined}
          alt={photo.file_name ?? ""}
          draggable={false}
          decoding="async"
          loading={lazy ? "lazy" : undefined}
          className="h-full w-full object-cover"
        />
      )}
    </span>
  );
}

/** A row that takes drops, with a handle that picks it up. */
function StackEntry({
  position,
  children,
}: {
  position: number;
  children: (handle: Record<string, unknown>, dragging: boolean) => ReactNode;
}) {
  const id = String(position);
  const drag = useDraggable({ id });
  const drop = useDroppable({ id });
  return (
    <li
      ref={(node) => {
        drag.setNodeRef(node);
        drop.setNodeRef(node);
      }}
      data-testid="album-layer-row"
      data-drop-over={drop.isOver ? "" : undefined}
      className={joinClassNames(
        "rounded-md bg-nobra-overlay p-1.5 ring-1",
        drop.isOver && !drag.isDragging ? "ring-nobra-primary" : "ring-nobra-border",
        drag.isDragging && "opacity-50",
      )}
    >
      {children({ ...drag.attributes, ...drag.listeners }, drag.isDragging)}
    </li>
  );
}

function LayerRowView({
  editor,
  spreadId,
  frameId,
  row,
  handle,
}: {
  editor: AlbumEditor;
  spreadId: string;
  frameId: string;
  row: LayerRow;
  handle: Record<string, unknown>;
}) {
  const { layer, position, removable } = row;
  const number = position + 1;
  return (
    <div className="space-y-1">
      <div className="flex items-center gap-1.5">
        <button
          type="button"
          aria-label={`Move layer ${number}`}
          className="cursor-grab touch-none px-0.5 text-[12px] leading-none text-nobra-gray-500 hover:text-nobra-fg"
          {...handle}
        >
          ⋮⋮
        </button>
        <Thumb photo={editor.photoById.get(layer.photoId ?? "")} className="h-7 w-7 shrink-0" />
        <select
          aria-label={`Blend mode of layer ${number}`}
          value={layer.blendMode}
          onChange={(event) =>
            editor.setLayerBlendMode(spreadId, frameId, layer.id, event.target.value)
          }
          className="h-6 min-w-0 flex-1 rounded-button bg-nobra-card px-1 text-[11px] text-nobra-fg ring-1 ring-nobra-border"
        >
          {LAYER_BLEND_MODES.map((mode) => (
            <option key={mode.id} value={mode.id}>
              {mode.label}
            </option>
          ))}
        </select>
        <Switch
          size="sm"
          checked={layer.visible}
          aria-label={`Toggle layer ${number} visibility`}
          onChange={() => editor.toggleLayerVisibility(spreadId, frameId, layer.id)}
        />
        <button
          type="button"
          disabled={!removable}
          title={removable ? "Remove layer" : BASE_LAYER_TITLE}
          aria-label={removable ? `Remove layer ${number}` : BASE_LAYER_TITLE}
          onClick={() => editor.removeLayer(spreadId, frameId, layer.id)}
          className="h-5 w-5 rounded-button text-[14px] leading-none text-nobra-gray-400 hover:bg-nobra-overlay-hover hover:text-nobra-fg disabled:cursor-not-allowed disabled:opacity-30"
        >
          ×
        </button>
      </div>
      <InspectorSlider
        label={`Opacity of layer ${number}`}
        value={layer.opacity}
        min={0}
        max={1}
        step={0.01}
        format={percentText}
        onCommit={(opacity) => editor.setLayerOpacity(spreadId, frameId, layer.id, opacity)}
      />
    </div>
  );
}

function AddLayerDialog({
  photos,
  onChoose,
  onClose,
}: {
  photos: readonly AlbumPhoto[];
  onChoose: (photoId: string) => void;
  onClose: () => void;
}) {
  const titleId = useId();
  useDialogKeys(true, onClose);
  return (
    <DialogOverlay onClose={onClose} labelledBy={titleId} panelClassName="w-[560px]">
      <div className="flex items-center justify-between border-b border-nobra-border px-5 py-3">
        <h2 id={titleId} className="text-[15px] font-semibold">
          Add layer
        </h2>
        <Button size="sm" variant="ghost" onClick={onClose}>
          Cancel
        </Button>
      </div>
      <ul className="grid max-h-[60vh] grid-cols-5 gap-2 overflow-y-auto p-4">
        {photos.map((photo) => (
          <li key={photo.photo_id}>
            <button
              type="button"
              title={photo.file_name ?? undefined}
              aria-label={photo.file_name || photo.photo_id}
              onClick={() => onChoose(photo.photo_id)}
              className="block aspect-square w-full overflow-hidden rounded-md ring-1 ring-nobra-border hover:ring-2 hover:ring-nobra-primary"
            >
              <Thumb photo={photo} className="h-full w-full" lazy />
            </button>
          </li>
        ))}
      </ul>
    </DialogOverlay>
  );
}

export function LayersPanel({ editor, spreadId, frame }: LayersPanelProps) {
  const [adding, setAdding] = useState(false);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 4 } }));
  const rows = layerRows(frameLayers(frame));
  const onDragEnd = ({ active, over }: DragEndEvent) => {
    if (!over || over.id === active.id) return;
    editor.reorderFrameLayers(spreadId, frame.id, Number(active.id), Number(over.id));
  };
  return (
    <div className="space-y-2">
      <DndContext sensors={sensors} collisionDetection={pointerWithin} onDragEnd={onDragEnd}>
        <ul className="space-y-1.5" aria-label="Layers">
          {rows.map((row) => (
            <StackEntry key={row.layer.id} position={row.position}>
              {(handle) => (
                <LayerRowView
                  editor={editor}
                  spreadId={spreadId}
                  frameId={frame.id}
                  row={row}
                  handle={handle}
                />
              )}
            </StackEntry>
          ))}
        </ul>
      </DndContext>
      <Button size="sm" variant="secondary" fullWidth onClick={() => setAdding(true)}>
        + Add layer
      </Button>
      <p className="text-[11px] leading-snug text-nobra-gray-500">
        Or hold Option/Alt while dropping a tray photo onto this frame.
      </p>
      {adding && (
        <AddLayerDialog
          photos={editor.doc.photos}
          onChoose={(photoId) => {
            editor.addLayerToFrame(spreadId, frame.id, photoId);
            setAdding(false);
          }}
          onClose={() => setAdding(false)}
        />
      )}
    </div>
  );
}
