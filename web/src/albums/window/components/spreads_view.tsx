// The window's body by view: in the edit view the photo tray, the active spread with the break
// strip under it and the timeline along the bottom; in the overview every spread as a tile.
import type { ReactNode } from "react";
import type { AlbumEditor } from "../../editor";
import { EmptySpreadFiller, frameAtPoint, useFinderOverlays } from "../../finder";
import { emptyPageSides } from "../../layout";
import { isCoverSpread } from "../../model";
import { joinClassNames } from "../../../ui";
import type { CanvasView } from "../lib/shortcuts";
import { SpreadPreview } from "./spread_preview";
import {
  BreakSpreadStrip,
  PhotoTray,
  SpreadOverview,
  SpreadTimeline,
  type PhotoDrag,
} from "../../tray";

export interface SpreadsViewProps {
  editor: AlbumEditor;
  view: CanvasView;
  openCommentsBySpread: ReadonlyMap<string, number>;
  onEditSpread: (spreadId: string) => void;
  /** The window's photo drag, shared by the tray, the canvas and the timeline. */
  photoDrag?: PhotoDrag;
  /** The edit view's right-hand panel (the inspector, or the feedback panel when open). */
  rightPanel?: ReactNode;
}

export function SpreadsView({
  editor,
  view,
  openCommentsBySpread,
  onEditSpread,
  photoDrag,
  rightPanel,
}: SpreadsViewProps) {
  const { doc, activeSpread } = editor;
  const finder = useFinderOverlays(editor);
  if (view === "overview") {
    return <SpreadOverview editor={editor} onEditSpread={onEditSpread} />;
  }
  const activeIndex = activeSpread ? doc.spreads.indexOf(activeSpread) : -1;
  const emptySides =
    activeSpread && !isCoverSpread(activeSpread) ? emptyPageSides(doc, activeSpread) : [];
  return (
    <div className="flex h-full min-h-0 flex-col">
      <div className="flex min-h-0 flex-1">
        <PhotoTray
          editor={editor}
          dragPhotoIds={photoDrag?.dragPhotoIds}
          onDragPhotos={photoDrag?.onDragPhotos}
          onDragPoint={photoDrag?.onDragPoint}
          onDropTarget={photoDrag?.onDropTarget}
          onDrop={photoDrag?.onDrop}
        />
        <div className="flex min-w-0 flex-1 flex-col">
          <main
            data-tour="editor-canvas"
            className="flex min-h-0 min-w-0 flex-1 items-center justify-center overflow-auto bg-[#eceae6] p-10 dark:bg-black/30"
          >
            {activeSpread && (
              <div
                className="relative w-full max-w-[1100px]"
                onContextMenu={(event) => {
                  const box = event.currentTarget.getBoundingClientRect();
                  const frame = frameAtPoint(
                    activeSpread,
                    (event.clientX - box.left) / box.width,
                    (event.clientY - box.top) / box.height,
                  );
                  if (!frame) return;
                  event.preventDefault();
                  finder.openForFrame({
                    spreadId: activeSpread.id,
                    frameId: frame.id,
                    x: event.clientX,
                    y: event.clientY,
                  });
                }}
              >
                <SpreadPreview
                  doc={doc}
                  spread={activeSpread}
                  index={activeIndex}
                  photoById={editor.photoById}
                  dropFrames
                />
                {emptySides.length > 0 && (
                  <div
                    className={joinClassNames(
                      "absolute inset-y-0 flex items-center justify-center p-4",
                      emptySides.length === 2
                        ? "inset-x-0"
                        : emptySides[0] === "left"
                          ? "left-0 w-1/2"
                          : "right-0 w-1/2",
                    )}
                  >
                    <EmptySpreadFiller
                      editor={editor}
                      spread={activeSpread}
                      side={emptySides.length === 2 ? undefined : emptySides[0]}
                    />
                  </div>
                )}
              </div>
            )}
            {finder.overlay}
          </main>
          <BreakSpreadStrip editor={editor} />
        </div>
        {rightPanel}
      </div>
      <SpreadTimeline
        editor={editor}
        dragPhotoIds={photoDrag?.dragPhotoIds}
        dropTarget={photoDrag?.dropTarget}
        commentCounts={openCommentsBySpread}
      />
    </div>
  );
}
