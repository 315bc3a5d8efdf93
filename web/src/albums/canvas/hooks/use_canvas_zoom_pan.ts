// Zoom and pan of the canvas viewport: buttons, pinch (Ctrl+wheel), wheel and Space or middle
// button drags, and Mod+= / Mod+- / Mod+0.
import { useCallback, useEffect, useRef, useState } from "react";
import { wheelZoomFactor, zoomedAround, type ZoomPan } from "../lib/canvas_geometry";
import { followPointer, type PointerSession } from "../lib/pointer_session";

export interface CanvasZoomPanOptions {
  minZoom?: number;
  maxZoom?: number;
  step?: number;
  wheelSensitivity?: number;
  largestWheelStep?: number;
}

/** A pan that moved further than this swallows the click that follows it. */
const CLICK_SLOP_PX = 2;
const RESET: ZoomPan = { zoom: 1, panX: 0, panY: 0 };

export function isEditableTarget(target: EventTarget | null): boolean {
  const element = target as HTMLElement | null;
  if (!element || typeof element.closest !== "function") return false;
  return !!element.closest(
    "input, textarea, select, [contenteditable=''], [contenteditable='true']",
  );
}

export function useCanvasZoomPan({
  minZoom = 0.5,
  maxZoom = 4,
  step = 0.15,
  wheelSensitivity = 0.00105,
  largestWheelStep = 0.037,
}: CanvasZoomPanOptions = {}) {
  const [view, setView] = useState<ZoomPan>(RESET);
  const [spaceHeld, setSpaceHeld] = useState(false);
  const viewportRef = useRef<HTMLDivElement | null>(null);
  const spaceRef = useRef(false);
  const session = useRef<PointerSession | null>(null);
  const viewRef = useRef(view);
  viewRef.current = view;

  /** A point of the viewport relative to its centre; the centre itself without one. */
  const fromCentre = useCallback((clientX?: number, clientY?: number) => {
    const rect = viewportRef.current?.getBoundingClientRect();
    if (!rect || clientX === undefined || clientY === undefined) return { x: 0, y: 0 };
    return { x: clientX - (rect.left + rect.width / 2), y: clientY - (rect.top + rect.height / 2) };
  }, []);

  const zoomBy = useCallback(
    (factor: number, clientX?: number, clientY?: number) =>
      setView((current) =>
        zoomedAround(current, factor, fromCentre(clientX, clientY), minZoom, maxZoom),
      ),
    [fromCentre, minZoom, maxZoom],
  );
  const zoomTo = useCallback(
    (zoom: number) =>
      setView((current) =>
        zoomedAround(current, zoom / current.zoom, { x: 0, y: 0 }, minZoom, maxZoom),
      ),
    [minZoom, maxZoom],
  );
  const zoomIn = useCallback(() => zoomTo(view.zoom + step), [zoomTo, view.zoom, step]);
  const zoomOut = useCallback(() => zoomTo(view.zoom - step), [zoomTo, view.zoom, step]);
  const reset = useCallback(() => setView(RESET), []);

  /** The viewport's wheel: a pinch zooms around the cursor, a plain wheel pans. */
  const onWheel = useCallback(
    (event: WheelEvent) => {
      event.preventDefault();
      if (event.ctrlKey) {
        zoomBy(
          wheelZoomFactor(event.deltaY, wheelSensitivity, largestWheelStep),
          event.clientX,
          event.clientY,
        );
      } else {
        setView((current) => ({
          ...current,
          panX: current.panX - event.deltaX,
          panY: current.panY - event.deltaY,
        }));
      }
    },
    [zoomBy, wheelSensitivity, largestWheelStep],
  );

  /** Space+primary or the middle button pans the view; returns whether it took the press. */
  const onPointerDown = useCallback((event: React.PointerEvent) => {
    const panning = event.button === 1 || (event.button === 0 && spaceRef.current);
    if (!panning || session.current) return false;
    event.preventDefault();
    event.stopPropagation();
    const startX = event.clientX;
    const startY = event.clientY;
    const start = viewRef.current;
    let moved = false;
    session.current = followPointer(event.pointerId, {
      move: (move) => {
        const dx = move.clientX - startX;
        const dy = move.clientY - startY;
        if (Math.hypot(dx, dy) > CLICK_SLOP_PX) moved = true;
        setView({ ...start, panX: start.panX + dx, panY: start.panY + dy });
      },
      end: () => {
        session.current = null;
        if (!moved) return;
        const swallow = (click: MouseEvent) => {
          click.stopPropagation();
          click.preventDefault();
        };
        window.addEventListener("click", swallow, { capture: true, once: true });
        // A release without a click (outside the window) must not eat a later click.
        setTimeout(() => window.removeEventListener("click", swallow, { capture: true }), 0);
      },
    });
    return true;
  }, []);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (isEditableTarget(event.target)) return;
      if (event.code === "Space" && !event.repeat) {
        spaceRef.current = true;
        setSpaceHeld(true);
        // Space on a button still presses it; elsewhere it must not scroll the page.
        if (!(event.target as HTMLElement | null)?.closest?.("button")) event.preventDefault();
        return;
      }
      if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
      if (event.key === "=" || event.key === "+") zoomBy(1 + step);
      else if (event.key === "-") zoomBy(1 / (1 + step));
      else if (event.key === "0") setView(RESET);
      else return;
      event.preventDefault();
    };
    const release = () => {
      spaceRef.current = false;
      setSpaceHeld(false);
    };
    const onKeyUp = (event: KeyboardEvent) => {
      if (event.code === "Space") release();
    };
    window.addEventListener("keydown", onKeyDown);
    window.addEventListener("keyup", onKeyUp);
    window.addEventListener("blur", release);
    return () => {
      window.removeEventListener("keydown", onKeyDown);
      window.removeEventListener("keyup", onKeyUp);
      window.removeEventListener("blur", release);
      session.current?.stop();
    };
  }, [zoomBy, step]);

  return {
    ...view,
    viewportRef,
    spaceHeld,
    isDefault: view.zoom === 1 && view.panX === 0 && view.panY === 0,
    canZoomIn: view.zoom < maxZoom - 1e-9,
    canZoomOut: view.zoom > minZoom + 1e-9,
    zoomBy,
    zoomIn,
    zoomOut,
    reset,
    onWheel,
    onPointerDown,
  };
}
