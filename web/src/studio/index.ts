// The Studio area: the public studio page's editor, its model and its media.
// Other areas import from here only.
export { StudioPageEditor } from "./components/studio_page_editor";
