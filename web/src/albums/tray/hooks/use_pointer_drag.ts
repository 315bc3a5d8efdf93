// A press that turns into a drag once the pointer moved far enough, following the pointer over
// the whole window. Every drag ends: on release (a drop), and as a cancel on pointercancel, lost
// pointer capture, window blur and unmount. Optionally a list scrolls while the pointer is near
// one of its edges.
import { useCallback, useEffect, useRef, type PointerEvent as ReactPointerEvent } from "react";
import { autoScrollStep, DRAG_START_DISTANCE, movedPastDragStart } from "../lib/auto_scroll";

export interface DragPoint {
  x: number;
  y: number;
}

export interface PointerDragOptions<T> {
  threshold?: number;
  onStart: (payload: T, point: DragPoint) => void;
  onMove?: (payload: T, point: DragPoint) => void;
  onDrop: (payload: T, point: DragPoint) => void;
  onCancel?: (payload: T) => void;
  /** Called for a press released before the drag started. */
  onPress?: (payload: T) => void;
  autoScroll?: { element: () => HTMLElement | null; axis: "x" | "y" };
}

interface Press<T> {
  payload: T;
  start: DragPoint;
  last: DragPoint;
  dragging: boolean;
  element: Element;
  pointerId: number;
  frame: number | null;
}

export function usePointerDrag<T>(options: PointerDragOptions<T>) {
  const latest = useRef(options);
  latest.current = options;
  const press = useRef<Press<T> | null>(null);
  const detach = useRef<(() => void) | null>(null);
  /** Set when a drag ended, so the click the browser may send after it is ignored. */
  const justDragged = useRef(false);

  const finish = useCallback((how: "drop" | "cancel" | "press") => {
    const current = press.current;
    if (!current) return;
    press.current = null;
    detach.current?.();
    detach.current = null;
    if (current.frame !== null) cancelAnimationFrame(current.frame);
    const handlers = latest.current;
    if (current.dragging) {
      // The click a release may cause comes in the same task; later clicks are real ones.
      justDragged.current = true;
      window.setTimeout(() => (justDragged.current = false), 0);
      if (how === "drop") handlers.onDrop(current.payload, current.last);
      else handlers.onCancel?.(current.payload);
    } else if (how === "press") {
      handlers.onPress?.(current.payload);
    }
  }, []);

  const scrollStep = useCallback(() => {
    const current = press.current;
    const scroll = latest.current.autoScroll;
    if (!current?.dragging || !scroll) return;
    const element = scroll.element();
    if (element) {
      const rect = element.getBoundingClientRect();
      const step =
        scroll.axis === "y"
          ? autoScrollStep(current.last.y, rect.top, rect.bottom)
          : autoScrollStep(current.last.x, rect.left, rect.right);
      if (step) {
        if (scroll.axis === "y") element.scrollTop += step;
        else element.scrollLeft += step;
        latest.current.onMove?.(current.payload, current.last);
      }
    }
    current.frame = requestAnimationFrame(scrollStep);
  }, []);

  const onPointerDown = useCallback(
    (event: ReactPointerEvent, payload: T) => {
      if (event.button !== 0 || press.current) return;
      justDragged.current = false;
      const point = { x: event.clientX, y: event.clientY };
      const element = event.currentTarget;
      press.current = {
        payload,
        start: point,
        last: point,
        dragging: false,
        element,
        pointerId: event.pointerId,
        frame: null,
      };
      const move = (moved: PointerEvent) => {
        const current = press.current;
        if (!current || moved.pointerId !== current.pointerId) return;
        current.last = { x: moved.clientX, y: moved.clientY };
        const handlers = latest.current;
        if (!current.dragging) {
          const threshold = handlers.threshold ?? DRAG_START_DISTANCE;
          const dx = current.last.x - current.start.x;
          const dy = current.last.y - current.start.y;
          if (!movedPastDragStart(dx, dy, threshold)) return;
          current.dragging = true;
          try {
            current.element.setPointerCapture(current.pointerId);
          } catch {
            // The pointer may already be gone; window listeners still see the release.
          }
          handlers.onStart(current.payload, current.last);
          if (handlers.autoScroll) current.frame = requestAnimationFrame(scrollStep);
        }
        handlers.onMove?.(current.payload, current.last);
      };
      const up = (released: PointerEvent) => {
        if (press.current && released.pointerId === press.current.pointerId) {
          press.current.last = { x: released.clientX, y: released.clientY };
          finish(press.current.dragging ? "drop" : "press");
        }
      };
      const cancel = () => finish("cancel");
      const lost = () => {
        // A capture released by the release itself comes after pointerup and finds no press.
        if (press.current?.dragging) finish("cancel");
      };
      window.addEventListener("pointermove", move);
      window.addEventListener("pointerup", up);
      window.addEventListener("pointercancel", cancel);
      window.addEventListener("blur", cancel);
      element.addEventListener("lostpointercapture", lost);
      detach.current = () => {
        window.removeEventListener("pointermove", move);
        window.removeEventListener("pointerup", up);
        window.removeEventListener("pointercancel", cancel);
        window.removeEventListener("blur", cancel);
        element.removeEventListener("lostpointercapture", lost);
      };
    },
    [finish, scrollStep],
  );

  useEffect(() => () => finish("cancel"), [finish]);

  /** True once after a drag ended: the click that follows it is not a click. */
  const consumeDragClick = useCallback(() => {
    const dragged = justDragged.current;
    justDragged.current = false;
    return dragged;
  }, []);

  return { onPointerDown, consumeDragClick, cancel: () => finish("cancel") };
}
