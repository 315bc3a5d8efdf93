// The active spread as the canvas draws it: the picture, its frames, the dividers between them,
// the print guides, and the drop zones while photos are dragged from the tray.
import { useMemo, type MouseEvent, type ReactNode } from "react";
import type { AlbumEditor } from "../../editor";
import { frameAtPoint } from "../../finder";
import { DROP_ATTRIBUTES, sameDropTarget, type AlbumDropTarget } from "../../drag";
import {
  coverFrameBounds,
  FULL_PAGE,
  isCoverSpread,
  visibleFrames,
  type AlbumSpread,
  type PageSide,
  type SpreadFrame,
} from "../../model";
import { joinClassNames } from "../../../ui";
import { frameDividers } from "../lib/dividers";
import type { FaceTrimIssue, PrintGuideRects } from "../lib/print_guides";
import type { useFrameGestures } from "../hooks/use_frame_gestures";
import { AlbumFrame } from "./album_frame";
import { SpreadPreview } from "./spread_preview";

export interface FinderRequest {
  spreadId: string;
  /** The page under the pointer, for a right click outside any frame. */
  side?: PageSide;
  /** The empty frame to fill. */
  frameId?: string;
  x: number;
  y: number;
}

export interface SpreadStageProps {
  editor: AlbumEditor;
  spread: AlbumSpread;
  index: number;
  stageRef: React.RefObject<HTMLDivElement | null>;
  gestures: ReturnType<typeof useFrameGestures>;
  onDividerPointerDown: (
    event: React.PointerEvent<HTMLElement>,
    divider: ReturnType<typeof frameDividers>[number],
  ) => void;
  guides: PrintGuideRects | null;
  issues: readonly FaceTrimIssue[];
  /** A template tried on one page: the spread is drawn re-laid and nothing is editable. */
  previewSide: PageSide | null;
  dragPhotoIds: readonly string[];
  dropTarget: AlbumDropTarget | null;
  onDropPhoto: (frame: SpreadFrame, photoId: string, asLayer: boolean) => void;
  onOpenFinder?: (request: FinderRequest) => void;
  onOpenFrameMenu?: (request: { spreadId: string; frameId: string; x: number; y: number }) => void;
  renderEmptyPagePanel?: (args: { spread: AlbumSpread; sides: PageSide[] }) => ReactNode;
  emptySides: readonly PageSide[];
}

const DIVIDER_HANDLE = 0.012;
const guideTint = "pointer-events-none absolute";

function PrintGuides({ guides, cover }: { guides: PrintGuideRects; cover: boolean }) {
  const { trimX, trimY, safeX, safeY, gutterHalf } = guides;
  const pct = (value: number) => `${value * 100}%`;
  return (
    <div className="pointer-events-none absolute inset-0" data-testid="album-print-guides">
      <div
        className={`${guideTint} inset-x-0 top-0 bg-red-500/25`}
        style={{ height: pct(trimY) }}
      />
      <div
        className={`${guideTint} inset-x-0 bottom-0 bg-red-500/25`}
        style={{ height: pct(trimY) }}
      />
      <div
        className={`${guideTint} inset-y-0 left-0 bg-red-500/25`}
        style={{ width: pct(trimX) }}
      />
      <div
        className={`${guideTint} inset-y-0 right-0 bg-red-500/25`}
        style={{ width: pct(trimX) }}
      />
      <div
        className={`${guideTint} border border-dashed border-sky-500/80`}
        style={{ left: pct(safeX), right: pct(safeX), top: pct(safeY), bottom: pct(safeY) }}
      />
      {!cover && gutterHalf > 0 && (
        <div
          className={`${guideTint} inset-y-0 bg-amber-400/25`}
          style={{ left: pct(0.5 - gutterHalf), width: pct(2 * gutterHalf) }}
        />
      )}
    </div>
  );
}

