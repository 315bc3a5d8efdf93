// Painting export images: backgrounds, white frames and each frame's photo layers with their
// crops, filters, blending and masks. The images come from the caller, decoded one layer at a
// time and released as soon as they are drawn.
import {
  applyPhotoFilterToImageData,
  autoCropRect,
  clamp,
  frameLayers,
  type FrameLayer,
  type LayerMask,
  type Rect,
} from "../model";
import type { PaintArea } from "./placement";

type Context2D = CanvasRenderingContext2D | OffscreenCanvasRenderingContext2D;

export interface Surface {
  canvas: HTMLCanvasElement | OffscreenCanvas;
  context: Context2D;
}

/** A drawing surface of the size, or null when none can be made. */
export type MakeSurface = (width: number, height: number) => Surface | null;

/** A decoded photo; `release` frees it once drawn. */
export interface LayerImage {
  source: CanvasImageSource;
  width: number;
  height: number;
  release(): void;
}

/** The decoded photo, or null when it cannot be had (its frame is then left white). */
export type LoadLayerImage = (photoId: string) => Promise<LayerImage | null>;

export interface PaintResult {
  /** Frames that should show a photo and are white because it is missing. */
  blankFrames: number;
}

/** Gives the surface's memory back: a canvas of no size holds no pixels. */
export function zeroSurface(surface: Surface | null | undefined): void {
  if (!surface) return;
  surface.canvas.width = 0;
  surface.canvas.height = 0;
}

/**
 * A surface of exactly the size; fails clearly when the system cannot make one (no 2D drawing,
 * or a canvas larger than it allows).
 */
export function requireSurface(make: MakeSurface, width: number, height: number): Surface {
  const surface = make(width, height);
  if (!surface) throw new Error("Canvas not supported");
  if (surface.canvas.width !== width || surface.canvas.height !== height) {
    zeroSurface(surface);
    throw new Error(`Could not make a ${width}×${height} canvas`);
  }
  surface.context.imageSmoothingEnabled = true;
  surface.context.imageSmoothingQuality = "high";
  return surface;
}

const blendOperation = (mode: string | undefined): GlobalCompositeOperation =>
  !mode || mode === "normal" ? "source-over" : (mode as GlobalCompositeOperation);

const needsPixelFilter = (layer: FrameLayer) => {
  const { brightness = 0, contrast = 0, saturation = 0 } = layer.adjustments ?? {};
  return (
    (layer.crop.filter && layer.crop.filter !== "original") ||
    Boolean(brightness || contrast || saturation)
  );
};

/** Draws the photo as the crop places it over a target of width × height. */
function drawCropped(
  context: Context2D,
  image: LayerImage,
  layer: FrameLayer,
  w: number,
  h: number,
) {
  const window = autoCropRect(layer.crop);
  if (window) {
    context.drawImage(
      image.source,
      window.x * image.width,
      window.y * image.height,
      window.w * image.width,
      window.h * image.height,
      0,
      0,
      w,
      h,
    );
    return;
  }
  const pick = layer.crop.fit === "fit" ? Math.min : Math.max;
  const scale = pick(w / image.width, h / image.height) * (layer.crop.zoom || 1);
  const dw = image.width * scale;
  const dh = image.height * scale;
  context.drawImage(image.source, (w - dw) * layer.crop.panX, (h - dh) * layer.crop.panY, dw, dh);
}

function maskGradient(context: Context2D, mask: LayerMask, w: number, h: number) {
  const [from, to] = mask.inverted ? [1, 0] : [0, 1];
  if (mask.kind === "linear-gradient") {
    const angle = ((mask.angle ?? 0) * Math.PI) / 180;
    const extent = Math.abs(w * Math.sin(angle)) + Math.abs(h * Math.cos(angle));
    // 0 degrees points upwards: the gradient starts at the bottom.
    const dx = (Math.sin(angle) * extent) / 2;
    const dy = (-Math.cos(angle) * extent) / 2;
    const gradient = context.createLinearGradient(w / 2 - dx, h / 2 - dy, w / 2 + dx, h / 2 + dy);
    gradient.addColorStop(0, `rgba(0,0,0,${from})`);
    gradient.addColorStop(clamp(mask.softness ?? 0.5, 0, 1), `rgba(0,0,0,${to})`);
    gradient.addColorStop(1, `rgba(0,0,0,${to})`);
    return gradient;
  }
  const shorter = Math.min(w, h);
  const outer = Math.max(0.001, shorter / 2 - clamp(mask.inset ?? 0, 0, 0.49) * shorter);
  const inner = Math.max(0, outer - clamp(mask.feather ?? 0.1, 0.001, 0.5) * shorter);
  const gradient = context.createRadialGradient(w / 2, h / 2, inner, w / 2, h / 2, outer);
  gradient.addColorStop(0, `rgba(0,0,0,${from})`);
  gradient.addColorStop(1, `rgba(0,0,0,${to})`);
  return gradient;
}

