// The spreads in order along the bottom of the edit view: click to focus, drag to reorder, lock
// with the pin, drop photos on a spread or on ＋ to build one.
import { useMemo, useRef, useState } from "react";
import { joinClassNames } from "../../../ui";
import { DROP_ATTRIBUTES, type AlbumDropTarget } from "../../drag";
import type { AlbumEditor } from "../../editor";
import { spreadProtection } from "../../layout";
import { SpreadPreview } from "../../window/components/spread_preview";
import { usePointerDrag, type DragPoint } from "../hooks/use_pointer_drag";
import {
  LOCK_TITLES,
  openCommentTitle,
  spreadRangeLabels,
  TIMELINE_GAP,
  timelineHint,
  timelineItems,
  timelineShift,
  timelineTargetAt,
  type TimelineItem,
} from "../lib/timeline";

export interface SpreadTimelineProps {
  editor: AlbumEditor;
  dragPhotoIds?: readonly string[] | null;
  dropTarget?: AlbumDropTarget | null;
  /** Open client comments per spread id. */
  commentCounts?: ReadonlyMap<string, number>;
}

const STRIP_PADDING = 12;

interface SpreadDrag {
  from: number;
  to: number | null;
  point: DragPoint;
}

export function SpreadTimeline({
  editor,
  dragPhotoIds,
  dropTarget,
  commentCounts,
}: SpreadTimelineProps) {
  const { doc, activeSpreadId } = editor;
  const items = useMemo(() => timelineItems(doc.spreads), [doc.spreads]);
  const labels = useMemo(() => spreadRangeLabels(doc.spreads), [doc.spreads]);
  const strip = useRef<HTMLDivElement>(null);
  const [spreadDrag, setSpreadDrag] = useState<SpreadDrag | null>(null);
  const draggingPhotos = !!dragPhotoIds?.length;

  const targetAt = (from: number, point: DragPoint) => {
    const element = strip.current;
    if (!element) return null;
    const rect = element.getBoundingClientRect();
    if (point.y < rect.top || point.y > rect.bottom) return null;
    const x = point.x - rect.left + element.scrollLeft - STRIP_PADDING;
    return timelineTargetAt(x, items, from);
  };

  const drag = usePointerDrag<number>({
    onStart: (from, point) => setSpreadDrag({ from, to: targetAt(from, point), point }),
    onMove: (from, point) => setSpreadDrag({ from, to: targetAt(from, point), point }),
    onDrop: (from, point) => {
      setSpreadDrag(null);
      const to = targetAt(from, point);
      if (to !== null) editor.reorderSpreads(items[from].index, items[to].index);
    },
    onCancel: () => setSpreadDrag(null),
    autoScroll: { element: () => strip.current, axis: "x" },
  });

  const hint = timelineHint(draggingPhotos ? "photos" : spreadDrag ? "spread" : null);
  const dragged = spreadDrag ? items[spreadDrag.from] : null;
  const lastPage = [...items].reverse().find((item) => item.kind === "page");
  const plusTarget = dropTarget?.kind === "new-spread" && !dropTarget.afterSpreadId;

  return (
    <footer
      data-tour="editor-timeline"
      className="shrink-0 border-t border-nobra-border bg-nobra-bg"
      aria-label="Pages"
    >
      <div className="flex items-baseline gap-3 px-3 pt-2">
        <h2 className="text-[12px] font-semibold">Pages</h2>
        <span className="truncate text-[11px] text-nobra-gray-400">{hint}</span>
      </div>
      <div
        ref={strip}
        className="flex items-start overflow-x-auto pt-2 pb-3"
        style={{ gap: TIMELINE_GAP, paddingLeft: STRIP_PADDING, paddingRight: STRIP_PADDING }}
        data-testid="album-timeline"
      >
        {items.map((item, position) => (
          <TimelineThumb
            key={item.spread.id}
            editor={editor}
            item={item}
            label={item.kind === "page" ? (labels.get(item.spread.id) ?? "") : "Cover"}
            active={
              item.spread.id === activeSpreadId ||
              (!!item.backCover && item.backCover.id === activeSpreadId)
            }
            comments={commentCounts?.get(item.spread.id) ?? 0}
            photoTarget={
              draggingPhotos &&
              dropTarget?.kind === "spread" &&
              dropTarget.spreadId === item.spread.id
            }
            acceptsPhotos={draggingPhotos && item.kind === "page"}
            moving={spreadDrag?.from === position}
            reorderTarget={spreadDrag?.to === position}
            shift={
              spreadDrag && dragged
                ? timelineShift(position, spreadDrag.from, spreadDrag.to, dragged.width)
                : 0
            }
            onPointerDown={(event) => {
              if (item.kind === "page") drag.onPointerDown(event, position);
            }}
            onClick={() => {
              if (!drag.consumeDragClick()) editor.focusSpread(item.spread.id);
            }}
          />
        ))}
        <button
          type="button"
          title="Add an empty spread, or drop photos here to build one around them"
          aria-label="New spread"
          data-testid="album-timeline-new-spread"
          {...(draggingPhotos ? { [DROP_ATTRIBUTES.drop]: "new-spread" } : {})}
          onClick={() => editor.addSpread(lastPage?.spread.id ?? null)}
          className={joinClassNames(
            "flex h-[48px] w-[64px] shrink-0 flex-col items-center justify-center rounded border border-dashed text-nobra-gray-400 hover:text-nobra-fg",
            plusTarget
              ? "border-nobra-primary bg-nobra-primary-soft text-nobra-primary"
              : draggingPhotos
                ? "border-nobra-primary/60"
                : "border-nobra-border",
          )}
        >
          <span className="text-[18px] leading-none">＋</span>
          <span className="text-[10px]">New spread</span>
        </button>
      </div>
      {spreadDrag && dragged && (
        <div
          aria-hidden="true"
          className="pointer-events-none fixed top-0 left-0 z-[60] opacity-80 shadow-lg"
          style={{
            width: dragged.width,
            transform: `translate(${spreadDrag.point.x - dragged.width / 2}px, ${spreadDrag.point.y - 24}px)`,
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
    </footer>
  );
}

function TimelineThumb({
  editor,
  item,
  label,
  active,
  comments,
  photoTarget,
  acceptsPhotos,
  moving,
  reorderTarget,
  shift,
  onPointerDown,
  onClick,
}: {
  editor: AlbumEditor;
  item: TimelineItem;
  label: string;
  active: boolean;
  comments: number;
  photoTarget: boolean;
  acceptsPhotos: boolean;
  moving: boolean;
  reorderTarget: boolean;
  shift: number;
  onPointerDown: (event: React.PointerEvent) => void;
  onClick: () => void;
}) {
  const { spread } = item;
  const protection = spreadProtection(spread);
  const lockKind = protection === "locked" ? "locked" : protection ? "protected" : "open";
  const preview = (shown: typeof spread, index: number) => (
    <SpreadPreview
      doc={editor.doc}
      spread={shown}
      index={index}
      photoById={editor.photoById}
      labelled={false}
    />
  );
  return (
    <div
      data-timeline-spread-id={spread.id}
      className="group relative shrink-0 transition-transform duration-150"
      style={{
        width: item.width,
        transform: `translateX(${shift}px)${reorderTarget ? " scale(1.04)" : ""}`,
      }}
      {...(acceptsPhotos
        ? { [DROP_ATTRIBUTES.drop]: "spread", [DROP_ATTRIBUTES.spreadId]: spread.id }
        : {})}
    >
      {reorderTarget && (
        <span className="absolute -top-1 bottom-4 -left-[6px] w-[3px] rounded bg-nobra-primary" />
      )}
      {/* The dragged thumbnail stays mounted under its placeholder: it holds the pointer. */}
      <button
        type="button"
        data-testid="album-spread-tile"
        data-spread-kind={item.kind}
        aria-current={active ? "true" : undefined}
        aria-label={label}
        onPointerDown={onPointerDown}
        onClick={onClick}
        className={joinClassNames(
          "block w-full touch-none rounded p-0.5 select-none",
          active ? "ring-2 ring-nobra-primary" : "hover:ring-1 hover:ring-nobra-border",
          photoTarget && "bg-nobra-primary-soft ring-2 ring-nobra-primary",
          reorderTarget && "ring-2 ring-nobra-primary",
          moving && "invisible",
        )}
      >
        {item.kind === "cover-pair" && item.backCover ? (
          <span className="flex">
            <span className="w-1/2">
              {preview(item.backCover, editor.doc.spreads.indexOf(item.backCover))}
            </span>
            <span className="w-1/2">{preview(spread, item.index)}</span>
          </span>
        ) : (
          preview(spread, item.index)
        )}
      </button>
      {moving && (
        <div className="absolute inset-x-0 top-0 flex h-[52px] items-center justify-center rounded border-2 border-dashed border-nobra-primary/60 text-[10px] text-nobra-primary">
          Moving
        </div>
      )}
      <span className="mt-0.5 block truncate text-center text-[10px] text-nobra-gray-400">
        {label}
      </span>
      {!moving && (
        <button
          type="button"
          title={LOCK_TITLES[lockKind]}
          aria-label={LOCK_TITLES[lockKind]}
          aria-pressed={spread.locked === true}
          data-testid="album-timeline-lock"
          onPointerDown={(event) => event.stopPropagation()}
          onClick={() => editor.toggleSpreadLock(spread.id)}
          className={joinClassNames(
            "absolute -top-1.5 -left-1.5 flex h-5 w-5 items-center justify-center rounded-full bg-nobra-bg text-[10px] shadow ring-1 ring-nobra-border",
            lockKind === "open" && "opacity-0 group-hover:opacity-100 focus:opacity-100",
          )}
        >
          {lockKind === "locked" ? "🔒" : lockKind === "protected" ? "✎" : "🔓"}
        </button>
      )}
      {comments > 0 && (
        <span
          title={openCommentTitle(comments)}
          className="absolute -top-1.5 -right-1.5 flex h-4 min-w-4 items-center justify-center rounded-full bg-pink-500 px-1 text-[9px] font-semibold text-white"
        >
          {comments}
        </span>
      )}
    </div>
  );
}
