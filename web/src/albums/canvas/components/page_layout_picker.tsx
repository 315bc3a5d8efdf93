// The template strip of one page: every page template drawn small with the page's photos in
// slot order, the ones that hold exactly those photos first. Hovering previews, a click applies.
import { memo, useEffect, useMemo, useRef } from "react";
import { albumPhotoThumbUrl } from "../../data";
import type { AlbumEditor } from "../../editor";
import {
  boundsToStyle,
  gapSpine,
  gapX,
  gapY,
  matchFramesToSlots,
  PAGE_TEMPLATES,
  templateSlots,
  slotBounds,
  type AlbumPhoto,
  type AlbumSpread,
  type GapValue,
  type LayoutTemplate,
  type PageSide,
} from "../../model";
import { joinClassNames } from "../../../ui";
import { currentTemplateLabel, templateGroups, templateTitle } from "../lib/spread_texts";

export interface PageLayoutPickerProps {
  editor: Pick<AlbumEditor, "setPageLayout" | "photoById" | "gap">;
  spread: AlbumSpread;
  side: PageSide;
  /** The template shown as a preview while hovered or focused; null when none is. */
  onPreview: (templateId: string | null) => void;
}

const TemplateDrawing = memo(function TemplateDrawing({
  template,
  photos,
  gap,
}: {
  template: LayoutTemplate;
  photos: readonly (AlbumPhoto | undefined)[];
  gap: GapValue;
}) {
  return (
    <span className="relative block aspect-square w-12 bg-white ring-1 ring-black/10">
      {templateSlots(template.id).map((slot, index) => {
        const photo = photos[index];
        const src = photo ? albumPhotoThumbUrl(photo) : "";
        return (
          <span
            key={slot}
            className="absolute overflow-hidden bg-nobra-gray-300/40"
            style={boundsToStyle(slotBounds(template.id, slot, gap))}
          >
            {src && (
              <img
                src={src}
                alt=""
                draggable={false}
                decoding="async"
                className="h-full w-full object-cover"
              />
            )}
          </span>
        );
      })}
    </span>
  );
});

function LayoutStrip({ editor, spread, side, onPreview }: PageLayoutPickerProps) {
  const current = (side === "left" ? spread.leftLayout : spread.rightLayout) || "single_full_bleed";
  // The page's photos in slot order. A drag that reshapes a frame changes the spread but not
  // its photos: the strip keeps its drawings then.
  const photoKey = matchFramesToSlots(spread.frames, side, current)
    .concat(spread.frames.filter((frame) => frame.pageSide === side))
    .map((frame) => frame?.photoId)
    .filter((photoId, index, all): photoId is string => !!photoId && all.indexOf(photoId) === index)
    .join("\n");
  const photos = useMemo(
    () =>
      photoKey
        .split("\n")
        .map((photoId) => editor.photoById.get(photoId))
        .filter((photo): photo is AlbumPhoto => !!photo),
    [photoKey, editor.photoById],
  );
  const [fits, rest] = useMemo(
    () => templateGroups(PAGE_TEMPLATES, photos.length, current),
    [photos.length, current],
  );
  const strip = useRef<HTMLDivElement | null>(null);

  useEffect(() => {
    strip.current
      ?.querySelector('[aria-pressed="true"]')
      ?.scrollIntoView?.({ block: "nearest", inline: "nearest" });
  }, [current]);

  // A vertical wheel scrolls the strip sideways.
  useEffect(() => {
    const element = strip.current;
    if (!element) return;
    const onWheel = (event: WheelEvent) => {
      if (Math.abs(event.deltaY) <= Math.abs(event.deltaX)) return;
      event.preventDefault();
      element.scrollLeft += event.deltaY;
    };
    element.addEventListener("wheel", onWheel, { passive: false });
    return () => element.removeEventListener("wheel", onWheel);
  }, []);

  const button = (template: LayoutTemplate) => (
    <button
      key={template.id}
      type="button"
      title={templateTitle(template)}
      aria-label={templateTitle(template)}
      aria-pressed={template.id === current}
      onMouseEnter={() => onPreview(template.id)}
      onMouseLeave={() => onPreview(null)}
      onFocus={() => onPreview(template.id)}
      onBlur={() => onPreview(null)}
      onClick={() => {
        onPreview(null);
        editor.setPageLayout(spread.id, side, template.id);
      }}
      className={joinClassNames(
        "shrink-0 rounded p-0.5",
        template.id === current
          ? "ring-2 ring-nobra-primary"
          : "hover:ring-1 hover:ring-nobra-primary/60 focus-visible:ring-2 focus-visible:ring-nobra-primary",
      )}
    >
      <TemplateDrawing template={template} photos={photos} gap={editor.gap} />
    </button>
  );

  return (
    <div className="min-w-0 flex-1" data-testid={`album-layout-picker-${side}`}>
      <div className="mb-1 flex items-baseline gap-2 text-[11px] text-nobra-gray-300">
        <span className="font-medium text-nobra-text">
          {side === "left" ? "Left page" : "Right page"}
        </span>
        <span className="truncate">{currentTemplateLabel(current)}</span>
      </div>
      <div ref={strip} className="flex items-center gap-1.5 overflow-x-auto pb-1">
        {fits.map(button)}
        {fits.length > 0 && rest.length > 0 && (
          <span aria-hidden className="mx-1 h-10 w-px shrink-0 bg-nobra-border" />
        )}
        {rest.map(button)}
      </div>
    </div>
  );
}

const sameGap = (a: GapValue, b: GapValue) =>
  gapX(a) === gapX(b) && gapY(a) === gapY(b) && gapSpine(a) === gapSpine(b);

/** Redrawn only when its page, photos, gap or callbacks change, not on every editor update. */
export const PageLayoutPicker = memo(
  LayoutStrip,
  (a, b) =>
    a.spread === b.spread &&
    a.side === b.side &&
    a.onPreview === b.onPreview &&
    a.editor.photoById === b.editor.photoById &&
    a.editor.setPageLayout === b.editor.setPageLayout &&
    sameGap(a.editor.gap, b.editor.gap),
);
