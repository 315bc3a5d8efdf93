// The album's photos beside the canvas: filtered and sorted, clicked into the selected frame,
// picked several at a time, dragged onto frames, spreads and the timeline.
import { useEffect, useMemo, useRef, useState } from "react";
import { joinClassNames } from "../../../ui";
import { albumPhotoThumbUrl } from "../../data";
import { dropTargetAt, type AlbumDropTarget } from "../../drag";
import type { AlbumEditor, TrayFilter } from "../../editor";
import { isCoverSpread, type AlbumPhoto } from "../../model";
import { usePointerDrag, type DragPoint } from "../hooks/use_pointer_drag";
import { useSeen } from "../hooks/use_seen";
import {
  clickPick,
  dragPhotoIdsFor,
  keepListedPicks,
  NO_PICKS,
  picksInShownOrder,
  type TrayPicks,
} from "../lib/picks";
import { orderTrayPhotos, TRAY_SORTS, type TraySort } from "../lib/tray_order";
import {
  HERO_LABEL,
  spreadCountsByPhoto,
  trayPhotoTitle,
  trayStatus,
  usageBadge,
} from "../lib/usage";

export const TRAY_WIDTH = 232;
const MOST_PHOTOS_PER_SPREAD = 12;

const FILTERS: readonly { id: TrayFilter; label: string }[] = [
  { id: "all", label: "All" },
  { id: "unused", label: "Unused" },
  { id: "used", label: "Used" },
  { id: "favorites", label: "Favorites" },
  { id: "hidden", label: "Hidden" },
];

export interface PhotoTrayProps {
  editor: AlbumEditor;
  dragPhotoIds?: readonly string[] | null;
  onDragPhotos?: (photoIds: string[] | null) => void;
  onDragPoint?: (point: DragPoint | null) => void;
  onDropTarget?: (target: AlbumDropTarget | null) => void;
  onDrop?: (target: AlbumDropTarget, photoIds: readonly string[]) => void;
  onReplacePhoto?: (spreadId: string, frameId: string, photoId: string) => void;
}

