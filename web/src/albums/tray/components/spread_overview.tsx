// Every spread as a tile, three to a row: click to focus, double click to edit, drag a page
// spread to move it, zoom with the controls, pinch or Ctrl+scroll.
import {
  DndContext,
  DragOverlay,
  PointerSensor,
  useDraggable,
  useDroppable,
  useSensor,
  useSensors,
  type DragOverEvent,
  type DragStartEvent,
} from "@dnd-kit/core";
import { useEffect, useMemo, useRef, useState } from "react";
import { joinClassNames } from "../../../ui";
import type { AlbumEditor } from "../../editor";
import { CANVAS_BACKGROUND, isCoverSpread, type AlbumSpread } from "../../model";
import { bookSides } from "../../viewer";
import { SpreadPreview } from "../../window/components/spread_preview";
import { useSlideIntoPlace } from "../hooks/use_slide_into_place";
import { spreadRangeLabels } from "../lib/timeline";
import {
  clampOverviewZoom,
  OVERVIEW_COLUMN_GAP,
  OVERVIEW_COLUMNS,
  OVERVIEW_PADDING,
  OVERVIEW_ROW_GAP,
  OVERVIEW_ZOOM,
  overviewRowHeight,
  overviewTileWidth,
  previewOrder,
} from "../lib/overview";

export interface SpreadOverviewProps {
  editor: AlbumEditor;
  onEditSpread: (spreadId: string) => void;
}

const HEADER_HEIGHT = 20;

export function SpreadOverview({ editor, onEditSpread }: SpreadOverviewProps) {
  const { doc, activeSpreadId } = editor;
  const { width_in: albumWidth = 12, height_in: albumHeight = 12 } = doc.albumSize ?? {};
  const viewport = useRef<HTMLDivElement>(null);
  const grid = useRef<HTMLDivElement>(null);
  const [viewportSize, setViewportSize] = useState({ width: 1200, height: 700 });
  const [zoom, setZoom] = useState(1);
  const [preview, setPreview] = useState<string[] | null>(null);
  const [draggedId, setDraggedId] = useState<string | null>(null);
  const justDragged = useRef(false);
  const sensors = useSensors(useSensor(PointerSensor, { activationConstraint: { distance: 8 } }));

  useEffect(() => {
    const element = viewport.current;
    if (!element) return;
    const measure = () =>
      setViewportSize({ width: element.clientWidth, height: element.clientHeight });
    measure();
    const observer = typeof ResizeObserver === "undefined" ? null : new ResizeObserver(measure);
    observer?.observe(element);
    // Pinch and Ctrl+scroll zoom the tiles instead of the page.
    const onWheel = (event: WheelEvent) => {
      if (!event.ctrlKey) return;
      event.preventDefault();
      const step = event.deltaY < 0 ? OVERVIEW_ZOOM.step : -OVERVIEW_ZOOM.step;
      setZoom((current) => clampOverviewZoom(current + step));
    };
    element.addEventListener("wheel", onWheel, { passive: false });
    return () => {
      observer?.disconnect();
      element.removeEventListener("wheel", onWheel);
    };
  }, []);

  const byId = useMemo(
    () => new Map(doc.spreads.map((spread, index) => [spread.id, { spread, index }])),
    [doc.spreads],
  );
  const labels = useMemo(() => spreadRangeLabels(doc.spreads), [doc.spreads]);
  const order = preview ?? doc.spreads.map((spread) => spread.id);
  useSlideIntoPlace(grid, order.join(","));
  const rowHeight = overviewRowHeight(viewportSize.width, albumWidth, albumHeight) * zoom;
  const pageCount = bookSides(doc.spreads).length;

  const rows: string[][] = [];
  for (let at = 0; at < order.length; at += OVERVIEW_COLUMNS) {
    rows.push(order.slice(at, at + OVERVIEW_COLUMNS));
  }
  const fit = () => {
    const base = overviewRowHeight(viewportSize.width, albumWidth, albumHeight);
    const perRow = base + HEADER_HEIGHT + OVERVIEW_ROW_GAP;
    const wanted = (viewportSize.height - 2 * OVERVIEW_PADDING) / (rows.length * perRow);
    setZoom(clampOverviewZoom(Math.min(1, wanted)));
  };

  const onDragStart = (event: DragStartEvent) => {
    setDraggedId(String(event.active.id));
    setPreview(doc.spreads.map((spread) => spread.id));
  };
  const onDragOver = (event: DragOverEvent) => {
    const over = event.over?.id;
    if (!draggedId || typeof over !== "string") return;
    setPreview((current) => current && previewOrder(current, draggedId, over));
  };
  const finish = (commit: boolean) => {
    if (commit && preview) {
      editor.setSpreadOrder(preview.filter((id) => !isCoverSpread(byId.get(id)!.spread)));
    }
    setPreview(null);
    setDraggedId(null);
    justDragged.current = true;
    window.setTimeout(() => (justDragged.current = false), 0);
  };

  const dragged = draggedId ? byId.get(draggedId) : undefined;

  return (
    <div className="flex h-full min-h-0 flex-col" data-testid="album-overview">
      <div className="flex shrink-0 items-center gap-4 border-b border-nobra-border px-5 py-2.5">
        <h2 className="text-[13px] font-semibold">Album overview · {pageCount} pages</h2>
        <span className="truncate text-[11px] text-nobra-gray-400">
          Drag a spread to move it · double-click to edit · pinch or Ctrl+scroll to zoom
        </span>
        <div className="ml-auto flex items-center gap-1 text-[12px]">
          <ZoomButton
            label="−"
            title="Zoom out"
            onClick={() => setZoom((z) => clampOverviewZoom(z - OVERVIEW_ZOOM.step))}
          />
          <button
            type="button"
            title="Reset zoom"
            aria-label="Reset zoom"
            onClick={() => setZoom(1)}
            className="h-7 w-14 rounded-button tabular-nums hover:bg-nobra-overlay-hover"
          >
            {Math.round(zoom * 100)}%
          </button>
          <ZoomButton
            label="+"
            title="Zoom in"
            onClick={() => setZoom((z) => clampOverviewZoom(z + OVERVIEW_ZOOM.step))}
          />
          <ZoomButton label="Fit" title="Fit" onClick={fit} />
        </div>
      </div>
      <div
        ref={viewport}
        className="min-h-0 flex-1 overflow-auto"
        style={{ backgroundColor: CANVAS_BACKGROUND }}
      >
        {doc.spreads.length === 0 ? (
          <div className="flex h-full flex-col items-center justify-center gap-3 text-[13px] text-black/50">
            <p>No pages yet</p>
            <button
              type="button"
              onClick={() => editor.addSpread(null)}
              className="h-8 rounded-button bg-nobra-primary px-4 text-[12px] font-medium text-white"
            >
              Add first spread
            </button>
          </div>
        ) : (
          <DndContext
            sensors={sensors}
            onDragStart={onDragStart}
            onDragOver={onDragOver}
            onDragEnd={() => finish(true)}
            onDragCancel={() => finish(false)}
          >
            <div
              ref={grid}
              className="flex flex-col items-center"
              style={{ padding: OVERVIEW_PADDING, gap: OVERVIEW_ROW_GAP }}
            >
              {rows.map((row) => (
                <div
                  key={row.join(",")}
                  className="flex items-end"
                  style={{ gap: OVERVIEW_COLUMN_GAP }}
                >
                  {row.map((id) => {
                    const { spread, index } = byId.get(id)!;
                    return (
                      <OverviewTile
                        key={id}
                        editor={editor}
                        spread={spread}
                        index={index}
                        label={labels.get(id) ?? ""}
                        width={overviewTileWidth(spread, rowHeight, albumWidth, albumHeight)}
                        active={id === activeSpreadId}
                        moving={id === draggedId}
                        onClick={() => {
                          if (!justDragged.current) editor.focusSpread(id);
                        }}
                        onDoubleClick={() => onEditSpread(id)}
                      />
                    );
                  })}
                </div>
              ))}
            </div>
            <DragOverlay>
              {dragged && (
                <div
                  className="opacity-70 shadow-xl"
                  style={{
                    width: overviewTileWidth(dragged.spread, rowHeight, albumWidth, albumHeight),
                  }}
                >
                  <SpreadPreview
                    doc={doc}
                    spread={dragged.spread}
                    index={dragged.index}
                    photoById={editor.photoById}
                    labelled={false}
                  />
                </div>
              )}
            </DragOverlay>
          </DndContext>
        )}
      </div>
    </div>
  );
}

