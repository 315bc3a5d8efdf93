// The edit view's centre: the active spread large, with its template strips, the layout counter,
// print guides and zoom above it, and every frame gesture on it.
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import type { AlbumEditor } from "../../editor";
import { editorOperations } from "../../editor";
import type { AlbumDropTarget } from "../../drag";
import { emptyPageSides, spreadLayoutKey, spreadPhotoIds, suggestForPhotos } from "../../layout";
import {
  coverFrameBounds,
  coverRole,
  FULL_PAGE,
  isCoverSpread,
  oppositeCover,
  spineWidthIn,
  spreadLayoutLabel,
  spreadPageLabels,
  type AlbumSpread,
  type PageSide,
  type SpreadFrame,
} from "../../model";
import { albumPhotoPreviewUrl } from "../../data";
import { joinClassNames } from "../../../ui";
import { drawingWidth } from "../lib/canvas_geometry";
import { faceTrimIssues, printGuideRects } from "../lib/print_guides";
import { layoutCounter, spreadDetail, spreadHeading } from "../lib/spread_texts";
import { useCanvasZoomPan } from "../hooks/use_canvas_zoom_pan";
import { useDividerDrag } from "../hooks/use_divider_drag";
import { useElementSize } from "../hooks/use_element_size";
import { useFrameGestures } from "../hooks/use_frame_gestures";
import { usePrintGuidesSetting } from "../hooks/use_print_guides_setting";
import { PageLayoutPicker } from "./page_layout_picker";
import { SpreadPreview } from "./spread_preview";
import { SpreadStage, type FinderRequest } from "./spread_stage";

export interface SpreadCanvasProps {
  editor: AlbumEditor;
  /** Photos being dragged from the tray; the drop zones show while there are any. */
  dragPhotoIds?: readonly string[];
  /** Where the running tray drag would land, to highlight it. */
  dropTarget?: AlbumDropTarget | null;
  /** Puts a dropped photo into a frame; the editor's own replacement when not given. */
  onReplacePhoto?: (spreadId: string, frameId: string, photoId: string) => void;
  /** The print guides switch, when the window keeps it; else the canvas keeps its own. */
  showGuides?: boolean;
  onToggleGuides?: () => void;
  /** A right click on a page outside the frames, or on an empty frame. */
  onOpenFinder?: (request: FinderRequest) => void;
  /** A right click on a frame with a photo. */
  onOpenFrameMenu?: (request: { spreadId: string; frameId: string; x: number; y: number }) => void;
  /** The panel offered over pages that hold no photo. */
  renderEmptyPagePanel?: (args: { spread: AlbumSpread; sides: PageSide[] }) => ReactNode;
  /** Shown under the hint line (the break strip). */
  footer?: ReactNode;
}

const NO_PHOTOS: readonly string[] = [];
const HINT =
  "R next layout · drag or scroll a photo to move it in its frame · drag it out to swap · Space+drag to pan view";

