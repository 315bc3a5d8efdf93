// Studio settings: the index of settings pages, the gallery defaults with their autosaving text
// settings, and the version card. Other areas import from here only.
export { StudioSettingsMenu } from "./components/studio_settings_menu";
export { GalleryStudioDefaultsPanel } from "./components/gallery_studio_defaults_panel";
