// Photo albums: the album model (templates, frame geometry, the document and its conversions),
// the layout rules that propose and lay out spreads, and the page's album data (photo caches,
// generation jobs, the local image cache), and the editor's document owner with its action
// telemetry. The editor's operations and state rules stay inside the area.
export * from "./model";
export * from "./layout";
export * from "./data";
export {
  CYCLE_SESSION_MS,
  EDITOR_ACTION_BATCH_MS,
  SPREAD_FULL_MESSAGE,
  UNDO_LIMIT,
  createEditorActionQueue,
  flushAllEditorActions,
  flushEditorActions,
  recordEditorAction,
  useAlbumEditorDocument,
  type AddPhotosResult,
  type AlbumEditor,
  type AlbumEditorOptions,
  type EditorAction,
  type EditorActionQueue,
  type EditorActionSender,
  type EditorActionType,
  type EditorSelection,
  type FrameBoundsOptions,
  type FrameRects,
  type FrameRef,
  type InspectorTab,
  type TrayFilter,
} from "./editor";
