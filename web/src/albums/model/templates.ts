// The catalogue of page and cover templates. Template ids and slot names are stored in the
// service's album format, so they never change once written.
import type { CropFit, FrameRole } from "./types";

export interface LayoutTemplate {
  id: string;
  label: string;
  slots: string[];
  capacity: number;
  best_for?: string;
}

export const DEFAULT_FRAME_GAP = 0.006;
export const LEGACY_LAYOUT_GAP = 0.006;
export const MAX_SPACING_IN = 2;
export const PAGE_BACKGROUND_WHITE = "#FFFFFF";
export const CANVAS_BACKGROUND = "#eceae6";
export const COVER_BLEED_IN = 0;

export const MAT_SIZES = [
  { id: "none", label: "None", inches: 0 },
  { id: "hairline", label: "Hairline", inches: 1 / 16 },
  { id: "small", label: "Small", inches: 3 / 16 },
  { id: "medium", label: "Medium", inches: 3 / 8 },
  { id: "large", label: "Large", inches: 5 / 8 },
] as const;

const template = (id: string, label: string, slots: string[], best_for?: string) => ({
  id,
  label,
  slots,
  capacity: slots.length,
  ...(best_for ? { best_for } : {}),
});

export const COVER_TEMPLATES: LayoutTemplate[] = [
  template("cover_full_bleed", "Cover full bleed", ["main"]),
  template("cover_matted", "Cover with mat", ["main"]),
];

const FIXED_PAGE_TEMPLATES: LayoutTemplate[] = [
  template("single_full_bleed", "Single full bleed", ["main"]),
  template("single_matted", "Single matted", ["main"]),
  template("collage_2_horizontal", "2 horizontal", ["left", "right"]),
  template("collage_2_vertical", "2 vertical", ["top", "bottom"]),
  template("collage_3_row", "3 in a row", ["left", "center", "right"]),
  template("collage_4_grid", "4 grid", ["top_left", "top_right", "bottom_left", "bottom_right"]),
  template("collage_3_over_2", "3 over 2", [
    "top_left",
    "top_center",
    "top_right",
    "bottom_left",
    "bottom_right",
  ]),
  template("collage_2_over_1", "2 over 1", ["top_left", "top_right", "bottom"]),
  template("collage_1_over_2", "1 over 2", ["top", "bottom_left", "bottom_right"]),
  template("panorama_spread", "Panorama", ["main"]),
  template(
    "editorial_strip",
    "Editorial strip",
    ["hero", "strip_1", "strip_2", "strip_3"],
    "One hero + three detail strips",
  ),
  template("magazine_feature", "Magazine feature", ["hero", "sidebar"], "70/30 hero + sidebar"),
  template(
    "mosaic_6",
    "Mosaic 6",
    ["anchor", "med_1", "med_2", "small_1", "small_2", "small_3"],
    "Anchor moment with supporting shots",
  ),
  template(
    "portrait_diptych",
    "Portrait diptych",
    ["left_portrait", "right_portrait"],
    "Two portrait photos side by side on a landscape page",
  ),
  template(
    "portrait_triptych",
    "Portrait triptych",
    ["left", "center", "right"],
    "Three portrait photos in a row",
  ),
  template(
    "portrait_with_detail_pair",
    "Portrait + stacked details",
    ["main_portrait", "detail_top", "detail_bottom"],
    "One portrait with two stacked detail shots",
  ),
  template(
    "detail_pair_with_portrait",
    "Stacked details + portrait",
    ["detail_top", "detail_bottom", "main_portrait"],
    "Two stacked detail/flat-lay shots beside one full-height portrait",
  ),
  template(
    "landscape_stack_portrait",
    "Stacked groups + portrait",
    ["stack_top", "stack_mid", "stack_bottom", "main_portrait"],
    "Three landscape group shots stacked beside one full-height portrait",
  ),
];

export const GRID_TEMPLATE_IDS = [
  "rows_3_3",
  "cols_3_3",
  "rows_3_4",
  "cols_3_4",
  "rows_2_3_2",
  "cols_2_3_2",
  "rows_4_4",
  "cols_4_4",
  "rows_3_2_3",
  "cols_3_2_3",
  "rows_3_3_3",
  "cols_3_3_3",
  "rows_4_5",
  "cols_4_5",
  "rows_3_4_3",
  "cols_3_4_3",
  "rows_5_5",
  "cols_5_5",
] as const;

export interface GridTemplate {
  axis: "rows" | "cols";
  lines: number[];
}

export function parseGridTemplateId(id: string): GridTemplate | null {
  const match = /^(rows|cols)((?:_\d+){2,})$/.exec(id);
  if (!match) return null;
  const lines = match[2].slice(1).split("_").map(Number);
  if (lines.some((count) => count < 1)) return null;
  return { axis: match[1] as GridTemplate["axis"], lines };
}

export function gridTemplateDef(id: string): LayoutTemplate | null {
  const grid = parseGridTemplateId(id);
  if (!grid) return null;
  const cells = grid.lines.reduce((sum, count) => sum + count, 0);
  const axis = grid.axis === "rows" ? "rows" : "columns";
  return template(
    id,
    `${cells} ${axis} ${grid.lines.join("/")}`,
    Array.from({ length: cells }, (_, i) => `c${i + 1}`),
    grid.axis === "rows" ? "Tall cells — portraits" : "Wide cells — landscapes and groups",
  );
}

export interface SpanningHeroSpec {
  left: number;
  right: number;
  heroFrom: number;
  heroTo: number;
}

