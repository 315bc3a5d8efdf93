// The application area: the main window's root with its providers, the frame and the screens
// that belong to no other area.
export { MainWindowRoot } from "./main_window_root";
