// Album export: the run that writes print files, its dialog and the hook the editor uses.
export {
  exportAlbum,
  type ExportAlbumOptions,
  type ExportProgress,
  type ExportResult,
} from "./lib/export_run";
export { ALBUM_EXPORTED_EVENT, type AlbumExportedPayload } from "./lib/export_flow";
export {
  useAlbumExport,
  type AlbumExport,
  type UseAlbumExportOptions,
} from "./hooks/use_album_export";
export {
  PrintShopExportDialog,
  PrintShopExportDialog as AlbumExportDialog,
  type PrintShopExportDialogProps,
} from "./components/print_shop_export_dialog";
