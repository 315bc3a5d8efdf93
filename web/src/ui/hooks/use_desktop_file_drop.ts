// Files dragged from the desktop over the window (or one element of it): whether a drag is over
// the zone now, and the paths of a drop inside it.
import { useEffect, useRef, useState, type RefObject } from "react";
import { currentWindow, isDesktopShell, log, type DragDropPayload } from "../../lib";

export interface DesktopFileDropOptions {
  enabled?: boolean;
  zoneRef?: RefObject<HTMLElement | null>;
  onDrop: (paths: string[]) => void;
}

/** Whether the drag position (in device pixels) lies in the zone; no zone or position: yes. */
export function dropInside(
  zone: HTMLElement | null | undefined,
  position: DragDropPayload["position"] | null | undefined,
  pixelRatio = window.devicePixelRatio || 1,
): boolean {
  if (!zone || !position) return true;
  const x = position.x / pixelRatio;
  const y = position.y / pixelRatio;
  const rect = zone.getBoundingClientRect();
  return x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom;
}

export function useDesktopFileDrop({
  enabled = true,
  zoneRef,
  onDrop,
}: DesktopFileDropOptions): boolean {
  const [over, setOver] = useState(false);
  const onDropRef = useRef(onDrop);
  onDropRef.current = onDrop;

  useEffect(() => {
    if (!enabled || !isDesktopShell()) {
      setOver(false);
      return;
    }
    let inside = false;
    let unlisten: (() => void) | null = null;
    let left = false;
    const handle = (event: DragDropPayload) => {
      const zone = zoneRef?.current;
      if (event.type === "enter" || event.type === "over") {
        inside = dropInside(zone, event.position);
        setOver(inside);
      } else if (event.type === "leave") {
        inside = false;
        setOver(false);
      } else if (event.type === "drop") {
        const wasInside = inside;
        inside = false;
        setOver(false);
        if ((wasInside || dropInside(zone, event.position)) && event.paths.length > 0) {
          onDropRef.current(event.paths);
        }
      }
    };
    currentWindow()
      .onDragDropEvent(handle)
      .then((stop) => {
        if (left) stop();
        else unlisten = stop;
      })
      .catch((error: unknown) => log.error("uploads", "Drag-drop listener failed:", error));
    return () => {
      left = true;
      unlisten?.();
    };
  }, [enabled, zoneRef]);

  return enabled && over;
}