export function PhotoTray({
  editor,
  dragPhotoIds,
  onDragPhotos,
  onDragPoint,
  onDropTarget,
  onDrop,
  onReplacePhoto,
}: PhotoTrayProps) {
  const { doc, activeSpread } = editor;
  const [sort, setSort] = useState<TraySort>("story");
  const [picks, setPicks] = useState<TrayPicks>(NO_PICKS);
  const list = useRef<HTMLDivElement>(null);

  const photos = useMemo(
    () => orderTrayPhotos(editor.trayPhotos, sort, doc.photos),
    [editor.trayPhotos, sort, doc.photos],
  );
  const shown = useMemo(() => photos.map((photo) => photo.photo_id), [photos]);
  const usage = useMemo(() => spreadCountsByPhoto(doc), [doc]);
  const selected = useMemo(() => new Set(doc.selectedPhotoIds), [doc.selectedPhotoIds]);
  const status = trayStatus(doc.unusedPhotoIds.length);
  const canAssign = !!editor.getPhotoAssignmentTarget();

  useEffect(() => setPicks((current) => keepListedPicks(current, shown)), [shown]);
  useEffect(() => {
    if (!picks.ids.length) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") setPicks((current) => ({ ...current, ids: [] }));
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [picks.ids.length]);

  const drag = usePointerDrag<string[]>({
    onStart: (ids, point) => {
      onDragPhotos?.(ids);
      onDragPoint?.(point);
      onDropTarget?.(dropTargetAt(point.x, point.y));
    },
    onMove: (_, point) => {
      onDragPoint?.(point);
      onDropTarget?.(dropTargetAt(point.x, point.y));
    },
    onDrop: (ids, point) => {
      const target = dropTargetAt(point.x, point.y);
      onDragPhotos?.(null);
      if (!target) return;
      onDrop?.(target, ids);
      if (ids.length > 1) setPicks((current) => ({ ...current, ids: [] }));
    },
    onCancel: () => onDragPhotos?.(null),
    autoScroll: { element: () => list.current, axis: "y" },
  });

  const place = (photoId: string) => {
    const target = editor.getPhotoAssignmentTarget();
    if (!target) return;
    if (onReplacePhoto) onReplacePhoto(target.spread.id, target.frame.id, photoId);
    else editor.setFramePhoto(target.spread.id, target.frame.id, photoId);
    editor.selectFrame(target.spread.id, target.frame.id);
  };

  const onClickPhoto = (event: React.MouseEvent, photoId: string) => {
    if (drag.consumeDragClick()) return;
    const result = clickPick(
      picks,
      photoId,
      { toggle: event.metaKey || event.ctrlKey, range: event.shiftKey },
      shown,
    );
    setPicks(result.picks);
    if (result.place) place(photoId);
  };

  const picked = picksInShownOrder(picks, shown);
  const activePage = activeSpread && !isCoverSpread(activeSpread) ? activeSpread : null;
  const dragging = new Set(dragPhotoIds ?? []);

  return (
    <aside
      data-tour="editor-tray"
      aria-label="Photo tray"
      className="flex shrink-0 flex-col border-r border-nobra-border bg-nobra-bg"
      style={{ width: TRAY_WIDTH }}
    >
      <div className="space-y-2 border-b border-nobra-border px-3 pt-3 pb-2">
        <div className="flex items-baseline justify-between gap-2">
          <h2 className="text-[13px] font-semibold">Photo tray</h2>
          <span
            title={status.title}
            data-testid="album-tray-status"
            className={joinClassNames(
              "text-[11px]",
              doc.unusedPhotoIds.length ? "text-amber-600" : "text-emerald-600",
            )}
          >
            {status.text}
          </span>
        </div>
        <p className="text-[11px] leading-snug text-nobra-gray-400">
          {canAssign
            ? "Click to place · drag onto a spread · ⌘/Shift-click to pick several"
            : "Drag photos onto the timeline to start a spread"}
        </p>
        <div role="group" aria-label="Filter photos" className="flex flex-wrap gap-1">
          {FILTERS.map((filter) => (
            <button
              key={filter.id}
              type="button"
              aria-pressed={editor.trayFilter === filter.id}
              onClick={() => editor.setTrayFilter(filter.id)}
              className={joinClassNames(
                "h-6 rounded-button px-2 text-[11px] font-medium",
                editor.trayFilter === filter.id
                  ? "bg-nobra-primary-soft text-nobra-primary ring-1 ring-nobra-primary"
                  : "text-nobra-gray-400 ring-1 ring-nobra-border hover:bg-nobra-overlay-hover hover:text-nobra-fg",
              )}
            >
              {filter.label}
            </button>
          ))}
        </div>
        <label className="flex items-center gap-2 text-[11px] text-nobra-gray-400">
          Sort
          <select
            value={sort}
            onChange={(event) => setSort(event.target.value as TraySort)}
            className="h-6 min-w-0 flex-1 rounded-button border border-nobra-border bg-nobra-bg px-1 text-[11px] text-nobra-fg"
          >
            {TRAY_SORTS.map((option) => (
              <option key={option.id} value={option.id}>
                {option.label}
              </option>
            ))}
          </select>
        </label>
      </div>
      <div ref={list} className="min-h-0 flex-1 overflow-y-auto p-2" data-testid="album-tray-list">
        {photos.length === 0 ? (
          <p className="px-2 py-8 text-center text-[12px] text-nobra-gray-400">
            {editor.trayFilter === "unused" ? "Every photo is in the album" : "No photos"}
          </p>
        ) : (
          <div className="grid grid-cols-3 gap-1.5">
            {photos.map((photo) => (
              <TrayPhoto
                key={photo.photo_id}
                photo={photo}
                spreads={usage.get(photo.photo_id) ?? 0}
                selected={selected}
                picked={picks.ids.includes(photo.photo_id)}
                dragged={dragging.has(photo.photo_id)}
                onClick={(event) => onClickPhoto(event, photo.photo_id)}
                onPointerDown={(event) =>
                  drag.onPointerDown(event, dragPhotoIdsFor(picks, photo.photo_id, shown))
                }
                onToggleFavorite={() => editor.toggleFavorite(photo.photo_id)}
              />
            ))}
          </div>
        )}
      </div>
      {picked.length > 0 && (
        <div className="space-y-2 border-t border-nobra-border p-3" data-testid="album-tray-picks">
          <div className="flex items-center justify-between text-[12px]">
            <span className="font-medium">{picked.length} selected</span>
            <button
              type="button"
              className="text-nobra-gray-400 hover:text-nobra-fg"
              onClick={() => setPicks((current) => ({ ...current, ids: [] }))}
            >
              Clear
            </button>
          </div>
          {picked.length > MOST_PHOTOS_PER_SPREAD && (
            <p className="text-[11px] text-amber-600">
              A spread holds up to 12 photos — the first 12 will be used.
            </p>
          )}
          <div className="flex gap-1.5">
            <button
              type="button"
              className="h-7 flex-1 rounded-button bg-nobra-primary text-[12px] font-medium text-white hover:opacity-90"
              onClick={() => {
                editor.createSpreadFromPhotos(picked, activeSpread?.id ?? null);
                setPicks((current) => ({ ...current, ids: [] }));
              }}
            >
              New spread
            </button>
            <button
              type="button"
              disabled={!activePage}
              className="h-7 flex-1 rounded-button text-[12px] font-medium ring-1 ring-nobra-border hover:bg-nobra-overlay-hover disabled:opacity-40"
              onClick={() => {
                if (!activePage) return;
                editor.addPhotosToSpread(activePage.id, picked);
                setPicks((current) => ({ ...current, ids: [] }));
              }}
            >
              Add to spread
            </button>
          </div>
        </div>
      )}
    </aside>
  );
}

function TrayPhoto({
  photo,
  spreads,
  selected,
  picked,
  dragged,
  onClick,
  onPointerDown,
  onToggleFavorite,
}: {
  photo: AlbumPhoto;
  spreads: number;
  selected: ReadonlySet<string>;
  picked: boolean;
  dragged: boolean;
  onClick: (event: React.MouseEvent) => void;
  onPointerDown: (event: React.PointerEvent) => void;
  onToggleFavorite: () => void;
}) {
  const box = useRef<HTMLDivElement>(null);
  const seen = useSeen(box);
  const url = seen ? albumPhotoThumbUrl(photo) : "";
  const badge = usageBadge(spreads);
  const hero = photo.hero === true;
  const favorite = photo.favorite === true;
  const scene = typeof photo.scene === "string" ? photo.scene : "";
  return (
    <div ref={box} className="group relative aspect-square" data-photo-id={photo.photo_id}>
      <button
        type="button"
        data-testid="album-tray-photo"
        aria-pressed={picked}
        title={trayPhotoTitle(photo, spreads, selected)}
        onClick={onClick}
        onPointerDown={onPointerDown}
        className={joinClassNames(
          "absolute inset-0 touch-none overflow-hidden rounded bg-nobra-overlay select-none",
          picked ? "ring-2 ring-nobra-primary" : "hover:ring-1 hover:ring-nobra-border",
          spreads > 0 && !picked && "opacity-50 group-hover:opacity-100",
          dragged && "opacity-30",
        )}
      >
        {url && (
          <img
            src={url}
            alt=""
            draggable={false}
            decoding="async"
            className="h-full w-full object-cover"
          />
        )}
        {spreads === 0 && scene && (
          <span className="absolute inset-x-0 bottom-0 truncate bg-black/45 px-1 text-[9px] text-white">
            {scene}
          </span>
        )}
      </button>
      {hero && (
        <span
          aria-label={HERO_LABEL}
          className="pointer-events-none absolute top-0.5 left-0.5 text-[11px] text-amber-400 drop-shadow"
        >
          ★
        </span>
      )}
      {badge && (
        <span className="pointer-events-none absolute top-0.5 right-0.5 rounded-full bg-emerald-600 px-1 text-[9px] leading-4 font-semibold text-white">
          {badge}
        </span>
      )}
      <button
        type="button"
        aria-label="Toggle favorite"
        aria-pressed={favorite}
        onClick={onToggleFavorite}
        className={joinClassNames(
          "absolute right-0.5 bottom-0.5 text-[12px] leading-none drop-shadow",
          favorite ? "text-pink-500" : "text-white opacity-0 group-hover:opacity-100",
        )}
      >
        {favorite ? "♥" : "♡"}
      </button>
    </div>
  );
}
