// One gallery file in the grid: its thumbnail (or hover preview for a video), the client's marks,
// and the tile's actions: preview, right-click menu, remove, or bulk selection.
import { memo, useState, type KeyboardEvent, type MouseEvent } from "react";
import { CheckIcon, CloseIcon, Spinner, joinClassNames } from "../../../ui";
import { isVideoFileRecord } from "../lib/gallery_view";
import { galleryThumbUrl, hasPoster, isVideoProcessing } from "../lib/media";
import type { GalleryFile } from "../lib/types";
import { DownloadIcon, HeartIcon, ImageIcon, NoteIcon } from "../../../ui";
import { countTileDraw, useShowsPicture } from "./grid_context";
import { HoverVideoPreview } from "./hover_video_preview";

export interface GalleryPhotoTileProps {
  file: GalleryFile;
  onRemove?: (file: GalleryFile) => void;
  canRemove?: boolean;
  isDeliveredView: boolean;
  onContextMenu?: (event: MouseEvent, file: GalleryFile) => void;
  onPreview?: (file: GalleryFile) => void;
  isCover?: boolean;
  hasNote?: boolean;
  hearted?: boolean;
  downloadCount?: number;
  downloadedByEmails?: string[];
  bulkSelectMode?: boolean;
  bulkSelected?: boolean;
  onToggleBulkSelect?: (file: GalleryFile) => void;
}

const BADGE =
  "flex h-5 items-center gap-1 rounded-full bg-black/60 px-1.5 text-[10px] font-medium text-white";

/** What a tile shows of its file: spinner, hover preview, thumbnail or a broken-image icon. */
export function TileMedia({
  file,
  hovering,
  dimmed,
  withCoverSecond = true,
}: {
  file: GalleryFile;
  hovering: boolean;
  dimmed?: boolean;
  withCoverSecond?: boolean;
}) {
  const [failed, setFailed] = useState<string | null>(null);
  const showsPicture = useShowsPicture();
  if (!showsPicture) return <div className="h-full w-full bg-nobra-surface-3" />;
  if (isVideoProcessing(file)) {
    return (
      <div className="flex h-full w-full flex-col items-center justify-center gap-2 bg-nobra-surface-3 text-[11px] text-nobra-gray-400">
        <Spinner />
        Processing…
      </div>
    );
  }
  if (isVideoFileRecord(file)) {
    return (
      <HoverVideoPreview
        hovering={hovering}
        videoSrc={file.stream_mp4_url ?? ""}
        posterUrl={hasPoster(file) ? galleryThumbUrl(file, withCoverSecond) : null}
        dimmed={dimmed}
      />
    );
  }
  const src = galleryThumbUrl(file);
  if (!src || failed === src) {
    return (
      <div className="flex h-full w-full items-center justify-center bg-nobra-surface-3 text-nobra-gray-500">
        <ImageIcon className="h-6 w-6" />
      </div>
    );
  }
  return (
    <img
      src={src}
      alt=""
      loading="lazy"
      decoding="async"
      draggable={false}
      onError={() => setFailed(src)}
      className="h-full w-full object-cover"
    />
  );
}

