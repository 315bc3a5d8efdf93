// Under the canvas: the active spread's photos in a row, and a marker between two of them that
// says where a new spread starts when the spread is broken in two.
import { useEffect, useRef, useState } from "react";
import { joinClassNames } from "../../../ui";
import { albumPhotoThumbUrl } from "../../data";
import type { AlbumEditor } from "../../editor";
import { spreadPhotoIds } from "../../layout";
import { isCoverSpread, type AlbumPhoto } from "../../model";
import { usePointerDrag } from "../hooks/use_pointer_drag";
import {
  breakStatus,
  breakStatusText,
  breakThumbWidth,
  nearestBreakIndex,
} from "../lib/break_marker";

const THUMB_HEIGHT = 56;

const photoAspect = (photo: AlbumPhoto | undefined) => {
  if (!photo) return 1;
  if (typeof photo.aspect_ratio === "number" && photo.aspect_ratio > 0) return photo.aspect_ratio;
  return photo.width && photo.height ? photo.width / photo.height : 1;
};

export function BreakSpreadStrip({ editor }: { editor: AlbumEditor }) {
  const spread = editor.activeSpread;
  const page = spread && !isCoverSpread(spread) ? spread : null;
  const ids = page ? spreadPhotoIds(page) : [];
  const [marker, setMarker] = useState<number | null>(null);
  const thumbs = useRef<(HTMLElement | null)[]>([]);
  const photoKey = `${page?.id ?? ""}|${ids.join(",")}`;

  // A marker belongs to one spread as it stands.
  useEffect(() => setMarker(null), [photoKey]);
  useEffect(() => {
    if (marker === null) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === "Escape") setMarker(null);
    };
    window.addEventListener("keydown", onKey);
    return () => window.removeEventListener("keydown", onKey);
  }, [marker]);

  const markerDrag = usePointerDrag<null>({
    threshold: 1,
    onStart: () => undefined,
    onMove: (_, point) => {
      const edges = thumbs.current
        .slice(0, ids.length)
        .map((element) => element?.getBoundingClientRect() ?? { left: 0, right: 0 });
      const index = nearestBreakIndex(point.x, edges);
      if (index !== null) setMarker(index);
    },
    onDrop: () => undefined,
  });

  if (!page || !ids.length) return null;
  const status = breakStatus(page.locked === true, ids.length, marker);
  const canBreak = status === "set";

  return (
    <section
      data-tour="editor-break-strip"
      aria-label="Break spread"
      className="flex shrink-0 items-center gap-4 border-t border-nobra-border bg-nobra-bg px-4 py-2"
    >
      <div className="w-[220px] shrink-0">
        <h3 className="text-[12px] font-semibold">Break spread</h3>
        <p
          className="text-[11px] leading-snug text-nobra-gray-400"
          data-testid="album-break-status"
        >
          {breakStatusText(status, marker, ids.length)}
        </p>
      </div>
      <ol className="flex min-w-0 flex-1 items-center overflow-x-auto py-1">
        {ids.map((id, index) => {
          const photo = editor.photoById.get(id);
          const url = photo ? albumPhotoThumbUrl(photo) : "";
          const isMarker = marker === index;
          return (
            <li key={id} className="flex shrink-0 items-center">
              {index > 0 && (
                <button
                  type="button"
                  aria-label={`Break before photo ${index + 1}`}
                  aria-pressed={isMarker}
                  disabled={status === "locked"}
                  onClick={() => setMarker(index)}
                  onPointerDown={(event) => {
                    if (isMarker) markerDrag.onPointerDown(event, null);
                  }}
                  className={joinClassNames(
                    "mx-0.5 flex h-[56px] w-3 touch-none items-center justify-center rounded disabled:cursor-not-allowed",
                    isMarker ? "cursor-ew-resize" : "hover:bg-nobra-overlay-hover",
                  )}
                >
                  <span
                    className={joinClassNames(
                      "h-full rounded",
                      isMarker ? "w-[3px] bg-nobra-primary" : "w-px bg-nobra-border",
                    )}
                  />
                </button>
              )}
              <span
                ref={(element) => {
                  thumbs.current[index] = element;
                }}
                className={joinClassNames(
                  "relative block overflow-hidden rounded bg-nobra-overlay",
                  marker !== null && index >= marker && "opacity-40",
                )}
                style={{ height: THUMB_HEIGHT, width: breakThumbWidth(photoAspect(photo)) }}
              >
                {url && (
                  <img src={url} alt="" draggable={false} className="h-full w-full object-cover" />
                )}
                <span className="absolute top-0.5 left-0.5 rounded bg-black/55 px-1 text-[9px] text-white">
                  {index + 1}
                </span>
              </span>
            </li>
          );
        })}
      </ol>
      <div className="flex shrink-0 gap-2">
        {marker !== null && (
          <button
            type="button"
            onClick={() => setMarker(null)}
            className="h-7 rounded-button px-3 text-[12px] text-nobra-gray-400 hover:text-nobra-fg"
          >
            Clear
          </button>
        )}
        <button
          type="button"
          disabled={!canBreak}
          data-testid="album-break-button"
          onClick={() => {
            if (marker !== null && editor.breakSpread(page.id, marker)) setMarker(null);
          }}
          className="h-7 rounded-button bg-nobra-primary px-3 text-[12px] font-medium text-white disabled:opacity-40"
        >
          Break spread
        </button>
      </div>
    </section>
  );
}
