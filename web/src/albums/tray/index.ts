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
