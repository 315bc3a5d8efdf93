// The window's body by view: in the edit view the photo tray, the spread canvas with the break
// strip under it, the right-hand panel, and the timeline along the bottom; in the overview every spread as a tile.
import type { ReactNode } from "react";
import type { AlbumEditor } from "../../editor";
import { SpreadCanvas } from "../../canvas";
import { EmptySpreadFiller, useFinderOverlays } from "../../finder";
import type { CanvasView } from "../lib/shortcuts";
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
  const finder = useFinderOverlays(editor);
  if (view === "overview") {
    return <SpreadOverview editor={editor} onEditSpread={onEditSpread} />;
  }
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
          <main data-tour="editor-canvas" className="min-h-0 min-w-0 flex-1">
            <SpreadCanvas
              editor={editor}
              dragPhotoIds={photoDrag?.dragPhotoIds ?? undefined}
              dropTarget={photoDrag?.dropTarget}
              onOpenFinder={(request) => {
                const { spreadId, frameId, side, x, y } = request;
                if (frameId) finder.openFinder({ mode: "frame", spreadId, frameId, x, y });
                else if (side) finder.openFinder({ mode: "page", spreadId, side, x, y });
              }}
              onOpenFrameMenu={finder.openForFrame}
              renderEmptyPagePanel={({ spread, sides }) => (
                <EmptySpreadFiller
                  editor={editor}
                  spread={spread}
                  side={sides.length === 2 ? undefined : sides[0]}
                />
              )}
              footer={<BreakSpreadStrip editor={editor} />}
            />
            {finder.overlay}
          </main>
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
