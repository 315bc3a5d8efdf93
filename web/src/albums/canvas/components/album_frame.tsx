// One frame over the spread picture: selection, resize handles, badges, and drops from the tray
// or from other windows. The photo itself is drawn by the spread picture underneath.
import type { DragEvent, KeyboardEvent, MouseEvent, PointerEvent } from "react";
import { DROP_ATTRIBUTES } from "../../drag";
import {
  boundsToStyle,
  isLowResolutionForFrame,
  PAGE_WIDTH_UNITS,
  rectAspectOnScreen,
  type AlbumPhoto,
  type Rect,
  type ResizeHandle,
  type SpreadFrame,
} from "../../model";
import { joinClassNames } from "../../../ui";
import type { FaceTrimReason } from "../lib/print_guides";
import { frameAspectBadge, frameSizeBadge } from "../lib/spread_texts";

export const RESIZE_HANDLES: readonly Exclude<ResizeHandle, "move">[] = [
  "corner-nw",
  "corner-ne",
  "corner-sw",
  "corner-se",
  "edge-e",
  "edge-w",
  "edge-n",
  "edge-s",
];

const HANDLE_PLACES: Record<Exclude<ResizeHandle, "move">, string> = {
  "corner-nw": "left-0 top-0 -translate-x-1/2 -translate-y-1/2 cursor-nwse-resize",
  "corner-ne": "right-0 top-0 translate-x-1/2 -translate-y-1/2 cursor-nesw-resize",
  "corner-sw": "left-0 bottom-0 -translate-x-1/2 translate-y-1/2 cursor-nesw-resize",
  "corner-se": "right-0 bottom-0 translate-x-1/2 translate-y-1/2 cursor-nwse-resize",
  "edge-e": "right-0 top-1/2 translate-x-1/2 -translate-y-1/2 cursor-ew-resize",
  "edge-w": "left-0 top-1/2 -translate-x-1/2 -translate-y-1/2 cursor-ew-resize",
  "edge-n": "left-1/2 top-0 -translate-x-1/2 -translate-y-1/2 cursor-ns-resize",
  "edge-s": "left-1/2 bottom-0 -translate-x-1/2 translate-y-1/2 cursor-ns-resize",
};

const FACE_BADGES: Record<FaceTrimReason, { text: string; title: string }> = {
  gutter: {
    text: "Face in gutter",
    title: "A face sits in the binding gutter — it may disappear into the fold",
  },
  trim: {
    text: "Face near trim",
    title: "A face is close to the trim edge — it may be cut off when printed",
  },
};

export interface AlbumFrameProps {
  spreadId: string;
  frame: SpreadFrame;
  /** The frame's bounds on the drawn area. */
  bounds: Rect;
  photo: AlbumPhoto | undefined;
  selected: boolean;
  /** The drawn area's width over its height. */
  areaAspect: number;
  /** Frame widths count in pages: a page spread is two pages wide, a cover one. */
  pagesWide: number;
  albumWidthIn: number;
  faceRisk: FaceTrimReason | null;
  /** Highlighted as a drop or swap target, with the label to show. */
  targetLabel: string | null;
  onSelect: () => void;
  onPointerDown: (event: PointerEvent<HTMLElement>) => void;
  onHandlePointerDown: (event: PointerEvent<HTMLElement>, handle: ResizeHandle) => void;
  onDropPhoto: (photoId: string, asLayer: boolean) => void;
  /** The photo id a running tray drag carries, if any. */
  draggedPhotoId: string | null;
  onContextMenu: (event: MouseEvent<HTMLElement>) => void;
}

const badge = "rounded bg-black/65 px-1.5 py-0.5 text-[10px] font-medium text-white";

