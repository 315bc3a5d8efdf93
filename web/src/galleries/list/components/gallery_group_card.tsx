// One booking's galleries as a card: the cover, badges for shared, new and locked, the client
// and booking names and the number of collections.
import {
  capitalizeWords,
  GALLERY_STATUS_LABELS,
  type SelectionStatus,
} from "../../lib/gallery_groups";
import {
  coverObjectPosition,
  coverThumbUrl,
  eventCoverFile,
  type GalleryCardItem,
} from "../lib/cover";
import { useImageRetry } from "../lib/use_image_retry";
import { LockIcon } from "../../../ui";
import { GalleryPlaceholderArt } from "./gallery_art";

export interface GalleryGroupCardProps {
  item: GalleryCardItem;
  onClick: () => void;
}

const STATUS_DOT: Record<SelectionStatus, string> = {
  new: "bg-nobra-blue",
  pending: "bg-nobra-yellow",
  ready: "bg-nobra-pink",
  edited: "bg-nobra-primary",
  delivered: "bg-nobra-green",
};

function CoverImage({ item }: { item: GalleryCardItem }) {
  const cover = eventCoverFile(item.coverEvent);
  const { src, failed, onError } = useImageRetry(cover ? coverThumbUrl(cover) : "");
  if (!cover || failed) {
    return (
      <div className="flex h-full w-full items-center justify-center bg-nobra-surface-2 text-nobra-gray-500">
        <GalleryPlaceholderArt className="h-12 w-12" />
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
      onError={onError}
      className="h-full w-full object-cover transition-transform duration-300 group-hover:scale-[1.03]"
      style={{ objectPosition: coverObjectPosition(cover) }}
    />
  );
}

export function GalleryGroupCard({ item, onClick }: GalleryGroupCardProps) {
  const { booking, events, primaryEvent } = item;
  const owner = capitalizeWords(booking.owner_name);
  const statuses = [...new Set(events.map((e) => e.status))].filter(
    (s): s is SelectionStatus => s in GALLERY_STATUS_LABELS,
  );
  const clientName = capitalizeWords(booking.client_name) || capitalizeWords(booking.name);
  return (
    <button
      type="button"
      onClick={onClick}
      data-testid="gallery-card"
      className="group flex flex-col overflow-hidden rounded-card bg-nobra-card text-left ring-1 ring-nobra-border transition-shadow hover:ring-nobra-gray-600 focus-visible:ring-2 focus-visible:ring-nobra-primary focus-visible:outline-none"
    >
      <div className="relative aspect-[4/3] w-full overflow-hidden">
        <CoverImage item={item} />
        <div className="absolute top-2 left-2 flex gap-1.5">
          {booking.is_shared ? (
            <span
              title={owner ? `Shared with you · ${owner}` : "Shared with you"}
              className="rounded-button bg-black/60 px-2 py-0.5 text-[11px] font-medium text-white"
            >
              Shared
            </span>
          ) : null}
        </div>
        <div className="absolute top-2 right-2 flex items-center gap-1.5">
          {primaryEvent.selection_locked ? (
            <span
              title="Client can no longer change their photo selection"
              aria-label="Selection locked"
              className="flex h-6 items-center gap-1 rounded-button bg-black/60 px-2 text-[11px] text-white"
            >
              <LockIcon className="h-3 w-3" />
              Locked
            </span>
          ) : null}
          {item.hasUnviewed ? (
            <span
              title="New activity"
              aria-label="New activity"
              className="h-2.5 w-2.5 rounded-full bg-nobra-primary ring-2 ring-white"
            />
          ) : null}
        </div>
      </div>
      <div className="flex flex-col gap-0.5 px-3.5 py-3">
        <span className="truncate text-[14px] font-semibold">{clientName}</span>
        <span className="truncate text-[12px] text-nobra-gray-400">
          {capitalizeWords(booking.name)}
        </span>
        <span className="mt-1 flex items-center gap-2 text-[11px] text-nobra-gray-500">
          <span>
            {events.length} {events.length === 1 ? "collection" : "collections"}
          </span>
          {statuses.length > 1 ? (
            <span
              className="flex items-center gap-1"
              title={statuses.map((s) => GALLERY_STATUS_LABELS[s]).join(", ")}
            >
              {statuses.map((s) => (
                <span key={s} className={`h-1.5 w-1.5 rounded-full ${STATUS_DOT[s]}`} />
              ))}
            </span>
          ) : statuses.length === 1 ? (
            <span className="flex items-center gap-1">
              <span className={`h-1.5 w-1.5 rounded-full ${STATUS_DOT[statuses[0]]}`} />
              {GALLERY_STATUS_LABELS[statuses[0]]}
            </span>
          ) : null}
        </span>
      </div>
    </button>
  );
}
