// The album's setup as the creation flow holds it: size, page limit and photo count, and the
// form it takes in the album history.
import { albumSizeFromPreset, formatAlbumSize, type AlbumSetup, type AlbumSize } from "../../lib";

export const ALBUM_SIZE_OPTIONS = [
  { id: "8x8", label: "8×8″" },
  { id: "10x10", label: "10×10″" },
  { id: "12x12", label: "12×12″" },
  { id: "8x10", label: "8×10″" },
  { id: "8x12", label: "8×12″" },
  { id: "10x8", label: "10×8″" },
  { id: "11x14", label: "11×14″" },
  { id: "custom", label: "Custom" },
] as const;

export const MIN_PAGES = 8;
export const MAX_PAGES = 200;
export const MIN_CUSTOM_SIDE_IN = 4;
export const MAX_CUSTOM_SIDE_IN = 30;

export interface FlowSetup {
  preset: string;
  customWidthIn: number;
  customHeightIn: number;
  maxPages: number;
  /** Null lets the service choose how many photos go in. */
  photoCount: number | null;
  storyRecipe: unknown;
  openingSpreads: unknown;
}

export const DEFAULT_FLOW_SETUP: FlowSetup = {
  preset: "12x12",
  customWidthIn: 12,
  customHeightIn: 12,
  maxPages: 20,
  photoCount: null,
  storyRecipe: "classic",
  openingSpreads: 3,
};

/** Width and height of the setup: the preset's, or the custom sides. */
export function setupDimensions(
  setup: Pick<FlowSetup, "preset" | "customWidthIn" | "customHeightIn">,
) {
  const size = flowAlbumSize(setup);
  return { width: size.width_in, height: size.height_in };
}

export function flowAlbumSize(
  setup: Pick<FlowSetup, "preset" | "customWidthIn" | "customHeightIn">,
): AlbumSize {
  try {
    return albumSizeFromPreset(setup.preset, setup.customWidthIn, setup.customHeightIn);
  } catch {
    return albumSizeFromPreset("custom", setup.customWidthIn, setup.customHeightIn);
  }
}

export function setupSizeLabel(
  setup: Pick<FlowSetup, "preset" | "customWidthIn" | "customHeightIn">,
) {
  if (setup.preset === "custom") return formatAlbumSize(setup.customWidthIn, setup.customHeightIn);
  return ALBUM_SIZE_OPTIONS.find((o) => o.id === setup.preset)?.label ?? setup.preset;
}

/** The setup as the album history keeps it; the photo count only when one was asked for. */
export function historySetupOf(setup: FlowSetup): AlbumSetup {
  const { width, height } = setupDimensions(setup);
  return {
    preset: setup.preset,
    customWidthIn: width,
    customHeightIn: height,
    maxPages: setup.maxPages,
    preferSpreads: true,
    style: "classic",
    fileType: "edited",
    ...(setup.photoCount !== null ? { photoCount: setup.photoCount } : {}),
    storyRecipe: setup.storyRecipe,
    openingSpreads: setup.openingSpreads,
  };
}
