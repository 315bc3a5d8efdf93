// The album editor window: its root, the editor screen, the toolbar and the keyboard.
export * from "./components/album_editor_window";
export * from "./components/album_editor_screen";
export * from "./components/editor_toolbar";
export * from "./hooks/use_editor_shortcuts";
export * from "./lib/shortcuts";
export * from "./lib/editor_tour";
