// Dragging the line between neighbouring frames: both sides resize together, the gap snapping
// to the page's thirds and middle unless Alt is held. One undo step per drag.
import { useEffect, useRef } from "react";
import type { AlbumEditor } from "../../editor";
import type { AlbumSpread, Rect } from "../../model";
import {
  clampDividerEdge,
  dividerBounds,
  dividerPage,
  snapDividerEdge,
  type FrameDivider,
} from "../lib/dividers";
import { followPointer, type PointerSession } from "../lib/pointer_session";

export function useDividerDrag(
  editor: AlbumEditor,
  spread: AlbumSpread,
  stageRef: React.RefObject<HTMLElement | null>,
) {
  const editorRef = useRef(editor);
  editorRef.current = editor;
  const session = useRef<PointerSession | null>(null);

  useEffect(() => () => session.current?.stop(), []);

  return (event: React.PointerEvent<HTMLElement>, divider: FrameDivider) => {
    if (event.button !== 0 || session.current) return;
    const stage = stageRef.current?.getBoundingClientRect();
    if (!stage) return;
    event.preventDefault();
    event.stopPropagation();
    const size = divider.axis === "x" ? stage.width : stage.height;
    const start = divider.axis === "x" ? event.clientX : event.clientY;
    const boundsById = new Map<string, Rect>(
      spread.frames.filter((frame) => frame.bounds).map((frame) => [frame.id, frame.bounds!]),
    );
    const slots = (ids: string[]) =>
      ids.map((id) => spread.frames.find((frame) => frame.id === id)?.slot ?? "");
    let began = false;
    let edge = divider.edge;
    let snapped = false;
    const element = event.currentTarget;
    try {
      element.setPointerCapture?.(event.pointerId);
    } catch {
      // Synthetic pointers cannot be captured; the window still hears them.
    }
    session.current = followPointer(
      event.pointerId,
      {
        move: (move) => {
          const proposed =
            divider.edge + ((divider.axis === "x" ? move.clientX : move.clientY) - start) / size;
          const next = move.altKey
            ? { edge: clampDividerEdge(divider, proposed), snapped: false }
            : snapDividerEdge(divider, proposed);
          if (next.edge === edge && began) return;
          edge = next.edge;
          snapped = next.snapped;
          if (!began) {
            began = true;
            editorRef.current.beginCropGesture();
          }
          editorRef.current.setFramesBoundsLive(
            spread.id,
            dividerBounds(divider, boundsById, edge),
          );
        },
        end: () => {
          session.current = null;
          if (!began) return;
          editorRef.current.endGeometryGesture({
            spreadId: spread.id,
            axis: divider.axis,
            pageSide: divider.pageSide,
            pageLayout:
              (divider.pageSide === "left" ? spread.leftLayout : spread.rightLayout) ?? "",
            delta: (edge - divider.edge) / dividerPage(divider).extent,
            beforeSlots: slots(divider.before),
            afterSlots: slots(divider.after),
            snapped,
          });
        },
      },
      element,
    );
  };
}
