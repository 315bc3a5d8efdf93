// Photo layers of a frame: the frame's `photoId` and `crop` always mirror its first layer.
import { newLayerId } from "./ids";
import type { Adjustments, FrameLayer, SpreadFrame } from "./types";

export const defaultAdjustments = (): Adjustments => ({
  brightness: 0,
  contrast: 0,
  saturation: 0,
});

export function baseLayer(frame: Pick<SpreadFrame, "photoId" | "crop">): FrameLayer {
  return {
    id: newLayerId(),
    photoId: frame.photoId,
    crop: frame.crop,
    adjustments: defaultAdjustments(),
    blendMode: "normal",
    opacity: 1,
    visible: true,
  };
}

/** The frame's layers; a frame without any has one base layer (with a fresh id each call). */
export function frameLayers(frame: SpreadFrame): FrameLayer[] {
  return frame.layers?.length ? frame.layers : [baseLayer(frame)];
}

export function withFrameLayers(frame: SpreadFrame, layers: FrameLayer[]): SpreadFrame {
  return {
    ...frame,
    layers,
    photoId: layers[0]?.photoId ?? null,
    crop: layers[0]?.crop ?? frame.crop,
  };
}

export function syncFrameLayers(frame: SpreadFrame): SpreadFrame {
  if (!frame.layers?.length) return withFrameLayers(frame, [baseLayer(frame)]);
  const [first] = frame.layers;
  if (frame.photoId === first.photoId && frame.crop === first.crop) return frame;
  return { ...frame, photoId: first.photoId, crop: first.crop };
}

/** One visible layer drawn as it is: saved without a layer list. */
export function isPlainLayerStack(layers: readonly FrameLayer[] | undefined): boolean {
  if (!layers || layers.length === 0) return true;
  if (layers.length > 1) return false;
  const [layer] = layers;
  const { brightness, contrast, saturation } = layer.adjustments ?? defaultAdjustments();
  return (
    layer.visible !== false &&
    (layer.blendMode ?? "normal") === "normal" &&
    (layer.opacity ?? 1) === 1 &&
    !layer.mask &&
    !brightness &&
    !contrast &&
    !saturation
  );
}