/** Drawn again only when one of its values changes (the grid redraws on every scroll step). */
export const GalleryPhotoTile = memo(function GalleryPhotoTile({
  file,
  onRemove,
  canRemove = false,
  isDeliveredView,
  onContextMenu,
  onPreview,
  isCover = false,
  hasNote = false,
  hearted = false,
  downloadCount = 0,
  downloadedByEmails = [],
  bulkSelectMode = false,
  bulkSelected = false,
  onToggleBulkSelect,
}: GalleryPhotoTileProps) {
  countTileDraw();
  const [hovering, setHovering] = useState(false);
  const video = isVideoFileRecord(file);
  const picked = !isDeliveredView && file.selected === true;
  const bulk = bulkSelectMode && !!onToggleBulkSelect;
  // The badge rows are left out when empty: most tiles of a large gallery carry none.
  const showsCover = isDeliveredView && isCover;
  const showsDownloads = isDeliveredView && downloadCount > 0;
  const activate = bulk ? () => onToggleBulkSelect(file) : onPreview ? () => onPreview(file) : null;
  const label = bulk
    ? `${bulkSelected ? "Deselect" : "Select"} ${file.file_name}`
    : `Preview ${file.file_name}`;

  const onKeyDown = (event: KeyboardEvent) => {
    if (!activate || event.target !== event.currentTarget) return;
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      activate();
    }
  };

  return (
    <div
      role={activate ? "button" : undefined}
      tabIndex={activate ? 0 : undefined}
      aria-label={activate ? label : file.file_name}
      aria-pressed={bulk ? bulkSelected : undefined}
      data-testid="gallery-tile"
      data-file-name={file.file_name}
      title={file.file_name}
      onClick={activate ?? undefined}
      onKeyDown={onKeyDown}
      onContextMenu={(event) => {
        if (bulk || !onContextMenu) return;
        event.preventDefault();
        onContextMenu(event, file);
      }}
      onMouseEnter={video ? () => setHovering(true) : undefined}
      onMouseLeave={video ? () => setHovering(false) : undefined}
      // A border and not a ring: a ring is a shadow, which costs every tile a clipped shadow
      // drawing each time the grid is painted.
      className={joinClassNames(
        "group relative aspect-square w-full cursor-pointer overflow-hidden rounded-[10px] border border-nobra-border bg-nobra-surface-2 outline-none focus-visible:ring-2 focus-visible:ring-nobra-primary",
        bulk && bulkSelected && "border-nobra-primary ring-2 ring-nobra-primary",
      )}
    >
      <TileMedia file={file} hovering={hovering} dimmed={picked && video} />
      {(picked || showsCover) && (
        <div className="pointer-events-none absolute top-2 left-2 flex gap-1">
          {picked && (
            <span className={joinClassNames(BADGE, "bg-nobra-primary")} title="Selected by client">
              <CheckIcon className="h-3 w-3" />
            </span>
          )}
          {showsCover && <span className={BADGE}>Cover</span>}
        </div>
      )}
      {(showsDownloads || hearted || hasNote) && (
        <div className="absolute right-2 bottom-2 flex gap-1">
          {showsDownloads && (
            <span
              className={BADGE}
              title={`Downloaded by ${downloadedByEmails.join(", ")}`}
              aria-label={`Downloaded ${downloadCount} ${downloadCount === 1 ? "time" : "times"}`}
            >
              <DownloadIcon className="h-3 w-3" />
              {downloadCount}
            </span>
          )}
          {hearted && (
            <span className={BADGE} title="Hearted by client" aria-label="Hearted by client">
              <HeartIcon className="h-3 w-3 text-nobra-pink" />
            </span>
          )}
          {hasNote && (
            <span className={BADGE} title="Client note" aria-label="Has client note">
              <NoteIcon className="h-3 w-3" />
            </span>
          )}
        </div>
      )}
      {bulk ? (
        <span
          aria-hidden="true"
          className={joinClassNames(
            "absolute top-2 right-2 flex h-5 w-5 items-center justify-center rounded-md ring-2 ring-white",
            bulkSelected ? "bg-nobra-primary text-white" : "bg-black/30",
          )}
        >
          {bulkSelected && <CheckIcon className="h-3 w-3" />}
        </span>
      ) : (
        canRemove &&
        onRemove && (
          <button
            type="button"
            aria-label={`Remove ${file.file_name}`}
            title="Remove"
            onClick={(event) => {
              event.stopPropagation();
              onRemove(file);
            }}
            className="absolute top-2 right-2 flex h-6 w-6 items-center justify-center rounded-full bg-black/60 text-white opacity-0 transition-opacity group-focus-within:opacity-100 group-hover:opacity-100 hover:bg-nobra-red"
          >
            <CloseIcon className="h-3 w-3" />
          </button>
        )
      )}
    </div>
  );
});

/** A plain clickable tile: the files of an extra-deliverables invoice. */
export function GalleryVideoTile({
  file,
  onPreview,
}: {
  file: GalleryFile;
  onPreview: (file: GalleryFile) => void;
}) {
  const [hovering, setHovering] = useState(false);
  return (
    <button
      type="button"
      aria-label={`Preview ${file.file_name}`}
      title={file.file_name}
      onClick={() => onPreview(file)}
      onMouseEnter={() => setHovering(true)}
      onMouseLeave={() => setHovering(false)}
      className="relative aspect-square w-full overflow-hidden rounded-[10px] bg-nobra-surface-2 ring-1 ring-nobra-border"
    >
      <TileMedia file={file} hovering={hovering} withCoverSecond={false} />
    </button>
  );
}
