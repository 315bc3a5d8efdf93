// Pointer gestures on the canvas's frames: pan the photo, move (Shift) or resize the frame, a
// double press to reset the crop, dragging a photo out of its frame to swap it, and the wheel.
// Every gesture becomes one undo step: the crop gesture begins with the first real change and
// ends on release, cancel, lost capture, blur or unmount.
import { useEffect, useRef, useState } from "react";
import type { AlbumEditor } from "../../editor";
import {
  clamp,
  cropAspectValue,
  panStepPerPixel,
  photoAspect,
  type Rect,
  type ResizeHandle,
  type SpreadFrame,
} from "../../model";
import {
  isDoublePress,
  isOutside,
  movedRect,
  pannedBy,
  resizedRect,
  SWAP_DISTANCE_PX,
  type Press,
} from "../lib/canvas_geometry";
import { createDragGhost, type DragGhost } from "../lib/drag_ghost";
import { followPointer, type PointerSession } from "../lib/pointer_session";
import { DROP_ATTRIBUTES } from "../../drag";

/** The wheel's crop gesture ends this long after its last event. */
export const WHEEL_GESTURE_MS = 250;

const FIXED_ASPECTS = new Set(["1:1", "4:5", "3:2", "16:9"]);

export interface SwapState {
  sourceId: string;
  targetId: string | null;
}

export interface FrameGestureOptions {
  editor: AlbumEditor;
  spreadId: string;
  /** The element covering the spread's drawn area (a cover's board for covers). */
  stageRef: React.RefObject<HTMLElement | null>;
  /** A frame's bounds as drawn on the stage. */
  boundsOf: (frame: SpreadFrame) => Rect;
  photoUrlOf: (frame: SpreadFrame) => string;
}

type Mode = "pan" | "move" | "resize" | "swap";

interface Gesture {
  mode: Mode;
  /** The pan or move that a swap interrupted, resumed back inside the frame. */
  resumeMode: "pan" | "move";
  frameId: string;
  photoId: string | null;
  handle: ResizeHandle;
  frameElement: HTMLElement;
  startX: number;
  startY: number;
  startBounds: Rect;
  startPan: { x: number; y: number };
  stage: { width: number; height: number };
  step: { x: number; y: number };
  began: boolean;
  ghost: DragGhost | null;
  targetId: string | null;
  targetHasPhoto: boolean;
  session: PointerSession | null;
}

/** How far the photo's pan moves per pixel, from the shown image's natural size when known. */
function panStepFor(frame: SpreadFrame, element: HTMLElement, fallbackAspect: number) {
  const rect = element.getBoundingClientRect();
  const image = element.ownerDocument.querySelector<HTMLImageElement>(
    `[data-preview-frame-id="${CSS.escape(frame.id)}"] img`,
  );
  const natural =
    image && image.naturalWidth > 0 && image.naturalHeight > 0
      ? image.naturalWidth / image.naturalHeight
      : fallbackAspect;
  return panStepPerPixel(frame.crop, rect.width, rect.height, natural);
}