export function SpreadStage({
  editor,
  spread,
  index,
  stageRef,
  gestures,
  onDividerPointerDown,
  guides,
  issues,
  previewSide,
  dragPhotoIds,
  dropTarget,
  onDropPhoto,
  onOpenFinder,
  onOpenFrameMenu,
  renderEmptyPagePanel,
  emptySides,
}: SpreadStageProps) {
  const cover = isCoverSpread(spread);
  const { doc, photoById, selection } = editor;
  const albumWidth = doc.albumSize?.width_in ?? 12;
  const albumHeight = doc.albumSize?.height_in ?? 12;
  const areaAspect = cover ? albumWidth / albumHeight : (2 * albumWidth) / albumHeight;
  const dividers = useMemo(
    () => (previewSide ? [] : frameDividers(spread, editor.gap)),
    [spread, editor.gap, previewSide],
  );
  const riskByFrame = useMemo(() => {
    const risks = new Map<string, FaceTrimIssue["reason"]>();
    for (const issue of issues) {
      if (risks.get(issue.frameId) !== "gutter") risks.set(issue.frameId, issue.reason);
    }
    return risks;
  }, [issues]);
  const dragging = dragPhotoIds.length > 0;
  const draggedPhotoId = dragPhotoIds[0] ?? null;
  const swap = gestures.swap;

  const onStageContextMenu = (event: MouseEvent<HTMLDivElement>) => {
    if (cover || !onOpenFinder || event.target !== event.currentTarget) return;
    event.preventDefault();
    const rect = event.currentTarget.getBoundingClientRect();
    const side: PageSide = event.clientX < rect.left + rect.width / 2 ? "left" : "right";
    onOpenFinder({ spreadId: spread.id, side, x: event.clientX, y: event.clientY });
  };

  // The empty-page panel covers its page's empty frames: a right click on it still reaches the
  // frame under the pointer, else the page.
  const onEmptyPanelContextMenu = (event: MouseEvent<HTMLDivElement>) => {
    const stage = stageRef.current;
    if (!onOpenFinder || !stage) return;
    event.preventDefault();
    event.stopPropagation();
    const rect = stage.getBoundingClientRect();
    const x = (event.clientX - rect.left) / rect.width;
    const frame = frameAtPoint(spread, x, (event.clientY - rect.top) / rect.height);
    const at = { spreadId: spread.id, x: event.clientX, y: event.clientY };
    if (frame && !frame.photoId) onOpenFinder({ ...at, frameId: frame.id });
    else onOpenFinder({ ...at, side: x < 0.5 ? "left" : "right" });
  };

  const frameTargetLabel = (frame: SpreadFrame) => {
    if (swap && swap.targetId === frame.id) return frame.photoId ? "Swap" : "Place here";
    if (
      dragging &&
      sameDropTarget(dropTarget, { kind: "frame", spreadId: spread.id, frameId: frame.id })
    ) {
      return frame.photoId ? "Replace" : "Place here";
    }
    return null;
  };

  const emptyPanel =
    !dragging && !previewSide && renderEmptyPagePanel && emptySides.length > 0
      ? renderEmptyPagePanel({ spread, sides: [...emptySides] })
      : null;

  return (
    <div
      ref={stageRef}
      className="relative h-full w-full bg-white shadow-[0_10px_30px_rgba(0,0,0,0.18)]"
      data-testid="album-canvas-stage"
      data-spread-id={spread.id}
      onContextMenu={onStageContextMenu}
    >
      <div className="pointer-events-none absolute inset-0">
        <SpreadPreview doc={doc} spread={spread} index={index} photoById={photoById} fill />
      </div>
      {!previewSide &&
        visibleFrames(spread).map((frame) => {
          const bounds = coverFrameBounds(spread, frame.bounds ?? FULL_PAGE);
          const selected =
            selection?.type === "frame" &&
            selection.spreadId === spread.id &&
            selection.frameId === frame.id;
          return (
            <AlbumFrame
              key={frame.id}
              spreadId={spread.id}
              frame={frame}
              bounds={bounds}
              photo={frame.photoId ? photoById.get(frame.photoId) : undefined}
              selected={selected}
              areaAspect={areaAspect}
              pagesWide={cover ? 1 : 2}
              albumWidthIn={albumWidth}
              faceRisk={guides ? (riskByFrame.get(frame.id) ?? null) : null}
              targetLabel={frameTargetLabel(frame)}
              draggedPhotoId={draggedPhotoId}
              onSelect={() => editor.selectFrame(spread.id, frame.id)}
              onPointerDown={(event) => gestures.onFramePointerDown(event, frame)}
              onHandlePointerDown={(event, handle) =>
                gestures.onHandlePointerDown(event, frame, handle)
              }
              onDropPhoto={(photoId, asLayer) => onDropPhoto(frame, photoId, asLayer)}
              onContextMenu={(event) => {
                event.preventDefault();
                event.stopPropagation();
                editor.selectFrame(spread.id, frame.id);
                const at = { spreadId: spread.id, x: event.clientX, y: event.clientY };
                if (frame.photoId) onOpenFrameMenu?.({ ...at, frameId: frame.id });
                else onOpenFinder?.({ ...at, frameId: frame.id });
              }}
            />
          );
        })}
      {dividers.map((divider) => {
        const centre = divider.edge + divider.gap / 2;
        const along = {
          start: `${divider.span[0] * 100}%`,
          size: `${(divider.span[1] - divider.span[0]) * 100}%`,
        };
        const thickness = `${DIVIDER_HANDLE * 100}%`;
        const style =
          divider.axis === "x"
            ? {
                left: `calc(${centre * 100}% - ${DIVIDER_HANDLE * 50}%)`,
                width: thickness,
                top: along.start,
                height: along.size,
              }
            : {
                top: `calc(${centre * 100}% - ${DIVIDER_HANDLE * 50}%)`,
                height: thickness,
                left: along.start,
                width: along.size,
              };
        return (
          <div
            key={divider.id}
            data-testid="album-frame-divider"
            data-divider-axis={divider.axis}
            data-divider-side={divider.pageSide}
            data-divider-edge={divider.edge}
            data-divider-gap={divider.gap}
            title="Drag to resize neighbouring photos together · Alt to skip snapping"
            onPointerDown={(event) => onDividerPointerDown(event, divider)}
            className={joinClassNames(
              "group/divider absolute z-20 flex touch-none items-center justify-center",
              divider.axis === "x" ? "cursor-col-resize" : "cursor-row-resize",
            )}
            style={style}
          >
            <span
              className={joinClassNames(
                "rounded-full bg-nobra-primary/0 transition-colors group-hover/divider:bg-nobra-primary",
                divider.axis === "x" ? "h-8 max-h-full w-1" : "h-1 w-8 max-w-full",
              )}
            />
          </div>
        );
      })}
      {guides && <PrintGuides guides={guides} cover={cover} />}
      {guides &&
        issues.map((issue, position) => (
          <div
            key={`${issue.frameId}-${position}`}
            data-testid="album-face-issue"
            className="pointer-events-none absolute border-2 border-dashed border-red-600"
            style={{
              left: `${issue.box.x * 100}%`,
              top: `${issue.box.y * 100}%`,
              width: `${issue.box.w * 100}%`,
              height: `${issue.box.h * 100}%`,
            }}
          />
        ))}
      {previewSide && (
        <div
          className="pointer-events-none absolute inset-y-0 w-1/2 ring-2 ring-inset ring-nobra-primary"
          style={{ left: previewSide === "left" ? 0 : "50%" }}
        >
          <span className="absolute left-1/2 top-2 -translate-x-1/2 rounded bg-nobra-primary px-2 py-0.5 text-[11px] font-medium text-white">
            Preview · click to use
          </span>
        </div>
      )}
      {emptyPanel && (
        <div
          className="absolute inset-y-0 z-30"
          onContextMenu={onEmptyPanelContextMenu}
          style={
            emptySides.length === 2
              ? { left: 0, right: 0 }
              : { left: emptySides[0] === "left" ? 0 : "50%", width: "50%" }
          }
        >
          {emptyPanel}
        </div>
      )}
      {dragging && (
        <div className="absolute inset-x-0 -top-12 z-40 flex justify-center gap-3">
          {!cover && (
            <div
              {...{ [DROP_ATTRIBUTES.drop]: "spread", [DROP_ATTRIBUTES.spreadId]: spread.id }}
              className={joinClassNames(
                "rounded-full px-4 py-2 text-xs font-medium shadow",
                sameDropTarget(dropTarget, { kind: "spread", spreadId: spread.id })
                  ? "bg-nobra-primary text-white"
                  : "bg-white text-nobra-text",
              )}
            >
              {dragPhotoIds.length === 1
                ? "＋ Add photo to this spread"
                : `＋ Add ${dragPhotoIds.length} photos to this spread`}
            </div>
          )}
          <div
            {...{
              [DROP_ATTRIBUTES.drop]: "new-spread",
              [DROP_ATTRIBUTES.afterSpreadId]: spread.id,
            }}
            className={joinClassNames(
              "rounded-full px-4 py-2 text-xs font-medium shadow",
              sameDropTarget(dropTarget, { kind: "new-spread", afterSpreadId: spread.id })
                ? "bg-nobra-primary text-white"
                : "bg-white text-nobra-text",
            )}
          >
            New spread after this one
          </div>
        </div>
      )}
    </div>
  );
}
