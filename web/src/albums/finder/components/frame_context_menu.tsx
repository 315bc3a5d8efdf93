// The menu a right click opens on a frame that holds a photo: find another photo for the spot or
// the page, fill or fit, rotate, reset the crop, or take the photo out.
import { useRef } from "react";
import { createPortal } from "react-dom";
import { usePickerDismiss } from "../../../ui";
import type { AlbumEditor } from "../../editor";
import {
  framePage,
  frameMenuItems,
  MENU_MARGIN,
  MENU_RESERVED_HEIGHT,
  MENU_WIDTH,
  placeAtPointer,
  type FrameMenuAction,
} from "../lib/finder_rules";
import type { FindPhotoTarget } from "./find_photo_popover";

export interface FrameMenuTarget {
  spreadId: string;
  frameId: string;
  x: number;
  y: number;
}

export interface FrameContextMenuProps {
  editor: AlbumEditor;
  target: FrameMenuTarget;
  onClose: () => void;
  /** Opens the finder for this frame. */
  onFindPhoto: (target: FindPhotoTarget) => void;
  /** Opens the finder for the frame's page. */
  onFindForPage: (target: FindPhotoTarget) => void;
}

export function FrameContextMenu({
  editor,
  target,
  onClose,
  onFindPhoto,
  onFindForPage,
}: FrameContextMenuProps) {
  const rootRef = useRef<HTMLDivElement>(null);
  usePickerDismiss(true, rootRef, onClose);
  const spread = editor.doc.spreads.find((entry) => entry.id === target.spreadId);
  const frame = spread?.frames.find((entry) => entry.id === target.frameId);
  if (!spread || !frame?.photoId) return null;
  const photoId = frame.photoId;
  const photo = editor.photoById.get(photoId);
  const { spreadId, frameId, x, y } = target;

  // The menu closes first, so a host that keeps one overlay at a time ends up showing the finder.
  const run = (action: FrameMenuAction) => {
    onClose();
    switch (action) {
      case "find":
        onFindPhoto({ mode: "frame", spreadId, frameId, x, y });
        break;
      case "find-page": {
        const side = framePage(spread, frame);
        if (side) onFindForPage({ mode: "page", spreadId, side, x, y });
        break;
      }
      case "fill":
      case "fit":
        editor.updateFrameCrop(spreadId, frameId, { fit: action });
        break;
      case "rotate-left":
      case "rotate-right":
        editor.rotateFrame(spreadId, frameId, action === "rotate-left" ? "left" : "right");
        break;
      case "reset-crop":
        editor.resetFrameCrop(spreadId, frameId);
        break;
      case "remove-relayout":
        editor.removePhotoAndRelayout(spreadId, photoId);
        break;
      case "clear":
        editor.setFramePhoto(spreadId, frameId, null);
        break;
    }
  };

  const place = placeAtPointer(
    target,
    { width: MENU_WIDTH, height: MENU_RESERVED_HEIGHT },
    MENU_MARGIN,
    { width: window.innerWidth, height: window.innerHeight },
  );
  return createPortal(
    <div
      ref={rootRef}
      data-context-menu=""
      data-testid="album-frame-menu"
      role="menu"
      aria-label="Frame"
      className="fixed z-[800] rounded-lg bg-nobra-bg py-1 text-[12px] text-nobra-fg shadow-2xl ring-1 ring-nobra-border"
      style={{ left: place.left, top: place.top, width: MENU_WIDTH }}
      onContextMenu={(event) => event.preventDefault()}
    >
      <p className="truncate px-3 py-1.5 text-[11px] font-semibold text-nobra-gray-400">
        {photo?.file_name || photoId}
      </p>
      {frameMenuItems(spread, frame).map((item) => (
        <button
          key={item.action}
          type="button"
          role={item.checked === undefined ? "menuitem" : "menuitemradio"}
          aria-checked={item.checked}
          onClick={() => run(item.action)}
          className="flex w-full items-center justify-between px-3 py-1.5 text-left hover:bg-nobra-overlay"
        >
          <span>{item.label}</span>
          {item.checked && <span aria-hidden="true">✓</span>}
        </button>
      ))}
    </div>,
    document.body,
  );
}
