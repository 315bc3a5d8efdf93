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
export {
  GalleryDetailScreen,
  type DetailMeta,
  type GalleryDetailScreenProps,
  type GalleryUploadProps,
} from "./detail/components/gallery_detail_screen";
export { clearGalleryDetailCache, forgetGalleryDetail } from "./detail/lib/detail_cache";
export { GalleryOpenTestHook } from "./detail/components/gallery_open_test_hook";
