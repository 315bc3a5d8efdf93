// Album sizes as stored: width first ("12x8" is 12 inches wide and 8 high).
import type { AlbumOrientation, AlbumSize } from "./types";
import { isFiniteNumber } from "./untrusted";

function albumOrientation(width: number, height: number): AlbumOrientation {
  if (width === height) return "square";
  return width > height ? "landscape" : "portrait";
}

/** Width and height of a preset such as "12x8", or null when it names no size. */
export function presetSides(preset: unknown): { width: number; height: number } | null {
  if (typeof preset !== "string") return null;
  const match = /^(\d+(?:\.\d+)?)x(\d+(?:\.\d+)?)$/.exec(preset.trim());
  if (!match) return null;
  const width = Number(match[1]);
  const height = Number(match[2]);
  return width > 0 && height > 0 ? { width, height } : null;
}

const side = (value: unknown) => (isFiniteNumber(value) && value > 0 ? value : null);

/**
 * A stored album size with both sides: a missing side comes from the preset; without either the
 * side reads 0, which every size helper treats as unknown (never dividing by it).
 */
export function albumSizeFromRecord(record: Partial<AlbumSize> | null | undefined): AlbumSize {
  const preset = typeof record?.preset === "string" ? record.preset : "custom";
  const fromPreset = presetSides(preset);
  const width = side(record?.width_in) ?? fromPreset?.width ?? 0;
  const height = side(record?.height_in) ?? fromPreset?.height ?? 0;
  const orientation =
    record?.orientation === "square" ||
    record?.orientation === "landscape" ||
    record?.orientation === "portrait"
      ? record.orientation
      : albumOrientation(width, height);
  return { preset, width_in: width, height_in: height, orientation };
}