function renderLayer(
  make: MakeSurface,
  image: LayerImage,
  layer: FrameLayer,
  w: number,
  h: number,
) {
  const target = requireSurface(make, w, h);
  const { context } = target;
  if (layer.crop.rotation) {
    context.translate(w / 2, h / 2);
    context.rotate((layer.crop.rotation * Math.PI) / 180);
    context.translate(-w / 2, -h / 2);
  }
  if (needsPixelFilter(layer)) {
    const scratch = requireSurface(make, w, h);
    drawCropped(scratch.context, image, layer, w, h);
    const pixels = scratch.context.getImageData(0, 0, w, h);
    applyPhotoFilterToImageData(pixels.data, layer.crop.filter, layer.adjustments);
    scratch.context.putImageData(pixels, 0, 0);
    context.drawImage(scratch.canvas, 0, 0);
    zeroSurface(scratch);
  } else {
    drawCropped(context, image, layer, w, h);
  }
  if (layer.mask) {
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.globalCompositeOperation = "destination-in";
    context.fillStyle = maskGradient(context, layer.mask, w, h);
    context.fillRect(0, 0, w, h);
    context.globalCompositeOperation = "source-over";
  }
  return target;
}

async function paintFrame(
  surface: Surface,
  make: MakeSurface,
  rect: Rect,
  layers: FrameLayer[],
  knownPhoto: (photoId: string) => boolean,
  load: LoadLayerImage,
): Promise<boolean> {
  const { context } = surface;
  context.fillStyle = "#FFFFFF";
  context.fillRect(rect.x, rect.y, rect.w, rect.h);
  const shown = layers.filter((layer) => layer.visible !== false && layer.photoId);
  if (shown.length === 0) return true;
  const w = Math.max(1, Math.ceil(rect.w));
  const h = Math.max(1, Math.ceil(rect.h));
  let drawn = 0;
  context.save();
  context.beginPath();
  context.rect(rect.x, rect.y, rect.w, rect.h);
  context.clip();
  try {
    for (const layer of shown) {
      if (!knownPhoto(layer.photoId!)) continue;
      const image = await load(layer.photoId!);
      if (!image) continue;
      let rendered: Surface | null = null;
      try {
        rendered = renderLayer(make, image, layer, w, h);
      } finally {
        image.release();
      }
      context.globalAlpha = clamp(layer.opacity ?? 1, 0, 1);
      context.globalCompositeOperation = blendOperation(layer.blendMode);
      context.drawImage(rendered.canvas, rect.x, rect.y);
      context.globalAlpha = 1;
      context.globalCompositeOperation = "source-over";
      zeroSurface(rendered);
      drawn += 1;
    }
  } finally {
    context.restore();
  }
  return drawn > 0;
}

/** Paints the areas in order onto the surface. */
export async function paintAreas(
  surface: Surface,
  make: MakeSurface,
  areas: readonly PaintArea[],
  knownPhoto: (photoId: string) => boolean,
  load: LoadLayerImage,
): Promise<PaintResult> {
  let blankFrames = 0;
  for (const area of areas) {
    surface.context.fillStyle = area.background;
    surface.context.fillRect(area.rect.x, area.rect.y, area.rect.w, area.rect.h);
    for (const { frame, rect } of area.frames) {
      const filled = await paintFrame(surface, make, rect, frameLayers(frame), knownPhoto, load);
      if (!filled) blankFrames += 1;
    }
  }
  return { blankFrames };
}

/** The photos the visible layers of these areas draw, once per use. */
export function photoUses(areas: readonly PaintArea[]): string[] {
  return areas.flatMap((area) =>
    area.frames.flatMap(({ frame }) =>
      frameLayers(frame)
        .filter((layer) => layer.visible !== false && layer.photoId)
        .map((layer) => layer.photoId!),
    ),
  );
}
