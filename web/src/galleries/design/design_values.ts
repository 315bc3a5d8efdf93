// The values of a gallery's design: themes, option lists, what the preview draws from them, and
// the photo order after a group is dragged.

export interface ThemeColors {
  background: string;
  text: string;
  accent: string;
}

export interface ColorTheme extends ThemeColors {
  key: string;
  label: string;
}

export const COLOR_THEME_PRESETS: readonly ColorTheme[] = [
  { key: "nobra", label: "Nobra", background: "#FFFFFF", text: "#1A1A1A", accent: "#0C5F47" },
  {
    key: "beachside-escape",
    label: "Beachside Escape",
    background: "#F3E7D3",
    text: "#0B2545",
    accent: "#2E5941",
  },
  {
    key: "sunset-radiance",
    label: "Sunset Radiance",
    background: "#F5C97B",
    text: "#7A3B12",
    accent: "#D94F2B",
  },
  {
    key: "lavender-dreams",
    label: "Lavender Dreams",
    background: "#E3DEF5",
    text: "#3B2A6B",
    accent: "#5B3E9E",
  },
];

export const DEFAULT_CUSTOM_COLORS: ThemeColors = {
  background: "#FFFFFF",
  text: "#1A1A1A",
  accent: "#0C5F47",
};

const HEX = /^#[0-9A-Fa-f]{6}$/;
export const isHexColor = (value: unknown): value is string =>
  typeof value === "string" && HEX.test(value);

/** Colours a saved design may hold; anything that is not #RRGGBB falls back. */
export function customColorsOf(value: unknown): ThemeColors {
  const record = (value && typeof value === "object" ? value : {}) as Record<string, unknown>;
  const pick = (key: keyof ThemeColors) =>
    isHexColor(record[key]) ? (record[key] as string) : DEFAULT_CUSTOM_COLORS[key];
  return { background: pick("background"), text: pick("text"), accent: pick("accent") };
}

export function themeColors(
  key: string | null | undefined,
  custom?: ThemeColors | null,
): ColorTheme {
  if (key === "custom" && custom) return { key: "custom", label: "Custom", ...custom };
  return COLOR_THEME_PRESETS.find((t) => t.key === key) ?? COLOR_THEME_PRESETS[0];
}

/** A typed colour as it is applied, or null when it is not six hex digits. */
export function hexInput(text: string): string | null {
  const trimmed = text.trim();
  const withHash = trimmed.startsWith("#") ? trimmed : `#${trimmed}`;
  return HEX.test(withHash) ? withHash.toUpperCase() : null;
}

export type Option = readonly [key: string, label: string];
export const SPACING_OPTIONS: Option[] = [
  ["compact", "Compact"],
  ["standard", "Standard"],
  ["spacious", "Spacious"],
];
export const ROUNDNESS_OPTIONS: Option[] = [
  ["flat", "Flat"],
  ["rounded", "Rounded"],
  ["extra", "Extra"],
];
export const THUMBNAIL_OPTIONS: Option[] = [
  ["regular", "Regular"],
  ["large", "Large"],
];
export const FONT_OPTIONS: Option[] = [
  ["classic", "Classic"],
  ["elegant", "Elegant"],
  ["editorial", "Editorial"],
  ["modern", "Modern"],
];

export const GALLERY_SPACING_PX: Record<string, number> = {
  compact: 6,
  standard: 14,
  spacious: 24,
};
export const GALLERY_RADIUS_PX: Record<string, number> = { flat: 0, rounded: 8, extra: 16 };
export const GALLERY_COLUMNS: Record<string, number> = { regular: 5, large: 4 };
export const GALLERY_FONT_STACKS: Record<string, string | undefined> = {
  classic: "Georgia, 'Times New Roman', serif",
  elegant: "Didot, 'Bodoni MT', Georgia, serif",
  editorial: "Garamond, 'Apple Garamond', 'Times New Roman', serif",
  modern: undefined,
};

export function coverTitleFontSize(title: string): number {
  const length = title.length;
  if (length <= 12) return 60;
  if (length <= 18) return 50;
  if (length <= 24) return 40;
  if (length <= 32) return 32;
  return 24;
}

/** "JUNE 14, 2026" from a YYYY-MM-DD date; empty for anything else. */
export function formatCoverDate(date: string | null | undefined): string {
  const match = /^(\d{4})-(\d{2})-(\d{2})/.exec(date ?? "");
  if (!match) return "";
  const day = new Date(Number(match[1]), Number(match[2]) - 1, Number(match[3]));
  return day
    .toLocaleDateString("en-US", { month: "long", day: "numeric", year: "numeric" })
    .toUpperCase();
}

/** The cover date to store: none when it is empty or the booking's own date. */
export function coverDateToStore(picked: string, bookingDate: string | null): string | null {
  if (!picked || picked === bookingDate) return null;
  return picked;
}

/** Takes the group out and puts it, in its order, before `target`. */
export function moveGroupBefore<T>(order: readonly T[], group: readonly T[], target: T): T[] {
  if (group.includes(target)) return [...order];
  const moving = order.filter((item) => group.includes(item));
  const rest = order.filter((item) => !group.includes(item));
  const at = rest.indexOf(target);
  if (at < 0) return [...order];
  return [...rest.slice(0, at), ...moving, ...rest.slice(at)];
}

/**
 * The theme a click on a swatch leads to, or undefined when nothing changes: a preset toggles
 * (clicking the chosen one clears the theme); "Custom" only ever selects itself.
 */
export function themeAfterClick(
  current: string | null,
  clicked: string,
): string | null | undefined {
  if (clicked === "custom") return current === "custom" ? undefined : "custom";
  return current === clicked ? null : clicked;
}