export function SpreadCanvas({
  editor,
  dragPhotoIds = NO_PHOTOS,
  dropTarget = null,
  onReplacePhoto,
  showGuides,
  onToggleGuides,
  onOpenFinder,
  onOpenFrameMenu,
  renderEmptyPagePanel,
  footer,
}: SpreadCanvasProps) {
  const { doc, activeSpread: spread } = editor;
  const [storedGuides, toggleStoredGuides] = usePrintGuidesSetting();
  const guidesOn = showGuides ?? storedGuides;
  const toggleGuides = onToggleGuides ?? toggleStoredGuides;
  const [preview, setPreview] = useState<{ side: PageSide; templateId: string } | null>(null);
  const zoomPan = useCanvasZoomPan();
  const [viewport, setViewport] = useState<HTMLDivElement | null>(null);
  const viewportSize = useElementSize(viewport);
  const stageRef = useRef<HTMLDivElement | null>(null);

  const widthIn = doc.albumSize?.width_in || 12;
  const heightIn = doc.albumSize?.height_in || 12;
  const index = spread ? doc.spreads.indexOf(spread) : -1;
  const cover = !!spread && isCoverSpread(spread);
  const opposite = spread && cover ? oppositeCover(doc.spreads, spread) : undefined;
  const spine = spineWidthIn(doc);

  useEffect(() => setPreview(null), [spread?.id]);
  const previewOn = useCallback(
    (side: PageSide) => (templateId: string | null) =>
      setPreview((current) =>
        templateId ? { side, templateId } : current?.side === side ? null : current,
      ),
    [],
  );
  const previewLeft = useMemo(() => previewOn("left"), [previewOn]);
  const previewRight = useMemo(() => previewOn("right"), [previewOn]);

  const shownSpread = useMemo(() => {
    if (!spread || !preview) return spread;
    const tried = editorOperations.applyPageTemplate(
      doc,
      spread.id,
      preview.side,
      preview.templateId,
    );
    return editorOperations.findSpread(tried, spread.id) ?? spread;
    // The preview follows the spread, not every change elsewhere in the album.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [spread, preview, doc.photos]);

  const issues = useMemo(
    () => (spread && guidesOn ? faceTrimIssues(spread, editor.photoById, widthIn, heightIn) : []),
    [spread, guidesOn, editor.photoById, widthIn, heightIn],
  );
  const guides = useMemo(
    () => (guidesOn ? printGuideRects(widthIn, heightIn, cover) : null),
    [guidesOn, widthIn, heightIn, cover],
  );

  const photoIds = useMemo(() => (spread && !cover ? spreadPhotoIds(spread) : []), [spread, cover]);
  const counter = useMemo(() => {
    if (!spread || cover || photoIds.length === 0) return null;
    return layoutCounter(spreadLayoutKey(spread), suggestForPhotos(doc, photoIds));
    // Suggestions change with the photos, the album's shape and the ranker's style.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [
    spread,
    photoIds,
    doc.photos,
    doc.albumSize,
    doc.spacing,
    doc.spacingIn,
    editor.rankerStyleVersion,
  ]);

  const boundsOf = useCallback(
    (frame: SpreadFrame) =>
      spread ? coverFrameBounds(spread, frame.bounds ?? FULL_PAGE) : (frame.bounds ?? FULL_PAGE),
    [spread],
  );
  const photoUrlOf = useCallback(
    (frame: SpreadFrame) => {
      const photo = frame.photoId ? editor.photoById.get(frame.photoId) : undefined;
      return photo ? albumPhotoPreviewUrl(photo, doc.bookingId) : "";
    },
    [editor.photoById, doc.bookingId],
  );
  const gestures = useFrameGestures({
    editor,
    spreadId: spread?.id ?? "",
    stageRef,
    boundsOf,
    photoUrlOf,
  });
  const onDividerPointerDown = useDividerDrag(editor, spread ?? EMPTY_SPREAD, stageRef);

  // One wheel listener that may cancel the page's scrolling: over the selected frame it pans
  // the photo, elsewhere it pans or (with Ctrl) zooms the view.
  const wheelRef = useRef<(event: WheelEvent) => void>(() => {});
  wheelRef.current = (event: WheelEvent) => {
    const frameElement = (event.target as HTMLElement | null)?.closest?.<HTMLElement>(
      '[data-album-frame][aria-pressed="true"]',
    );
    const frameId = frameElement?.getAttribute("data-album-frame-id");
    if (frameElement && frameId && gestures.onFrameWheel(event, frameId, frameElement)) {
      event.preventDefault();
      return;
    }
    zoomPan.onWheel(event);
  };
  useEffect(() => {
    if (!viewport) return;
    const listener = (event: WheelEvent) => wheelRef.current(event);
    viewport.addEventListener("wheel", listener, { passive: false });
    return () => viewport.removeEventListener("wheel", listener);
  }, [viewport]);

  const setViewportElement = useCallback(
    (element: HTMLDivElement | null) => {
      zoomPan.viewportRef.current = element;
      setViewport(element);
    },
    // eslint-disable-next-line react-hooks/exhaustive-deps
    [],
  );

  if (!spread) {
    return (
      <div className="flex h-full flex-col items-center justify-center gap-3 bg-[#eceae6] dark:bg-black/30">
        <p className="text-sm text-nobra-gray-300">No spreads yet</p>
        <button
          type="button"
          className="rounded-md bg-nobra-primary px-3 py-1.5 text-sm font-medium text-white"
          onClick={() => editor.addSpread()}
        >
          Add first spread
        </button>
      </div>
    );
  }

  const labels = spreadPageLabels(spread, index);
  const role = coverRole(spread);
  const editingSide = opposite && role ? (role === "front-cover" ? "front" : "back") : null;
  const boardAspect = widthIn / heightIn;
  const aspect = cover
    ? boardAspect * (opposite ? 2 + spine / widthIn : 1)
    : (2 * widthIn) / heightIn;
  const width = drawingWidth(viewportSize.width, viewportSize.height, aspect);
  const height = width / aspect;
  const emptySides = cover ? [] : emptyPageSides(doc, spread);

  const onDropPhoto = (frame: SpreadFrame, photoId: string, asLayer: boolean) => {
    if (asLayer && frame.photoId) editor.addLayerToFrame(spread.id, frame.id, photoId);
    else if (onReplacePhoto) onReplacePhoto(spread.id, frame.id, photoId);
    else editor.replacePhotoInFrame(spread.id, frame.id, photoId);
    editor.selectFrame(spread.id, frame.id);
  };

  const stage = (
    <SpreadStage
      editor={editor}
      spread={shownSpread ?? spread}
      index={index}
      stageRef={stageRef}
      gestures={gestures}
      onDividerPointerDown={onDividerPointerDown}
      guides={guides}
      issues={preview ? [] : issues}
      previewSide={preview?.side ?? null}
      dragPhotoIds={dragPhotoIds}
      dropTarget={dropTarget}
      onDropPhoto={onDropPhoto}
      onOpenFinder={onOpenFinder}
      onOpenFrameMenu={onOpenFrameMenu}
      renderEmptyPagePanel={renderEmptyPagePanel}
      emptySides={emptySides}
    />
  );

  const otherBoard = opposite && (
    <button
      type="button"
      className="relative h-full shrink-0 opacity-70 transition-opacity hover:opacity-100"
      style={{ width: (height * boardAspect) | 0 }}
      aria-label={`Edit ${role === "front-cover" ? "back" : "front"} cover`}
      title={`Edit ${role === "front-cover" ? "back" : "front"} cover`}
      onClick={() => editor.focusSpread(opposite.id)}
    >
      <SpreadPreview
        doc={doc}
        spread={opposite}
        index={doc.spreads.indexOf(opposite)}
        photoById={editor.photoById}
        fill
      />
    </button>
  );
  const spineStrip = opposite && (
    <div
      className={joinClassNames(
        "flex h-full shrink-0 items-center justify-center bg-[#d9d4cc] text-[10px] text-black/50",
        spine > 0 ? "" : "w-px",
      )}
      style={spine > 0 ? { width: (height * boardAspect * spine) / widthIn } : undefined}
      title={`Spine · ${Math.round(spine * 100) / 100}″`}
    >
      {spine > 0 && <span className="-rotate-90 whitespace-nowrap">Spine</span>}
    </div>
  );

  return (
    <div className="flex h-full min-h-0 min-w-0 flex-col bg-[#eceae6] dark:bg-black/30">
      {!cover && (
        <div className="flex gap-4 border-b border-black/5 px-4 pt-2">
          {(["left", "right"] as const).map((side) => (
            <PageLayoutPicker
              key={side}
              editor={editor}
              spread={spread}
              side={side}
              onPreview={side === "left" ? previewLeft : previewRight}
            />
          ))}
        </div>
      )}
      <div className="flex items-center gap-3 px-4 py-1.5 text-xs">
        {counter && (
          <span
            data-testid="album-layout-counter"
            title="Press R (or ↓) for the next layout, Shift+R (or ↑) to go back"
            className="text-nobra-text"
          >
            {counter.text}
            {counter.note && (
              <span
                className={counter.note.tone === "warning" ? " text-red-600" : " text-emerald-700"}
              >
                {" "}
                · {counter.note.label}
              </span>
            )}
            <span className="text-nobra-gray-300"> · R for next layout</span>
          </span>
        )}
        <label
          className="ml-auto flex cursor-pointer items-center gap-1.5"
          title="Show the trim band, safe area and binding gutter"
        >
          <input type="checkbox" role="switch" checked={guidesOn} onChange={toggleGuides} />
          Print guides{guidesOn && issues.length > 0 ? ` · ${issues.length}⚠` : ""}
        </label>
        <div className="flex items-center gap-1">
          <button
            type="button"
            className="rounded px-2 py-0.5 hover:bg-black/5 disabled:opacity-40"
            aria-label="Zoom out"
            title="Zoom out"
            disabled={!zoomPan.canZoomOut}
            onClick={zoomPan.zoomOut}
          >
            −
          </button>
          <button
            type="button"
            className="min-w-[3.5rem] rounded px-2 py-0.5 tabular-nums hover:bg-black/5"
            title="Reset zoom"
            onClick={zoomPan.reset}
          >
            {Math.round(zoomPan.zoom * 100)}%
          </button>
          <button
            type="button"
            className="rounded px-2 py-0.5 hover:bg-black/5 disabled:opacity-40"
            aria-label="Zoom in"
            title="Zoom in"
            disabled={!zoomPan.canZoomIn}
            onClick={zoomPan.zoomIn}
          >
            +
          </button>
          {!zoomPan.isDefault && (
            <button
              type="button"
              className="rounded px-2 py-0.5 hover:bg-black/5"
              onClick={zoomPan.reset}
            >
              Fit
            </button>
          )}
        </div>
      </div>
      <div
        ref={setViewportElement}
        data-testid="album-canvas-viewport"
        className={joinClassNames(
          "relative min-h-0 flex-1 overflow-hidden",
          zoomPan.spaceHeld && "cursor-grab",
        )}
        onPointerDownCapture={(event) => {
          if (zoomPan.onPointerDown(event)) event.stopPropagation();
        }}
        onClick={(event) => {
          if (event.target === event.currentTarget) editor.setInspectorTab("page");
        }}
      >
        <div
          className="absolute left-1/2 top-1/2 flex flex-col items-center"
          style={{
            transform: `translate(calc(-50% + ${zoomPan.panX}px), calc(-50% + ${zoomPan.panY}px)) scale(${zoomPan.zoom})`,
          }}
        >
          <div className="mb-2 text-center">
            <h2
              className="text-sm font-semibold text-nobra-text"
              data-testid="album-canvas-heading"
            >
              {spreadHeading(spread, labels.range, editingSide)}
            </h2>
            <p className="text-[11px] text-nobra-gray-300">
              {spreadDetail(cover, widthIn, heightIn, spine, !!opposite, spreadLayoutLabel(spread))}
            </p>
          </div>
          <div className="flex" style={{ width, height }}>
            {opposite && role === "front-cover" && otherBoard}
            {opposite && role === "front-cover" && spineStrip}
            <div className="h-full min-w-0 flex-1">{stage}</div>
            {opposite && role === "back-cover" && spineStrip}
            {opposite && role === "back-cover" && otherBoard}
          </div>
        </div>
      </div>
      <p className="px-4 py-1.5 text-center text-[11px] text-nobra-gray-300">{HINT}</p>
      {footer}
    </div>
  );
}

const EMPTY_SPREAD: AlbumSpread = { id: "", layout: "", frames: [] };
