export { GallerySettingsDialog, type GallerySettingsDialogProps } from "./gallery_settings_dialog";
export { PhotobookPicksCard, type PhotobookPicksCardProps } from "./photobook_picks_card";
export * from "./album_limits";
export { GalleryDetailPanes, type GalleryDetailPanesProps } from "./gallery_detail_panes";
