// The canvas's helpers for filling pages: the photo finder, the frame menu, and the panel over
// an empty page or spread.
export {
  FindPhotoPopover,
  type FindPhotoPopoverProps,
  type FindPhotoTarget,
} from "./components/find_photo_popover";
export {
  FrameContextMenu,
  type FrameContextMenuProps,
  type FrameMenuTarget,
} from "./components/frame_context_menu";
export { EmptySpreadFiller, type EmptySpreadFillerProps } from "./components/empty_spread_filler";
export { useFinderOverlays } from "./hooks/use_finder_overlays";
export { frameAtPoint } from "./lib/finder_rules";
