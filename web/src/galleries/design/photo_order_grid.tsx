// The preview's photo grid: click to select several, drag one or the selected group before
// another photo; the new order is saved when the drag ends.
import { useRef, useState, type CSSProperties, type MouseEvent } from "react";
import {
  DndContext,
  DragOverlay,
  PointerSensor,
  pointerWithin,
  rectIntersection,
  useDraggable,
  useDroppable,
  useSensor,
  useSensors,
  type CollisionDetection,
  type DragEndEvent,
  type DragOverEvent,
  type DragStartEvent,
} from "@dnd-kit/core";
import { moveGroupBefore } from "./design_values";

export interface PreviewPhoto {
  streamMp4Url?: string | null;
  fileName: string;
  /** A video's stream id, else the stored file's key. */
  storageKey: string;
  url: string;
  isVideo: boolean;
}

export interface PhotoOrderGridProps {
  photos: PreviewPhoto[];
  draggable: boolean;
  gap: number;
  radius: number;
  columns: number;
  selected: ReadonlySet<string>;
  onSelectedChange: (selected: ReadonlySet<string>) => void;
  /** The order while dragging is shown at once; `onOrderSaved` decides what stays. */
  onOrderChange: (order: PreviewPhoto[]) => void;
  onDragEnd: (before: PreviewPhoto[], after: PreviewPhoto[]) => void;
  onDragRunning?: (running: boolean) => void;
  onContextMenu?: (event: MouseEvent, photo: PreviewPhoto) => void;
}

/** The photo under the pointer, else the one the dragged tile overlaps most. */
const dropTarget: CollisionDetection = (args) => {
  const under = pointerWithin(args);
  return under.length > 0 ? under : rectIntersection(args);
};

export function PhotoOrderGrid(props: PhotoOrderGridProps) {
  const { photos, selected } = props;
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 8 } }));
  const [dragging, setDragging] = useState<{ group: string[]; lead: PreviewPhoto } | null>(null);
  const before = useRef<PreviewPhoto[]>([]);
  const justDragged = useRef(false);

  const onDragStart = (event: DragStartEvent) => {
    const lead = photos.find((p) => p.fileName === event.active.id);
    if (!lead) return;
    const group = selected.has(lead.fileName)
      ? photos.filter((p) => selected.has(p.fileName)).map((p) => p.fileName)
      : [lead.fileName];
    before.current = photos;
    setDragging({ group, lead });
    props.onDragRunning?.(true);
  };
  const onDragOver = (event: DragOverEvent) => {
    const over = event.over?.id;
    if (!dragging || typeof over !== "string" || dragging.group.includes(over)) return;
    const byName = new Map(photos.map((p) => [p.fileName, p]));
    const order = moveGroupBefore(
      photos.map((p) => p.fileName),
      dragging.group,
      over,
    );
    props.onOrderChange(order.map((name) => byName.get(name)!));
  };
  const finish = (event: DragEndEvent | null) => {
    setDragging(null);
    props.onDragRunning?.(false);
    justDragged.current = true;
    window.setTimeout(() => (justDragged.current = false), 0);
    if (!event) {
      props.onOrderChange(before.current);
      return;
    }
    props.onDragEnd(before.current, photos);
  };

  const toggle = (photo: PreviewPhoto) => {
    if (justDragged.current) return;
    const next = new Set(selected);
    if (next.has(photo.fileName)) next.delete(photo.fileName);
    else next.add(photo.fileName);
    props.onSelectedChange(next);
  };

  const gridStyle: CSSProperties = {
    display: "grid",
    gap: props.gap,
    gridTemplateColumns: `repeat(${props.columns}, minmax(0, 1fr))`,
  };

  return (
    <DndContext
      sensors={sensors}
      collisionDetection={dropTarget}
      onDragStart={onDragStart}
      onDragOver={onDragOver}
      onDragEnd={finish}
      onDragCancel={() => finish(null)}
    >
      <div style={gridStyle} data-testid="design-photo-grid">
        {photos.map((photo) => (
          <PhotoTile
            key={photo.fileName}
            photo={photo}
            radius={props.radius}
            draggable={props.draggable}
            selected={selected.has(photo.fileName)}
            moving={!!dragging?.group.includes(photo.fileName)}
            onClick={() => props.draggable && toggle(photo)}
            onContextMenu={props.onContextMenu}
          />
        ))}
      </div>
      <DragOverlay>
        {dragging && (
          <div className="relative">
            <img
              src={dragging.lead.url}
              alt=""
              className="aspect-square w-full object-cover shadow-xl"
              style={{ borderRadius: props.radius }}
            />
            {dragging.group.length > 1 && (
              <span className="absolute -top-2 -right-2 flex h-6 min-w-6 items-center justify-center rounded-full bg-nobra-primary px-1.5 text-[12px] font-semibold text-white">
                {dragging.group.length}
              </span>
            )}
          </div>
        )}
      </DragOverlay>
    </DndContext>
  );
}

function PhotoTile(props: {
  photo: PreviewPhoto;
  radius: number;
  draggable: boolean;
  selected: boolean;
  moving: boolean;
  onClick: () => void;
  onContextMenu?: (event: MouseEvent, photo: PreviewPhoto) => void;
}) {
  const { photo } = props;
  const drag = useDraggable({ id: photo.fileName, disabled: !props.draggable });
  const drop = useDroppable({ id: photo.fileName, disabled: !props.draggable });
  return (
    <div
      ref={(node) => {
        drag.setNodeRef(node);
        drop.setNodeRef(node);
      }}
      {...drag.attributes}
      {...drag.listeners}
      role="button"
      aria-pressed={props.selected}
      aria-label={photo.fileName}
      data-testid="design-photo"
      data-file-name={photo.fileName}
      onClick={props.onClick}
      onContextMenu={(event) => {
        event.preventDefault();
        props.onContextMenu?.(event, photo);
      }}
      className="relative aspect-square overflow-hidden bg-black/5 outline-none"
      style={{
        borderRadius: props.radius,
        opacity: props.moving ? 0.35 : 1,
        cursor: props.draggable ? "grab" : "default",
        boxShadow: props.selected ? "0 0 0 3px rgb(12 95 71)" : undefined,
      }}
    >
      <img src={photo.url} alt="" draggable={false} className="h-full w-full object-cover" />
      {photo.isVideo && (
        <span className="absolute bottom-1.5 left-1.5 rounded-full bg-black/60 px-1.5 text-[10px] text-white">
          Video
        </span>
      )}
    </div>
  );
}