export function useFrameGestures({
  editor,
  spreadId,
  stageRef,
  boundsOf,
  photoUrlOf,
}: FrameGestureOptions) {
  const editorRef = useRef(editor);
  editorRef.current = editor;
  const gesture = useRef<Gesture | null>(null);
  const lastPress = useRef<(Press & { frameId: string }) | null>(null);
  const wheelTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const [swap, setSwap] = useState<SwapState | null>(null);

  const frameOf = (frameId: string) =>
    editorRef.current.doc.spreads
      .find((spread) => spread.id === spreadId)
      ?.frames.find((frame) => frame.id === frameId);

  const beginOnce = (active: Gesture) => {
    if (active.began) return;
    active.began = true;
    editorRef.current.beginCropGesture();
  };

  const leaveSwap = (active: Gesture, event: PointerEvent) => {
    active.ghost?.remove();
    active.ghost = null;
    active.targetId = null;
    active.mode = active.resumeMode;
    // The pan or move starts again from here, on the photo as it was before the drag left.
    const frame = frameOf(active.frameId);
    active.startX = event.clientX;
    active.startY = event.clientY;
    if (frame) {
      active.startBounds = boundsOf(frame);
      active.startPan = { x: frame.crop.panX, y: frame.crop.panY };
    }
    setSwap(null);
  };

  const enterSwap = (active: Gesture) => {
    // The live change so far is dropped; the swap is its own undo step.
    if (active.began) editorRef.current.cancelCropGesture();
    active.began = false;
    active.resumeMode = active.mode === "move" ? "move" : "pan";
    active.mode = "swap";
    const frame = frameOf(active.frameId);
    active.ghost = createDragGhost(
      frame ? photoUrlOf(frame) : "",
      active.frameElement.getBoundingClientRect(),
      active.frameElement,
    );
    setSwap({ sourceId: active.frameId, targetId: null });
  };

  const swapTargetAt = (x: number, y: number, sourceId: string) => {
    const element = document.elementFromPoint(x, y)?.closest(`[${DROP_ATTRIBUTES.frame}]`);
    if (!element || element.getAttribute(DROP_ATTRIBUTES.frameSpreadId) !== spreadId) return null;
    const frameId = element.getAttribute(DROP_ATTRIBUTES.frameId);
    if (!frameId || frameId === sourceId) return null;
    return frameId;
  };

  const onMove = (event: PointerEvent) => {
    const active = gesture.current;
    if (!active) return;
    const dx = event.clientX - active.startX;
    const dy = event.clientY - active.startY;
    if (active.mode === "swap") {
      active.ghost?.moveTo(event.clientX, event.clientY);
      if (
        !isOutside(active.frameElement.getBoundingClientRect(), event.clientX, event.clientY, 0)
      ) {
        leaveSwap(active, event);
        return;
      }
      const targetId = swapTargetAt(event.clientX, event.clientY, active.frameId);
      if (targetId !== active.targetId) {
        active.targetId = targetId;
        active.targetHasPhoto = !!(targetId && frameOf(targetId)?.photoId);
        active.ghost?.setTarget(targetId ? (active.targetHasPhoto ? "Swap" : "Place here") : null);
        setSwap({ sourceId: active.frameId, targetId });
      }
      return;
    }
    if (
      active.mode !== "resize" &&
      active.photoId &&
      isOutside(
        active.frameElement.getBoundingClientRect(),
        event.clientX,
        event.clientY,
        SWAP_DISTANCE_PX,
      )
    ) {
      enterSwap(active);
      onMove(event);
      return;
    }
    if (dx === 0 && dy === 0) return;
    beginOnce(active);
    const live = editorRef.current;
    const { width, height } = active.stage;
    if (active.mode === "pan") {
      live.updateFrameCropLive(spreadId, active.frameId, {
        panX: pannedBy(active.startPan.x, dx, active.step.x),
        panY: pannedBy(active.startPan.y, dy, active.step.y),
      });
    } else if (active.mode === "move") {
      live.updateFrameBoundsLive(
        spreadId,
        active.frameId,
        movedRect(active.startBounds, dx / width, dy / height),
        { anchor: "move" },
      );
    } else {
      const frame = frameOf(active.frameId);
      const aspectId = frame?.crop.aspectRatio ?? "free";
      const value = FIXED_ASPECTS.has(aspectId) ? cropAspectValue(aspectId) : null;
      // A fixed aspect on screen, as a shape in the spread's unit square.
      const unitAspect = value ? value / (width / Math.max(height, 1)) : null;
      live.updateFrameBoundsLive(
        spreadId,
        active.frameId,
        resizedRect(active.startBounds, active.handle, dx / width, dy / height, unitAspect),
        { anchor: active.handle },
      );
    }
  };

  const onEnd = (reason: "up" | "cancel") => {
    const active = gesture.current;
    gesture.current = null;
    if (!active) return;
    const live = editorRef.current;
    if (active.mode === "swap") {
      active.ghost?.remove();
      setSwap(null);
      if (reason !== "up" || !active.targetId || !active.photoId) return;
      if (active.targetHasPhoto) {
        live.swapFramePhotos(spreadId, active.frameId, spreadId, active.targetId);
      } else {
        live.replacePhotoInFrame(spreadId, active.targetId, active.photoId);
      }
      return;
    }
    if (active.began) live.endCropGesture();
  };

  const start = (
    event: React.PointerEvent<HTMLElement>,
    frame: SpreadFrame,
    mode: "pan" | "move" | "resize",
    handle: ResizeHandle,
    frameElement: HTMLElement,
  ) => {
    const stage = stageRef.current?.getBoundingClientRect();
    if (!stage) return;
    const photo = frame.photoId ? editorRef.current.photoById.get(frame.photoId) : undefined;
    const active: Gesture = {
      mode,
      resumeMode: mode === "move" ? "move" : "pan",
      frameId: frame.id,
      photoId: frame.photoId,
      handle,
      frameElement,
      startX: event.clientX,
      startY: event.clientY,
      startBounds: boundsOf(frame),
      startPan: { x: frame.crop.panX, y: frame.crop.panY },
      stage: { width: Math.max(stage.width, 1), height: Math.max(stage.height, 1) },
      step:
        mode === "pan"
          ? panStepFor(frame, frameElement, photo ? photoAspect(photo) : 1)
          : { x: 0, y: 0 },
      began: false,
      ghost: null,
      targetId: null,
      targetHasPhoto: false,
      session: null,
    };
    gesture.current = active;
    editorRef.current.selectFrame(spreadId, frame.id);
    try {
      frameElement.setPointerCapture?.(event.pointerId);
    } catch {
      // A synthetic or finished pointer cannot be captured; the window still hears it.
    }
    active.session = followPointer(
      event.pointerId,
      { move: onMove, end: (reason) => onEnd(reason) },
      frameElement,
    );
  };

  const onFramePointerDown = (event: React.PointerEvent<HTMLElement>, frame: SpreadFrame) => {
    if (event.button !== 0 || gesture.current) return;
    event.stopPropagation();
    const element = event.currentTarget;
    if (!frame.photoId) {
      start(event, frame, "move", "move", element);
      return;
    }
    const press = { at: event.timeStamp, x: event.clientX, y: event.clientY, frameId: frame.id };
    const previous = lastPress.current;
    if (previous?.frameId === frame.id && isDoublePress(previous, press)) {
      lastPress.current = null;
      editorRef.current.selectFrame(spreadId, frame.id);
      editorRef.current.resetFrameFocalPoint(spreadId, frame.id);
      return;
    }
    lastPress.current = press;
    start(event, frame, event.shiftKey ? "move" : "pan", "move", element);
  };

  const onHandlePointerDown = (
    event: React.PointerEvent<HTMLElement>,
    frame: SpreadFrame,
    handle: ResizeHandle,
  ) => {
    if (event.button !== 0 || gesture.current) return;
    event.stopPropagation();
    const frameElement = event.currentTarget.closest<HTMLElement>(`[${DROP_ATTRIBUTES.frame}]`);
    if (frameElement) start(event, frame, "resize", handle, frameElement);
  };

  /** Wheel over the selected frame pans its photo; returns whether it took the event. */
  const onFrameWheel = (event: WheelEvent, frameId: string, element: HTMLElement) => {
    // Wheel events come faster than renders: read the frame as it is now.
    const frame = frameOf(frameId);
    if (event.ctrlKey || !frame?.photoId || gesture.current) return false;
    const live = editorRef.current;
    const photo = live.photoById.get(frame.photoId);
    const step = panStepFor(frame, element, photo ? photoAspect(photo) : 1);
    if (!wheelTimer.current) live.beginCropGesture();
    else clearTimeout(wheelTimer.current);
    live.updateFrameCropLive(spreadId, frame.id, {
      panX: clamp(frame.crop.panX + event.deltaX * step.x, 0, 1),
      panY: clamp(frame.crop.panY + event.deltaY * step.y, 0, 1),
    });
    wheelTimer.current = setTimeout(() => {
      wheelTimer.current = null;
      editorRef.current.endCropGesture();
    }, WHEEL_GESTURE_MS);
    return true;
  };

  // Leaving the canvas ends whatever was running, as one undo step.
  useEffect(
    () => () => {
      gesture.current?.session?.stop();
      if (wheelTimer.current) {
        clearTimeout(wheelTimer.current);
        wheelTimer.current = null;
        editorRef.current.endCropGesture();
      }
    },
    [],
  );

  return { onFramePointerDown, onHandlePointerDown, onFrameWheel, swap };
}
