// The application area: the page's start and window roots, the main window's root, the frame
// and the screens that belong to no other area.
export { startPage } from "./start/window_root";
