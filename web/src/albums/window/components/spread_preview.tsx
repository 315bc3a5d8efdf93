// One spread drawn at print proportions: each visible frame at its bounds with its photo's
// preview image cropped as the document says, page labels in the corners, the spine between.
import { albumPhotoPreviewUrl, albumPhotoThumbUrl } from "../../data";
import { DROP_ATTRIBUTES } from "../../drag";
import {
  boundsToStyle,
  coverFrameBounds,
  cropImageStyle,
  frameLayers,
  FULL_PAGE,
  isCoverSpread,
  spreadPageLabels,
  spreadTileAspectStyle,
  visibleFrames,
  type AlbumDocument,
  type AlbumPhoto,
  type AlbumSpread,
} from "../../model";

export interface SpreadPreviewProps {
  doc: AlbumDocument;
  spread: AlbumSpread;
  index: number;
  photoById: ReadonlyMap<string, AlbumPhoto>;
  /** Page labels, the spine line and preview-size images; off for small tiles. */
  labelled?: boolean;
  /** Marks each frame as a photo drop target (the large spread of the edit view). */
  dropFrames?: boolean;
}

export function SpreadPreview({
  doc,
  spread,
  index,
  photoById,
  labelled = true,
  dropFrames = false,
}: SpreadPreviewProps) {
  const { width_in: width = 12, height_in: height = 12 } = doc.albumSize ?? {};
  const cover = isCoverSpread(spread);
  const labels = spreadPageLabels(spread, index);
  return (
    <div
      className="relative w-full overflow-hidden shadow-sm ring-1 ring-black/10"
      style={{
        aspectRatio: spreadTileAspectStyle(spread, width, height),
        backgroundColor: spread.backgroundColor || "#FFFFFF",
      }}
      data-testid="album-spread-preview"
    >
      {visibleFrames(spread).map((frame) => {
        const photo = frame.photoId ? photoById.get(frame.photoId) : undefined;
        const bounds = coverFrameBounds(spread, frame.bounds ?? FULL_PAGE);
        const layer = frameLayers(frame)[0];
        // Tiles take thumbnails: the strip of a long album stays light.
        const url = !photo
          ? ""
          : labelled
            ? albumPhotoPreviewUrl(photo, doc.bookingId)
            : albumPhotoThumbUrl(photo);
        return (
          <div
            key={frame.id}
            className="overflow-hidden bg-nobra-overlay"
            style={boundsToStyle(bounds)}
            {...(dropFrames
              ? {
                  [DROP_ATTRIBUTES.frame]: "",
                  [DROP_ATTRIBUTES.frameSpreadId]: spread.id,
                  [DROP_ATTRIBUTES.frameId]: frame.id,
                }
              : {})}
          >
            {url && (
              <img
                src={url}
                alt={photo?.file_name ?? ""}
                draggable={false}
                decoding="async"
                style={cropImageStyle(layer?.crop ?? frame.crop, layer?.adjustments)}
              />
            )}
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