export const SPANNING_HERO_SPECS: Record<string, SpanningHeroSpec> = {
  span_3_6: { left: 3, right: 6, heroFrom: 0.19, heroTo: 0.56 },
  span_3_4: { left: 3, right: 4, heroFrom: 0.19, heroTo: 0.62 },
  span_3_2: { left: 3, right: 2, heroFrom: 0.18, heroTo: 0.7 },
  span_2_2: { left: 2, right: 2, heroFrom: 0.2, heroTo: 0.68 },
  span_6_3: { left: 6, right: 3, heroFrom: 0.44, heroTo: 0.81 },
  span_4_3: { left: 4, right: 3, heroFrom: 0.38, heroTo: 0.81 },
  span_2_3: { left: 2, right: 3, heroFrom: 0.3, heroTo: 0.82 },
};

export interface SpanningTemplate {
  key: string;
  side: "left" | "right";
  spec: SpanningHeroSpec;
}

export function parseSpanningTemplateId(id: string): SpanningTemplate | null {
  const match = /^(span_\d_\d)_(left|right)$/.exec(id);
  if (!match || !Object.hasOwn(SPANNING_HERO_SPECS, match[1])) return null;
  return { key: match[1], side: match[2] as "left" | "right", spec: SPANNING_HERO_SPECS[match[1]] };
}

/** The page holding the hero's midpoint carries the hero slot. */
export function heroOnLeftPage(spec: SpanningHeroSpec): boolean {
  return (spec.heroFrom + spec.heroTo) / 2 < 0.5;
}

export function spanningTemplateDef(id: string): LayoutTemplate | null {
  const spanning = parseSpanningTemplateId(id);
  if (!spanning) return null;
  const { side, spec } = spanning;
  const prefix = side === "left" ? "l" : "r";
  const count = side === "left" ? spec.left : spec.right;
  const hero = heroOnLeftPage(spec) === (side === "left") ? ["hero"] : [];
  const slots = [...hero, ...Array.from({ length: count }, (_, i) => `${prefix}${i + 1}`)];
  return template(
    id,
    `Spanning hero (${side} page)`,
    slots,
    "Hero across the gutter with grids either side",
  );
}

export const SPANNING_TEMPLATES: LayoutTemplate[] = Object.keys(SPANNING_HERO_SPECS).flatMap(
  (key) => [spanningTemplateDef(`${key}_left`)!, spanningTemplateDef(`${key}_right`)!],
);

export const PAGE_TEMPLATES: LayoutTemplate[] = [
  ...FIXED_PAGE_TEMPLATES,
  ...GRID_TEMPLATE_IDS.map((id) => gridTemplateDef(id)!),
];

export const LAYOUT_TEMPLATES: LayoutTemplate[] = [
  ...COVER_TEMPLATES,
  ...PAGE_TEMPLATES,
  ...SPANNING_TEMPLATES,
];

const TEMPLATES_BY_ID = new Map(LAYOUT_TEMPLATES.map((entry) => [entry.id, entry]));

export function findLayoutTemplate(id: string | null | undefined): LayoutTemplate | undefined {
  if (!id) return undefined;
  return TEMPLATES_BY_ID.get(id);
}

export function templateSlots(id: string | null | undefined): string[] {
  return findLayoutTemplate(id)?.slots ?? ["main"];
}

export function templateFit(id: string | null | undefined): CropFit {
  return id === "single_matted" || id === "cover_matted" ? "fit" : "fill";
}

export function slotFrameRole(slot: string | null | undefined): FrameRole {
  return slot === "hero" || slot === "anchor" || slot === "main" ? "hero" : "standard";
}

// Legacy whole-spread layouts of older albums.

export const LEGACY_LAYOUTS = [
  "full_bleed",
  "1_photo",
  "2_photo",
  "horizontal_collage",
  "vertical_collage",
  "3_photo",
  "4_photo",
  "custom",
] as const;

const LEGACY_CAPACITY: Record<string, number> = {
  full_bleed: 1,
  "1_photo": 1,
  "2_photo": 2,
  horizontal_collage: 2,
  vertical_collage: 2,
  "3_photo": 3,
  "4_photo": 4,
  custom: 0,
};

export function legacyLayoutCapacity(layout: string): number {
  return Object.hasOwn(LEGACY_CAPACITY, layout) ? LEGACY_CAPACITY[layout] : 1;
}

export function legacyLayoutForCount(count: number, preferSpreads: boolean): string {
  if (count >= 4) return "4_photo";
  if (count === 3) return "3_photo";
  if (count === 2) return preferSpreads ? "2_photo" : "1_photo";
  return "full_bleed";
}

/** Page templates by photo count, used where a page must hold more photos than its template. */
const TEMPLATE_FOR_COUNT = [
  "single_full_bleed",
  "single_full_bleed",
  "collage_2_horizontal",
  "collage_3_row",
  "collage_4_grid",
  "collage_3_over_2",
  "rows_3_3",
  "rows_3_4",
  "rows_4_4",
  "rows_3_3_3",
  "rows_5_5",
];

/** The largest number of photos one page template holds. */
export const MAX_PAGE_TEMPLATE_CAPACITY = TEMPLATE_FOR_COUNT.length - 1;

/** A page template with room for `count` photos (the largest grid beyond its capacity). */
export function pageTemplateForCount(count: number): string {
  return TEMPLATE_FOR_COUNT[Math.max(0, Math.min(MAX_PAGE_TEMPLATE_CAPACITY, count))];
}
