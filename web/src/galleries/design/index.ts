export { GalleryDesignEditor, type GalleryDesignEditorProps } from "./gallery_design_editor";
export type { PreviewPhoto } from "./photo_order_grid";
export { customColorsOf, themeColors, COLOR_THEME_PRESETS } from "./design_values";
