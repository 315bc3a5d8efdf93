// The page-turn viewer: the book's sides and views, the turn engine and the page images.
export * from "./lib/book";
export * from "./lib/turn_geometry";
export { TurnQueue, MOST_ANIMATED_TURNS, type TurnFrame } from "./lib/turn_queue";
export { FlipbookEngine, type FlipbookElements, type FlipbookOptions } from "./lib/flipbook_engine";
export { SideImages, type ObjectUrls } from "./lib/side_images";
export { renderFlipbookTextures, VIEWER_DPI, type TextureIo } from "./lib/textures";
export {
  FlipbookView,
  type FlipbookHandle,
  type FlipbookViewProps,
} from "./components/flipbook_view";
export { FlipbookScreen, type FlipbookScreenProps } from "./components/flipbook_screen";
export { useFlipbookSides, type FlipbookSidesState } from "./hooks/use_flipbook_sides";
