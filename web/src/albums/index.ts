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
export type { MusicPickerSlot } from "./share";
export type { AutoSelectAnswer } from "./data/photo_caches";
export { GENERATION_PHASE_MESSAGES } from "./data/generation";
export { albumDocumentFromGeneration } from "./model/from_server";
export { albumDocumentToServer } from "./model/to_server";
export { albumPhotoThumbUrl } from "./data/image_cache";
export { cacheAlbumImagesInBackground } from "./data/image_cache";
export { cancelActiveGeneration } from "./data/generation";
export { emptyAlbumDocument } from "./model/from_server";
export { generateAlbum } from "./data/generation";
export { invalidateAlbumPhotos } from "./data/photo_caches";
export { invalidateAutoSelect } from "./data/photo_caches";
export { isGenerationCancelled } from "./data/cancellation";
export { loadAlbumPhotos } from "./data/photo_caches";
export { loadAutoSelect } from "./data/photo_caches";
export { newCoverSpread } from "./model/covers";
export { normalizeCoverOrder } from "./model/covers";
export { peekAlbumPhotos } from "./data/photo_caches";
