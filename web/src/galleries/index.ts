// Galleries: what the studio shares with its clients. Other areas import from here only.
export {
  buildShareMessage,
  composeShareMessage,
  copyShareMessage,
  greetingName,
  shareLinkPurpose,
  toPlatformLineEndings,
  type BuildShareMessageInput,
  type GalleryPinSettings,
  type GallerySettingsReader,
  type ShareMessageInput,
  type SharePurpose,
} from "./lib/share_message";
export { clearGalleryCaches, registerGalleryCache } from "./lib/gallery_caches";
export {
  useGalleryList,
  GALLERY_SEARCH_DEBOUNCE_MS,
  type GalleryListApi,
  useGalleryQuery,
  type GalleryQueryStore,
} from "./lib/use_gallery_list";
export {
  useViewedGalleryEvents,
  VIEWED_GALLERIES_KEY,
  type ViewedGalleryEvents,
} from "./lib/use_viewed_gallery_events";
export type {
  GalleryBooking,
  GalleryEvent,
  GalleryGroup,
  LocalCollection,
  SelectionStatus,
} from "./lib/gallery_groups";
export {
  COVER_SET_EVENT,
  CoverEditorWindow,
  type CoverEditorWindowProps,
} from "./cover/cover_editor_window";
export { openCoverEditor, type CoverEditorRequest } from "./cover/open_cover_editor";
export {
  GalleryDetailScreen,
  type DetailMeta,
  type GalleryDetailScreenProps,
  type GalleryUploadProps,
} from "./detail/components/gallery_detail_screen";
export { forgetGalleryDetail } from "./detail/lib/detail_cache";
export { GalleryOpenTestHook } from "./detail/components/gallery_open_test_hook";
export {
  DropdownSelect,
  GalleriesScreen,
  GalleryGroupCard,
  type DropdownOption,
  type DropdownSelectProps,
  type GalleriesScreenProps,
  type GalleryGroupCardProps,
} from "./list";
export { GalleryLinkShare, type GalleryLinkShareProps } from "./share/gallery_link_share";
