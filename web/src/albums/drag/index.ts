// The photo drag shared by the tray, the canvas and the timeline: its targets and how they are
// found under the pointer.
export * from "./drop_target";