export function AlbumFrame({
  spreadId,
  frame,
  bounds,
  photo,
  selected,
  areaAspect,
  pagesWide,
  albumWidthIn,
  faceRisk,
  targetLabel,
  onSelect,
  onPointerDown,
  onHandlePointerDown,
  onDropPhoto,
  draggedPhotoId,
  onContextMenu,
}: AlbumFrameProps) {
  const lowRes =
    !!photo &&
    isLowResolutionForFrame(photo, bounds.w * pagesWide * PAGE_WIDTH_UNITS, albumWidthIn);
  const onKeyDown = (event: KeyboardEvent<HTMLElement>) => {
    if (event.key === "Enter" && event.target === event.currentTarget) {
      event.preventDefault();
      onSelect();
    }
  };
  const photoIdOf = (event: DragEvent) =>
    draggedPhotoId ||
    event.dataTransfer.getData("text/plain") ||
    event.dataTransfer.getData("text/photo-id");
  const onDrop = (event: DragEvent<HTMLElement>) => {
    const photoId = photoIdOf(event);
    if (!photoId) return;
    event.preventDefault();
    event.stopPropagation();
    onDropPhoto(photoId, event.altKey);
  };
  const face = faceRisk ? FACE_BADGES[faceRisk] : null;
  return (
    <div
      role="button"
      tabIndex={0}
      aria-pressed={selected}
      aria-label={photo ? photo.file_name : "Empty frame"}
      {...{
        [DROP_ATTRIBUTES.frame]: "",
        [DROP_ATTRIBUTES.frameSpreadId]: spreadId,
        [DROP_ATTRIBUTES.frameId]: frame.id,
      }}
      data-testid="album-frame"
      style={boundsToStyle(bounds)}
      className={joinClassNames(
        "group/frame touch-none outline-none",
        "data-[swap-source=true]:bg-black/40 data-[swap-source=true]:outline-dashed data-[swap-source=true]:outline-2 data-[swap-source=true]:outline-white",
        photo ? "cursor-grab" : "cursor-move",
        selected
          ? "z-10 ring-2 ring-nobra-primary"
          : "hover:ring-1 hover:ring-nobra-primary/60 focus-visible:ring-2 focus-visible:ring-nobra-primary",
        targetLabel && "ring-4 ring-nobra-primary bg-nobra-primary/20",
      )}
      onKeyDown={onKeyDown}
      onPointerDown={onPointerDown}
      onDragOver={(event) => event.preventDefault()}
      onDrop={onDrop}
      onContextMenu={onContextMenu}
    >
      {frame.role === "hero" && (
        <span className="pointer-events-none absolute inset-1 rounded-sm ring-1 ring-inset ring-pink-300/50" />
      )}
      {!photo && (
        <span className="pointer-events-none absolute inset-0 flex items-center justify-center border border-dashed border-black/20 bg-black/[0.03] text-center text-[11px] text-black/45">
          Drop or click tray photo
        </span>
      )}
      {targetLabel && (
        <span className="pointer-events-none absolute inset-0 flex items-center justify-center">
          <span className={badge}>{targetLabel}</span>
        </span>
      )}
      <span className="pointer-events-none absolute left-1 top-1 flex flex-wrap gap-1">
        {selected && <span className={badge}>{frameSizeBadge(bounds.w, bounds.h)}</span>}
        {selected && (
          <span className={badge}>
            {frameAspectBadge(frame.crop.aspectRatio, rectAspectOnScreen(bounds, areaAspect))}
          </span>
        )}
        {selected && frame.crop.fit === "fit" && <span className={badge}>Fit</span>}
        {lowRes && <span className={joinClassNames(badge, "bg-amber-600/90")}>Low res</span>}
        {face && (
          <span title={face.title} className={joinClassNames(badge, "bg-red-600/90")}>
            {face.text}
          </span>
        )}
      </span>
      {selected &&
        RESIZE_HANDLES.map((handle) => (
          <span
            key={handle}
            data-handle={handle}
            aria-hidden
            onPointerDown={(event) => onHandlePointerDown(event, handle)}
            className={joinClassNames(
              "absolute h-3 w-3 rounded-sm border border-nobra-primary bg-white shadow",
              HANDLE_PLACES[handle],
            )}
          />
        ))}
    </div>
  );
}