function ZoomButton({
  label,
  title,
  onClick,
}: {
  label: string;
  title: string;
  onClick: () => void;
}) {
  return (
    <button
      type="button"
      title={title}
      aria-label={title}
      onClick={onClick}
      className="h-7 min-w-7 rounded-button px-2 ring-1 ring-nobra-border hover:bg-nobra-overlay-hover"
    >
      {label}
    </button>
  );
}

function OverviewTile({
  editor,
  spread,
  index,
  label,
  width,
  active,
  moving,
  onClick,
  onDoubleClick,
}: {
  editor: AlbumEditor;
  spread: AlbumSpread;
  index: number;
  label: string;
  width: number;
  active: boolean;
  moving: boolean;
  onClick: () => void;
  onDoubleClick: () => void;
}) {
  const page = !isCoverSpread(spread);
  const drag = useDraggable({ id: spread.id, disabled: !page });
  const drop = useDroppable({ id: spread.id, disabled: !page });
  return (
    <div data-slide-id={spread.id} style={{ width }} className="shrink-0">
      <div
        className="mb-1 truncate text-[11px] text-black/55"
        style={{ height: HEADER_HEIGHT - 4 }}
      >
        {label}
      </div>
      <div
        ref={(node) => {
          drag.setNodeRef(node);
          drop.setNodeRef(node);
        }}
        {...drag.attributes}
        {...drag.listeners}
        role="button"
        tabIndex={0}
        data-testid="album-spread-tile"
        aria-current={active ? "true" : undefined}
        aria-label={label}
        onClick={onClick}
        onDoubleClick={onDoubleClick}
        onKeyDown={(event) => {
          if (event.key === "Enter") onDoubleClick();
        }}
        className={joinClassNames(
          "touch-none rounded-sm outline-none",
          active && "ring-[3px] ring-nobra-primary ring-offset-2 ring-offset-[#eceae6]",
          moving && "opacity-30",
          page ? "cursor-grab" : "cursor-pointer",
        )}
      >
        <SpreadPreview
          doc={editor.doc}
          spread={spread}
          index={index}
          photoById={editor.photoById}
          labelled={false}
        />
      </div>
    </div>
  );
}
