// Studio settings: the index of settings pages, the gallery defaults with their autosaving text
// settings, and the version card. Other areas import from here only.
export {
  StudioSettingsMenu,
  type SettingsPageKey,
  type StudioSettingsMenuProps,
} from "./components/studio_settings_menu";
export {
  GalleryStudioDefaultsPanel,
  type GalleryStudioDefaultsPanelProps,
} from "./components/gallery_studio_defaults_panel";
export { AppUpdateCard } from "./components/app_update_card";
export { SettingsBackButton } from "./components/settings_back_button";
export {
  StudioSettingsTextField,
  type StudioSettingsTextFieldProps,
} from "./components/studio_settings_text_field";
