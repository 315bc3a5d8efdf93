// One spread drawn at print proportions: each visible frame at its bounds with its layers (crop,
// filter, blend mode, opacity, mask), page labels in the corners, the spine between the pages.
// Drawings are memoised per spread, so a drag on one spread redraws only that spread.
import { memo, type CSSProperties } from "react";
import { albumPhotoPreviewUrl, albumPhotoThumbUrl } from "../../data";
import {
  boundsToStyle,
  coverFrameBounds,
  cropImageStyle,
  frameLayers,
  FULL_PAGE,
  isCoverSpread,
  layerMaskCss,
  spreadPageLabels,
  spreadTileAspectStyle,
  visibleFrames,
  type AlbumDocument,
  type AlbumPhoto,
  type AlbumSpread,
} from "../../model";

export interface SpreadPreviewProps {
  doc: Pick<AlbumDocument, "albumSize" | "bookingId">;
  spread: AlbumSpread;
  index: number;
  photoById: ReadonlyMap<string, AlbumPhoto>;
  /** Page labels, the spine line and preview-size images; off for small tiles. */
  labelled?: boolean;
  /** Fill the parent (which has the spread's proportions) instead of sizing itself. */
  fill?: boolean;
}

function SpreadPreviewDrawing({
  doc,
  spread,
  index,
  photoById,
  labelled = true,
  fill = false,
}: SpreadPreviewProps) {
  const { width_in: width = 12, height_in: height = 12 } = doc.albumSize ?? {};
  const cover = isCoverSpread(spread);
  const labels = spreadPageLabels(spread, index);
  const url = (photo: AlbumPhoto) =>
    // Tiles take thumbnails: the strip of a long album stays light.
    labelled ? albumPhotoPreviewUrl(photo, doc.bookingId) : albumPhotoThumbUrl(photo);
  return (
    <div
      className={`relative overflow-hidden ${fill ? "h-full w-full" : "w-full shadow-sm ring-1 ring-black/10"}`}
      style={{
        ...(fill ? {} : { aspectRatio: spreadTileAspectStyle(spread, width, height) }),
        backgroundColor: spread.backgroundColor || "#FFFFFF",
      }}
      data-testid="album-spread-preview"
    >
      {visibleFrames(spread).map((frame) => {
        const bounds = coverFrameBounds(spread, frame.bounds ?? FULL_PAGE);
        return (
          <div
            key={frame.id}
            data-preview-frame-id={frame.id}
            className="overflow-hidden bg-nobra-overlay"
            style={boundsToStyle(bounds)}
          >
            {frameLayers(frame).map((layer) => {
              const photo = layer.photoId ? photoById.get(layer.photoId) : undefined;
              const src = photo && layer.visible ? url(photo) : "";
              if (!photo || !src) return null;
              const mask = layer.mask ? layerMaskCss(layer.mask) : null;
              const style: CSSProperties = {
                ...cropImageStyle(layer.crop, layer.adjustments),
                ...(layer.opacity < 1 ? { opacity: layer.opacity } : {}),
                ...(layer.blendMode && layer.blendMode !== "normal"
                  ? { mixBlendMode: layer.blendMode as CSSProperties["mixBlendMode"] }
                  : {}),
                ...(mask ? { maskImage: mask, WebkitMaskImage: mask } : {}),
              };
              return (
                <img
                  key={layer.id}
                  src={src}
                  alt={photo.file_name ?? ""}
                  draggable={false}
                  decoding="async"
                  style={style}
                />
              );
            })}
          </div>
        );
      })}
      {labelled && !cover && (
        <div className="pointer-events-none absolute inset-y-0 left-1/2 w-px bg-gradient-to-r from-black/10 to-transparent" />
      )}
      {labelled && (
        <div className="pointer-events-none absolute inset-x-2 bottom-1 flex justify-between text-[10px] text-black/45">
          <span>{labels.leftLabel}</span>
          <span>{labels.rightLabel}</span>
        </div>
      )}
    </div>
  );
}

export const SpreadPreview = memo(
  SpreadPreviewDrawing,
  (a, b) =>
    a.spread === b.spread &&
    a.index === b.index &&
    a.photoById === b.photoById &&
    a.labelled === b.labelled &&
    a.fill === b.fill &&
    a.doc.bookingId === b.doc.bookingId &&
    a.doc.albumSize?.width_in === b.doc.albumSize?.width_in &&
    a.doc.albumSize?.height_in === b.doc.albumSize?.height_in,
);
