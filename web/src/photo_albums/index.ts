// The Photo Album area: the studio's photobook library, the guided tours, and album creation
// (the wizard, the photo picker and the flow behind them) up to the hand-over to the editor.
export * from "./lib";
export * from "./hooks";
export { PhotoAlbumsScreen, type PhotoAlbumsScreenProps } from "./components/photo_albums_screen";
export { BulkDeleteProgressToast } from "./components/bulk_delete_progress_toast";
export { GuidedTour, type GuidedTourProps } from "./components/guided_tour";
export { ConfettiBurst, type ConfettiBurstProps } from "./components/confetti_burst";
export { RangeSlider, type RangeSliderProps } from "./components/range_slider";
export { AlbumSizePreview } from "./components/album_size_preview";
export { AlbumCard, type AlbumCardProps } from "./components/album_card";
export * from "./components/illustrations";
