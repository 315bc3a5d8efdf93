// Photo albums: the album model (templates, frame geometry, the document and its conversions),
// the layout rules that propose and lay out spreads, and the page's album data (photo caches,
// generation jobs, the local image cache), and the editor's document owner with its action
// telemetry, and the album editor window.
export {
  MAX_ALBUM_PHOTOS,
  pagesNeededForPhotos,
  photoCapacityForPages,
  PHOTOS_PER_SPREAD,
} from "./model";
export { AlbumEditorWindow } from "./window";
