// The picture under the pointer while photos are dragged: the first photo, a card stacked
// behind it and the count when there are several.
import { albumPhotoThumbUrl } from "../../data";
import type { AlbumPhoto } from "../../model";
import { useDragPoint, type DragPointStore } from "../hooks/use_photo_drag";

export const DRAG_PICTURE_SIZE = 56;
const OFFSET = 12;

export function PhotoDragPicture({
  photoIds,
  point,
  photoById,
}: {
  photoIds: readonly string[] | null;
  point: DragPointStore;
  photoById: ReadonlyMap<string, AlbumPhoto>;
}) {
  const at = useDragPoint(point);
  if (!photoIds?.length || !at) return null;
  const first = photoById.get(photoIds[0]);
  const url = first ? albumPhotoThumbUrl(first) : "";
  const several = photoIds.length > 1;
  return (
    <div
      aria-hidden="true"
      data-testid="album-drag-picture"
      className="pointer-events-none fixed top-0 left-0 z-[60]"
      style={{
        width: DRAG_PICTURE_SIZE,
        height: DRAG_PICTURE_SIZE,
        transform: `translate(${at.x + OFFSET}px, ${at.y + OFFSET}px)`,
      }}
    >
      {several && (
        <div className="absolute inset-0 translate-x-1 translate-y-1 rotate-3 rounded-md bg-white shadow-md ring-1 ring-black/10" />
      )}
      <div className="absolute inset-0 overflow-hidden rounded-md bg-nobra-overlay shadow-lg ring-2 ring-white">
        {url && <img src={url} alt="" draggable={false} className="h-full w-full object-cover" />}
      </div>
      {several && (
        <span className="absolute -top-2 -right-2 flex h-5 min-w-5 items-center justify-center rounded-full bg-nobra-primary px-1 text-[11px] font-semibold text-white shadow">
          {photoIds.length}
        </span>
      )}
    </div>
  );
}
