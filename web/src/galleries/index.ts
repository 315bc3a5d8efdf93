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
