// One pointer followed from press to release. Whatever way it stops (release, cancel, lost
// capture, the window losing focus, or the caller ending it) `end` runs exactly once.

export type PointerEndReason = "up" | "cancel";

export interface PointerSessionHandlers {
  move: (event: PointerEvent) => void;
  end: (reason: PointerEndReason, event: PointerEvent | null) => void;
}

export interface PointerSession {
  /** Stops following the pointer, calling `end` with "cancel" if it is still running. */
  stop: () => void;
}

export function followPointer(
  pointerId: number,
  handlers: PointerSessionHandlers,
  captureElement: Element | null = null,
  target: Window = window,
): PointerSession {
  let running = true;
  const finish = (reason: PointerEndReason, event: PointerEvent | null) => {
    if (!running) return;
    running = false;
    target.removeEventListener("pointermove", onMove);
    target.removeEventListener("pointerup", onUp);
    target.removeEventListener("pointercancel", onCancel);
    target.removeEventListener("blur", onBlur);
    captureElement?.removeEventListener("lostpointercapture", onLost);
    handlers.end(reason, event);
  };
  const mine = (event: PointerEvent) => event.pointerId === pointerId;
  const onMove = (event: PointerEvent) => {
    if (mine(event)) handlers.move(event);
  };
  const onUp = (event: PointerEvent) => {
    if (mine(event)) finish("up", event);
  };
  const onCancel = (event: PointerEvent) => {
    if (mine(event)) finish("cancel", event);
  };
  const onLost = (event: Event) => {
    const pointer = event as PointerEvent;
    if (pointer.pointerId === undefined || mine(pointer)) finish("cancel", null);
  };
  const onBlur = () => finish("cancel", null);
  target.addEventListener("pointermove", onMove);
  target.addEventListener("pointerup", onUp);
  target.addEventListener("pointercancel", onCancel);
  target.addEventListener("blur", onBlur);
  captureElement?.addEventListener("lostpointercapture", onLost);
  return { stop: () => finish("cancel", null) };
}
