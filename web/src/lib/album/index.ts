// Album helpers shared by the main window and the album editor: the album document's types and
// sizes, the per-user album history kept in the store, and the hand-off to the editor window.
export * from "./types";
export * from "./sizes";
export * from "./history_records";
export * from "./history_store";
export * from "./history_legacy";
export * from "./history";
export * from "./history_stale";
export * from "./editor_session";
export * from "./editor_window";
export * from "./editor_handoff";
