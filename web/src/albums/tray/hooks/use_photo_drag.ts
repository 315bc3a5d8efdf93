// The window's photo drag: which photos are dragged, where the pointer is and what is under it.
// The pointer moves often, so it lives in a small store the drag picture reads by itself; the
// rest of the window re-renders only when the drag starts, ends or changes its target.
import { useCallback, useMemo, useState, useSyncExternalStore } from "react";
import { sameDropTarget, type AlbumDropTarget } from "../../drag";
import { carryOutPhotoDrop, type PhotoDropEditor } from "../lib/drops";
import type { DragPoint } from "./use_pointer_drag";

export interface DragPointStore {
  get: () => DragPoint | null;
  set: (point: DragPoint | null) => void;
  subscribe: (listener: () => void) => () => void;
}

export function createDragPointStore(): DragPointStore {
  let point: DragPoint | null = null;
  const listeners = new Set<() => void>();
  return {
    get: () => point,
    set: (next) => {
      point = next;
      listeners.forEach((listener) => listener());
    },
    subscribe: (listener) => {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}

export const useDragPoint = (store: DragPointStore) =>
  useSyncExternalStore(store.subscribe, store.get, store.get);

export function usePhotoDrag(editor: PhotoDropEditor) {
  const [dragPhotoIds, setDragPhotoIds] = useState<string[] | null>(null);
  const [dropTarget, setDropTarget] = useState<AlbumDropTarget | null>(null);
  const dragPoint = useMemo(createDragPointStore, []);

  const onDragPhotos = useCallback(
    (ids: string[] | null) => {
      setDragPhotoIds(ids && ids.length ? ids : null);
      if (!ids) {
        dragPoint.set(null);
        setDropTarget(null);
      }
    },
    [dragPoint],
  );
  const onDropTarget = useCallback(
    (target: AlbumDropTarget | null) =>
      setDropTarget((current) => (sameDropTarget(current, target) ? current : target)),
    [],
  );
  const onDrop = useCallback(
    (target: AlbumDropTarget, photoIds: readonly string[]) =>
      carryOutPhotoDrop(editor, target, photoIds),
    [editor],
  );
  return {
    dragPhotoIds,
    dropTarget,
    dragPoint,
    onDragPhotos,
    onDragPoint: dragPoint.set,
    onDropTarget,
    onDrop,
  };
}

export type PhotoDrag = ReturnType<typeof usePhotoDrag>;
