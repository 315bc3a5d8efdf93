// Drag one entry onto another to move it there; the drag starts after 6 pixels of movement.
import type { ReactNode } from "react";
import {
  DndContext,
  DragOverlay,
  PointerSensor,
  pointerWithin,
  useDraggable,
  useDroppable,
  useSensor,
  useSensors,
  type DragEndEvent,
} from "@dnd-kit/core";
import { useState } from "react";

export interface SortableListProps<K extends string | number> {
  ids: K[];
  /** Entries that cannot be picked up (they still take drops). */
  fixed?: (id: K) => boolean;
  onMove: (from: K, to: K) => void;
  className?: string;
  renderItem: (id: K, handle: DragHandle) => ReactNode;
  /** The lifted copy following the pointer, when wanted. */
  renderOverlay?: (id: K) => ReactNode;
}

export interface DragHandle {
  attributes: Record<string, unknown>;
  dragging: boolean;
}

export function SortableList<K extends string | number>(props: SortableListProps<K>) {
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 6 } }));
  const [active, setActive] = useState<K | null>(null);
  const onDragEnd = (event: DragEndEvent) => {
    setActive(null);
    const to = event.over?.id as K | undefined;
    if (to !== undefined && to !== event.active.id) props.onMove(event.active.id as K, to);
  };
  return (
    <DndContext
      sensors={sensors}
      collisionDetection={pointerWithin}
      onDragStart={(event) => setActive(event.active.id as K)}
      onDragCancel={() => setActive(null)}
      onDragEnd={onDragEnd}
    >
      <div className={props.className}>
        {props.ids.map((id) => (
          <SortableEntry key={id} id={id} disabled={props.fixed?.(id) ?? false}>
            {(handle) => props.renderItem(id, handle)}
          </SortableEntry>
        ))}
      </div>
      {props.renderOverlay && (
        <DragOverlay>{active !== null ? props.renderOverlay(active) : null}</DragOverlay>
      )}
    </DndContext>
  );
}

function SortableEntry<K extends string | number>({
  id,
  disabled,
  children,
}: {
  id: K;
  disabled: boolean;
  children: (handle: DragHandle) => ReactNode;
}) {
  const drag = useDraggable({ id, disabled });
  const drop = useDroppable({ id });
  return (
    <div
      ref={(node) => {
        drag.setNodeRef(node);
        drop.setNodeRef(node);
      }}
      data-drop-over={drop.isOver ? "" : undefined}
      className={drop.isOver ? "outline outline-2 outline-[var(--sp-gold)]" : undefined}
    >
      {children({
        attributes: { ...drag.attributes, ...drag.listeners },
        dragging: drag.isDragging,
      })}
    </div>
  );
}
