// How a photo layer is drawn: its style in the frame, colour filters (as style filters and as
// pixel operations for the export, which must agree) and layer masks.
import { autoCropRect, clamp } from "./crop";
import type { Adjustments, FrameCrop, LayerMask } from "./types";

export const PHOTO_FILTER_OPTIONS = [
  { id: "original", label: "Original" },
  { id: "bw", label: "B&W" },
  { id: "sepia", label: "Sepia" },
  { id: "warm", label: "Warm" },
] as const;

export function photoFilterCss(filter: string | null | undefined): string {
  switch (filter) {
    case "bw":
      return "grayscale(1)";
    case "sepia":
      return "sepia(0.85)";
    case "warm":
      return "sepia(0.25) saturate(1.2)";
    default:
      return "none";
  }
}

export function adjustmentsCss(adjustments: Partial<Adjustments> | null | undefined): string {
  if (!adjustments) return "none";
  const parts: string[] = [];
  const { brightness = 0, contrast = 0, saturation = 0 } = adjustments;
  if (brightness) parts.push(`brightness(${1 + brightness / 100})`);
  if (contrast) parts.push(`contrast(${1 + contrast / 100})`);
  if (saturation) parts.push(`saturate(${1 + saturation / 100})`);
  return parts.length ? parts.join(" ") : "none";
}

export function combinedFilterCss(
  filter: string | null | undefined,
  adjustments?: Partial<Adjustments> | null,
): string {
  const filterText = photoFilterCss(filter);
  const adjustmentText = adjustmentsCss(adjustments);
  if (filterText === "none") return adjustmentText;
  if (adjustmentText === "none") return filterText;
  return `${filterText} ${adjustmentText}`;
}

export type ImageStyle = Record<string, string | number>;

export function cropImageStyle(
  crop: FrameCrop,
  adjustments?: Partial<Adjustments> | null,
): ImageStyle {
  const filter = combinedFilterCss(crop.filter, adjustments);
  const filterStyle: ImageStyle = filter === "none" ? {} : { filter };
  const window = autoCropRect(crop);
  if (window) {
    return {
      position: "absolute",
      width: `${100 / window.w}%`,
      height: `${100 / window.h}%`,
      maxWidth: "none",
      left: `${(-window.x / window.w) * 100}%`,
      top: `${(-window.y / window.h) * 100}%`,
      objectFit: "fill",
      ...(crop.rotation
        ? { transform: `rotate(${crop.rotation}deg)`, transformOrigin: "center" }
        : {}),
      ...filterStyle,
    };
  }
  const transforms = [
    ...(crop.rotation ? [`rotate(${crop.rotation}deg)`] : []),
    ...(crop.zoom !== 1 ? [`scale(${crop.zoom})`] : []),
  ];
  return {
    position: "absolute",
    inset: 0,
    width: "100%",
    height: "100%",
    objectFit: crop.fit === "fit" ? "contain" : "cover",
    objectPosition: `${crop.panX * 100}% ${crop.panY * 100}%`,
    ...(transforms.length ? { transform: transforms.join(" "), transformOrigin: "center" } : {}),
    ...filterStyle,
  };
}

export function layerMaskCss(mask: LayerMask): string {
  const [first, second] = mask.inverted ? ["black", "transparent"] : ["transparent", "black"];
  if (mask.kind === "linear-gradient") {
    const softness = clamp(mask.softness ?? 0.5, 0, 1);
    return `linear-gradient(${mask.angle ?? 0}deg, ${first} 0%, ${second} ${softness * 100}%)`;
  }
  const inset = clamp(mask.inset ?? 0, 0, 0.49);
  const feather = clamp(mask.feather ?? 0.1, 0.001, 0.5);
  const inner = Math.max(0, (0.5 - inset - feather) / 0.5) * 100;
  const outer = Math.max(0, (0.5 - inset) / 0.5) * 100;
  const shape = mask.shape === "rect-rounded" ? "ellipse" : "circle";
  return `radial-gradient(${shape} at 50% 50%, ${first} ${round(inner)}%, ${second} ${round(outer)}%)`;
}

/** Stops as short decimals: 0.5 − 0.2 − 0.1 is 0.19999… in binary. */
const round = (value: number) => Math.round(value * 1e6) / 1e6;

const byte = (value: number) => clamp(Math.round(value), 0, 255);

function sepiaMix(r: number, g: number, b: number, amount: number): [number, number, number] {
  const sr = 0.393 * r + 0.769 * g + 0.189 * b;
  const sg = 0.349 * r + 0.686 * g + 0.168 * b;
  const sb = 0.272 * r + 0.534 * g + 0.131 * b;
  return [
    (1 - amount) * r + amount * sr,
    (1 - amount) * g + amount * sg,
    (1 - amount) * b + amount * sb,
  ];
}

function saturationMix(r: number, g: number, b: number, factor: number): [number, number, number] {
  const luma = 0.299 * r + 0.587 * g + 0.114 * b;
  return [luma + (r - luma) * factor, luma + (g - luma) * factor, luma + (b - luma) * factor];
}

/** The same look as `combinedFilterCss`, applied to RGBA pixels in place (for the export). */
export function applyPhotoFilterToImageData(
  pixels: Uint8ClampedArray | Uint8Array,
  filter: string | null | undefined,
  adjustments?: Partial<Adjustments> | null,
): void {
  const brightness = adjustments?.brightness ?? 0;
  const contrast = adjustments?.contrast ?? 0;
  const saturation = adjustments?.saturation ?? 0;
  const adjusts = Boolean(brightness || contrast || saturation);
  const filters = filter === "bw" || filter === "sepia" || filter === "warm";
  if (!filters && !adjusts) return;
  // Each step's result is rounded and clamped before the next, as bytes between steps.
  const bytes = (rgb: [number, number, number]): [number, number, number] => [
    byte(rgb[0]),
    byte(rgb[1]),
    byte(rgb[2]),
  ];
  for (let i = 0; i < pixels.length; i += 4) {
    if (pixels[i + 3] === 0) continue;
    let rgb: [number, number, number] = [pixels[i], pixels[i + 1], pixels[i + 2]];
    if (filter === "bw") {
      const luma = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
      rgb = bytes([luma, luma, luma]);
    } else if (filter === "sepia") {
      rgb = bytes(sepiaMix(...rgb, 0.85));
    } else if (filter === "warm") {
      rgb = bytes(saturationMix(...bytes(sepiaMix(...rgb, 0.25)), 1.2));
    }
    if (brightness) {
      const factor = 1 + brightness / 100;
      rgb = bytes([rgb[0] * factor, rgb[1] * factor, rgb[2] * factor]);
    }
    if (contrast) {
      const factor = 1 + contrast / 100;
      rgb = bytes(rgb.map((value) => (value - 128) * factor + 128) as [number, number, number]);
    }
    if (saturation) rgb = bytes(saturationMix(...rgb, 1 + saturation / 100));
    const [r, g, b] = rgb;
    pixels[i] = byte(r);
    pixels[i + 1] = byte(g);
    pixels[i + 2] = byte(b);
  }
}
