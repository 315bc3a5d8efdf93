// The album editor's document owner, its editing operations and its action telemetry.
export * from "./actions";
export * from "./action_queue";
export * from "./history";
export * from "./normalize";
export * from "./editor_state";
export * from "./use_album_editor_document";
export * as editorOperations from "./operations";
export {
  SPREAD_FULL_MESSAGE,
  type AddPhotosResult,
  type FrameBoundsOptions,
  type FrameRects,
} from "./operations";
