// Galleries: what the studio shares with its clients. Other areas import from here only.
export { clearGalleryCaches } from "./lib/gallery_caches";
export {
  useGalleryList,
  type GalleryListApi,
  useGalleryQuery,
  type GalleryQueryStore,
} from "./lib/use_gallery_list";
export { useViewedGalleryEvents } from "./lib/use_viewed_gallery_events";
export type { LocalCollection } from "./lib/gallery_groups";
export { CoverEditorWindow, type CoverEditorWindowProps } from "./cover/cover_editor_window";
export {
  GalleryDetailScreen,
  type GalleryUploadProps,
} from "./detail/components/gallery_detail_screen";
export { forgetGalleryDetail } from "./detail/lib/detail_cache";
export { GalleryOpenTestHook } from "./detail/components/gallery_open_test_hook";
export { GalleriesScreen, type GalleriesScreenProps } from "./list";
export { GalleryLinkShare } from "./share/gallery_link_share";
export { MusicPickerDialog } from "./music";
