// The galleries screen with the list's search text. It alone subscribes to the text, so a
// keystroke redraws this screen and not the frame that holds the list.
import {
  GalleriesScreen,
  useGalleryQuery,
  type GalleriesScreenProps,
  type GalleryQueryStore,
} from "../../galleries";

export interface SearchedGalleriesScreenProps extends Omit<GalleriesScreenProps, "query"> {
  queryStore: GalleryQueryStore;
}

export function SearchedGalleriesScreen({ queryStore, ...props }: SearchedGalleriesScreenProps) {
  const query = useGalleryQuery(queryStore);
  return <GalleriesScreen {...props} query={query} />;
}
