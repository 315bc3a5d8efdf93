// The spread drawing lives with the canvas; the window's views draw their tiles with it too.
export { SpreadPreview, type SpreadPreviewProps } from "../../canvas";
