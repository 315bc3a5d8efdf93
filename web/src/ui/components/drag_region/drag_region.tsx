// Window dragging from the page: the main windows have no system title bar, so the page's
// own bars move the window.
import type { HTMLAttributes, PointerEvent } from "react";
import { currentWindow } from "../../../lib";

/** Elements that never start a window drag. */
export const NO_DRAG_SELECTOR = "button, input, select, textarea, a, label, [data-no-drag]";

export function startWindowDrag(event: PointerEvent<Element>): void {
  if (event.button !== 0) return;
  const target = event.target;
  if (target instanceof Element && target.closest(NO_DRAG_SELECTOR)) return;
  currentWindow()
    .startDragging()
    .catch(() => {
      // Outside the desktop shell there is no window to move.
    });
}

export function DragRegion({ onPointerDown, ...rest }: HTMLAttributes<HTMLDivElement>) {
  return (
    <div
      data-drag-region=""
      {...rest}
      onPointerDown={(event) => {
        onPointerDown?.(event);
        startWindowDrag(event);
      }}
    />
  );
}
