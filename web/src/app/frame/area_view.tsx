// What fills the main window's area: one screen per area id. Each area's screen is mounted here
// with what the frame hands it; an area whose screen is not built yet shows its name only.
import { GalleriesScreen, type GalleryListApi, type ViewedGalleryEvents } from "../../galleries";
import type { User } from "../../lib";
import type { AreaId } from "../lib";
import { SIDEBAR_ITEMS } from "../lib";
import type { OpenGallery } from "./open_gallery";

export interface AreaViewProps {
  area: AreaId;
  user: User | null;
  /** Switches the frame to another area. */
  onNavigate: (area: AreaId) => void;
  /** The gallery shown in the Galleries area; null shows the gallery list. */
  openGallery: OpenGallery | null;
  onOpenGallery: (gallery: OpenGallery) => void;
  onCloseGallery: () => void;
  galleryList: GalleryListApi;
  viewedGalleries: ViewedGalleryEvents;
}

export function AreaView({ area, ...props }: AreaViewProps) {
  switch (area) {
    case "selections":
      return props.openGallery ? (
        <AreaPending area={area} />
      ) : (
        <GalleriesScreen
          {...props.galleryList}
          isEventUnviewed={props.viewedGalleries.isEventUnviewed}
          onSelect={(galleryId, bookingId, { isShared }) => {
            props.viewedGalleries.markViewed(galleryId);
            props.onOpenGallery({ galleryId, bookingId, shared: isShared });
          }}
        />
      );
    default:
      return <AreaPending area={area} />;
  }
}

function AreaPending({ area }: { area: AreaId }) {
  const label = SIDEBAR_ITEMS.find((item) => item.id === area)?.label ?? area;
  return (
    <div className="flex h-full items-center justify-center" data-testid={`area-${area}`}>
      <h1 className="text-[17px] font-semibold text-nobra-fg">{label}</h1>
    </div>
  );
}
