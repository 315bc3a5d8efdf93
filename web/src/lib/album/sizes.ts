// Album sizes: presets such as "12x12" (inches), orientation and labels.
import type { AlbumOrientation, AlbumSetup, AlbumSize } from "./types";

export function albumOrientation(width: number, height: number): AlbumOrientation {
  if (width === height) return "square";
  return width > height ? "landscape" : "portrait";
}

export function parseAlbumPreset(preset: string): Omit<AlbumSize, "preset"> {
  const [width, height] = preset.split("x").map(Number);
  const valid = (n: number | undefined) => n !== undefined && Number.isFinite(n) && n > 0;
  if (!valid(width) || !valid(height)) throw new Error(`Invalid album preset: ${preset}`);
  return { width_in: width, height_in: height, orientation: albumOrientation(width, height) };
}

export function formatAlbumSize(width: number, height: number): string {
  return `${width}×${height}″`;
}

export function albumSizeFromPreset(preset: string, width: number, height: number): AlbumSize {
  if (preset === "custom") {
    return {
      preset,
      width_in: width,
      height_in: height,
      orientation: albumOrientation(width, height),
    };
  }
  return { preset, ...parseAlbumPreset(preset) };
}

export function albumSizeLabel(size: Partial<AlbumSize> | null | undefined): string {
  if (typeof size?.width_in === "number" && typeof size.height_in === "number") {
    return formatAlbumSize(size.width_in, size.height_in);
  }
  if (size?.preset && size.preset !== "custom") return `${size.preset.replace(/x/g, "×")}″`;
  return "Album";
}

/** A preset setup with its dimensions filled in from the preset (an unreadable preset as is). */
export function withPresetDimensions(setup: AlbumSetup): AlbumSetup {
  if (setup.preset === "custom") return setup;
  try {
    const { width_in, height_in } = parseAlbumPreset(setup.preset);
    return { ...setup, customWidthIn: width_in, customHeightIn: height_in };
  } catch {
    return setup;
  }
}
