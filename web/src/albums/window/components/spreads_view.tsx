// The window's body by view: in the edit view the photo tray, the active spread with the break
// strip under it and the timeline along the bottom; in the overview every spread as a tile.
import type { AlbumEditor } from "../../editor";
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
}

export function SpreadsView({
  editor,
  view,
  openCommentsBySpread,
  onEditSpread,
  photoDrag,
}: SpreadsViewProps) {
  const { doc, activeSpread } = editor;
  if (view === "overview") {
    return <SpreadOverview editor={editor} onEditSpread={onEditSpread} />;
  }
  const activeIndex = activeSpread ? doc.spreads.indexOf(activeSpread) : -1;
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
          <main className="flex min-h-0 min-w-0 flex-1 items-center justify-center overflow-auto bg-[#eceae6] p-10 dark:bg-black/30">
            {activeSpread && (
              <div className="w-full max-w-[1100px]">
                <SpreadPreview
                  doc={doc}
                  spread={activeSpread}
                  index={activeIndex}
                  photoById={editor.photoById}
                  dropFrames
                />
              </div>
            )}
          </main>
          <BreakSpreadStrip editor={editor} />
        </div>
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
