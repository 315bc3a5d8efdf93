// One finder overlay at a time for a view: the frame menu or the photo finder. A right click on
// a frame with a photo opens the menu; on an empty frame it opens the finder straight away.
import { useCallback, useState, type ReactNode } from "react";
import type { AlbumEditor } from "../../editor";
import { FindPhotoPopover, type FindPhotoTarget } from "../components/find_photo_popover";
import { FrameContextMenu, type FrameMenuTarget } from "../components/frame_context_menu";

type Overlay =
  { kind: "menu"; target: FrameMenuTarget } | { kind: "finder"; target: FindPhotoTarget };

export function useFinderOverlays(editor: AlbumEditor): {
  openFinder: (target: FindPhotoTarget) => void;
  /** The right click on a frame: its menu, or the finder when it holds no photo. */
  openForFrame: (target: FrameMenuTarget) => void;
  overlay: ReactNode;
} {
  const [open, setOpen] = useState<Overlay | null>(null);
  const close = useCallback(() => setOpen(null), []);
  const openFinder = useCallback(
    (target: FindPhotoTarget) => setOpen({ kind: "finder", target }),
    [],
  );
  const openForFrame = useCallback(
    (target: FrameMenuTarget) => {
      const spread = editor.doc.spreads.find((entry) => entry.id === target.spreadId);
      const frame = spread?.frames.find((entry) => entry.id === target.frameId);
      if (!frame) return;
      setOpen(
        frame.photoId
          ? { kind: "menu", target }
          : { kind: "finder", target: { mode: "frame", ...target } },
      );
    },
    [editor.doc.spreads],
  );
  const overlay =
    open?.kind === "menu" ? (
      <FrameContextMenu
        editor={editor}
        target={open.target}
        onClose={close}
        onFindPhoto={openFinder}
        onFindForPage={openFinder}
      />
    ) : open?.kind === "finder" ? (
      <FindPhotoPopover editor={editor} target={open.target} onClose={close} />
    ) : null;
  return { openFinder, openForFrame, overlay };
}
