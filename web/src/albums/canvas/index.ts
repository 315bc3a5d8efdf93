// The spread canvas of the album editor: the active spread drawn large with its frames, their
// gestures, template strips, dividers and print guides; and the spread drawing every view uses.
export * from "./components/spread_canvas";
export * from "./components/spread_preview";
export * from "./components/album_frame";
export * from "./components/page_layout_picker";
export type { FinderRequest } from "./components/spread_stage";
export * from "./hooks/use_frame_gestures";
export * from "./hooks/use_canvas_zoom_pan";
export * from "./hooks/use_print_guides_setting";
export * from "./lib/print_guides";
export * from "./lib/dividers";
export * from "./lib/canvas_geometry";
export * from "./lib/spread_texts";
export * from "./lib/drag_ghost";
