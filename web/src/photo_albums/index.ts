// The Photo Album area: the studio's photobook library, the guided tours, and album creation
// (the wizard, the photo picker and the flow behind them) up to the hand-over to the editor.
export { PhotoAlbumsScreen } from "./components/photo_albums_screen";
export { BulkDeleteProgressToast } from "./components/bulk_delete_progress_toast";
export { useOnBulkDeleteFinished } from "./hooks/use_bulk_delete";
