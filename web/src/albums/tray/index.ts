// The photo tray, the timeline of spreads, the overview and the break strip, and the window's
// photo drags between them and the canvas.
export * from "./lib/tray_order";
export * from "./lib/picks";
export * from "./lib/usage";
export * from "./lib/auto_scroll";
export * from "./lib/timeline";
export * from "./lib/overview";
export * from "./lib/break_marker";
export * from "./lib/drops";
export * from "./hooks/use_pointer_drag";
export * from "./hooks/use_photo_drag";
export { PhotoDragPicture, DRAG_PICTURE_SIZE } from "./components/photo_drag_picture";
export { PhotoTray, TRAY_WIDTH, type PhotoTrayProps } from "./components/photo_tray";
export { SpreadTimeline, type SpreadTimelineProps } from "./components/spread_timeline";
export { SpreadOverview, type SpreadOverviewProps } from "./components/spread_overview";
export { BreakSpreadStrip } from "./components/break_spread_strip";
