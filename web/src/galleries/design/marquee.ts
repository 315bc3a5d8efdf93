// Box selection in the photo grid: a press beside the photos draws a box once the pointer has
// moved far enough, and every photo the box touches is selected.
import { useEffect, useRef, useState, type MouseEvent as ReactMouseEvent } from "react";

/** How far the pointer must move, in either direction, before a press becomes a box. */
export const MARQUEE_THRESHOLD_PX = 4;

export interface Box {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

interface Point {
  x: number;
  y: number;
}

/** The box between the press and the pointer, or null while the pointer is still near the press. */
export function marqueeBox(start: Point, current: Point): Box | null {
  const dx = Math.abs(current.x - start.x);
  const dy = Math.abs(current.y - start.y);
  if (dx < MARQUEE_THRESHOLD_PX && dy < MARQUEE_THRESHOLD_PX) return null;
  return boundsOf(start, current);
}

function boundsOf(start: Point, current: Point): Box {
  return {
    left: Math.min(start.x, current.x),
    top: Math.min(start.y, current.y),
    right: Math.max(start.x, current.x),
    bottom: Math.max(start.y, current.y),
  };
}

/** Boxes that share any area; touching edges do not count. */
export function boxesIntersect(a: Box, b: Box): boolean {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

/** The selection a box makes: added to the earlier one when adding, else on its own. */
export function marqueeSelection(
  earlier: ReadonlySet<string>,
  hits: readonly string[],
  adding: boolean,
): Set<string> {
  return new Set(adding ? [...earlier, ...hits] : hits);
}

export interface MarqueeOptions {
  enabled: boolean;
  selected: ReadonlySet<string>;
  onSelectedChange: (selected: ReadonlySet<string>) => void;
  /** The photos under a box given in page coordinates. */
  photosIn: (box: Box) => string[];
}

/**
 * Starts a box on a press outside any photo (`isPhoto` tells them apart) and follows the
 * pointer until release. The box is returned in page coordinates for drawing.
 */
export function useMarquee(options: MarqueeOptions, isPhoto: (target: EventTarget) => boolean) {
  const [box, setBox] = useState<Box | null>(null);
  const latest = useRef(options);
  latest.current = options;
  const press = useRef<{ start: Point; adding: boolean; earlier: ReadonlySet<string> } | null>(
    null,
  );
  const stop = useRef<() => void>(() => undefined);
  useEffect(() => () => stop.current(), []);

  const onMouseDown = (event: ReactMouseEvent) => {
    if (!latest.current.enabled || event.button !== 0 || isPhoto(event.target)) return;
    event.preventDefault();
    const adding = event.shiftKey || event.metaKey || event.ctrlKey;
    press.current = {
      start: { x: event.clientX, y: event.clientY },
      adding,
      earlier: latest.current.selected,
    };
    let drawn = false;
    const move = (moveEvent: MouseEvent) => {
      const pressed = press.current;
      if (!pressed) return;
      const at = { x: moveEvent.clientX, y: moveEvent.clientY };
      // Once drawn, the box follows the pointer even back inside the threshold.
      if (!drawn && !marqueeBox(pressed.start, at)) return;
      drawn = true;
      const area = boundsOf(pressed.start, at);
      setBox(area);
      const { photosIn, onSelectedChange } = latest.current;
      onSelectedChange(marqueeSelection(pressed.earlier, photosIn(area), pressed.adding));
    };
    const up = () => {
      stop.current();
      // A plain press that never became a box clears the selection.
      if (!drawn && !adding && latest.current.selected.size > 0)
        latest.current.onSelectedChange(new Set());
    };
    stop.current = () => {
      window.removeEventListener("mousemove", move);
      window.removeEventListener("mouseup", up);
      press.current = null;
      setBox(null);
      stop.current = () => undefined;
    };
    window.addEventListener("mousemove", move);
    window.addEventListener("mouseup", up);
  };

  return { box, onMouseDown };
}
