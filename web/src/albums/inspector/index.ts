// The edit view's right-hand panel: the active spread's Page and Photo tabs.
export { EditorInspector, type EditorInspectorProps } from "./components/editor_inspector";
