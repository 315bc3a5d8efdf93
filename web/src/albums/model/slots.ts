// Where every slot of every template lies, on its page and on the two-page spread.
import {
  DEFAULT_FRAME_GAP,
  LEGACY_LAYOUT_GAP,
  parseGridTemplateId,
  parseSpanningTemplateId,
} from "./templates";
import type { GapValue, PageSide, Rect } from "./types";

export const FULL_PAGE: Rect = { x: 0, y: 0, w: 1, h: 1 };

export const gapX = (gap: GapValue) => (typeof gap === "number" ? gap : gap.x);
export const gapY = (gap: GapValue) => (typeof gap === "number" ? gap : gap.y);
export const gapSpine = (gap: GapValue) => (typeof gap === "number" ? 0 : (gap.spine ?? 0));

const rect = (x: number, y: number, w: number, h: number): Rect => ({ x, y, w, h });

export function gridSlotBounds(templateId: string, slot: string, gap: GapValue): Rect | null {
  const grid = parseGridTemplateId(templateId);
  const cell = /^c(\d+)$/.exec(slot);
  if (!grid || !cell) return null;
  let k = Number(cell[1]) - 1;
  if (k < 0) return null;
  const { lines } = grid;
  const line = lines.findIndex((count) => {
    if (k < count) return true;
    k -= count;
    return false;
  });
  if (line < 0) return null;
  const count = lines[line];
  const [across, down] = grid.axis === "rows" ? [gapX(gap), gapY(gap)] : [gapY(gap), gapX(gap)];
  const thickness = (1 - (lines.length - 1) * down) / lines.length;
  const length = (1 - (count - 1) * across) / count;
  const along = k * (length + across);
  const offset = line * (thickness + down);
  return grid.axis === "rows"
    ? rect(along, offset, length, thickness)
    : rect(offset, along, thickness, length);
}

export function spanningSlotBounds(templateId: string, slot: string, gap: GapValue): Rect | null {
  const spanning = parseSpanningTemplateId(templateId);
  if (!spanning) return null;
  const { spec, side } = spanning;
  const half = gapX(gap) / 2;
  const gy = gapY(gap);
  let spread: Rect | null = null;
  if (slot === "hero") {
    spread = rect(spec.heroFrom, 0, spec.heroTo - spec.heroFrom, 1);
  } else {
    const match = /^([lr])(\d+)$/.exec(slot);
    if (match) {
      const onLeft = match[1] === "l";
      const count = onLeft ? spec.left : spec.right;
      const k = Number(match[2]);
      if (k >= 1 && k <= count) {
        const from = onLeft ? 0 : spec.heroTo + half;
        const to = onLeft ? spec.heroFrom - half : 1;
        const columns = count > 3 ? 2 : 1;
        const rows = Math.ceil(count / columns);
        const width = (to - from - (columns - 1) * half) / columns;
        const height = (1 - (rows - 1) * gy) / rows;
        const column = (k - 1) % columns;
        const row = Math.floor((k - 1) / columns);
        spread = rect(from + column * (width + half), row * (height + gy), width, height);
      }
    }
  }
  if (!spread) return null;
  const start = side === "left" ? 0 : 0.5;
  return rect(2 * (spread.x - start), spread.y, 2 * spread.w, spread.h);
}

function fixedSlotBounds(templateId: string, slot: string, gx: number, gy: number): Rect | null {
  const halfW = (1 - gx) / 2;
  const halfH = (1 - gy) / 2;
  const thirdW = (1 - 2 * gx) / 3;
  const slots = (entries: Record<string, Rect>) => entries[slot] ?? null;
  switch (templateId) {
    case "cover_full_bleed":
    case "single_full_bleed":
    case "panorama_spread":
      return slots({ main: FULL_PAGE });
    case "cover_matted":
    case "single_matted":
      return slots({ main: rect(0.08, 0.08, 0.84, 0.84) });
    case "collage_2_horizontal":
    case "portrait_diptych": {
      const [left, right] =
        templateId === "portrait_diptych" ? ["left_portrait", "right_portrait"] : ["left", "right"];
      return slots({ [left]: rect(0, 0, halfW, 1), [right]: rect(halfW + gx, 0, halfW, 1) });
    }
    case "collage_2_vertical":
      return slots({ top: rect(0, 0, 1, halfH), bottom: rect(0, halfH + gy, 1, halfH) });
    case "collage_3_row":
    case "portrait_triptych":
      return slots({
        left: rect(0, 0, thirdW, 1),
        center: rect(thirdW + gx, 0, thirdW, 1),
        right: rect(2 * (thirdW + gx), 0, thirdW, 1),
      });
    case "collage_4_grid":
      return slots({
        top_left: rect(0, 0, halfW, halfH),
        top_right: rect(halfW + gx, 0, halfW, halfH),
        bottom_left: rect(0, halfH + gy, halfW, halfH),
        bottom_right: rect(halfW + gx, halfH + gy, halfW, halfH),
      });
    case "collage_3_over_2":
      return slots({
        top_left: rect(0, 0, thirdW, halfH),
        top_center: rect(thirdW + gx, 0, thirdW, halfH),
        top_right: rect(2 * (thirdW + gx), 0, thirdW, halfH),
        bottom_left: rect(0, halfH + gy, halfW, halfH),
        bottom_right: rect(halfW + gx, halfH + gy, halfW, halfH),
      });
    case "collage_2_over_1":
      return slots({
        top_left: rect(0, 0, halfW, halfH),
        top_right: rect(halfW + gx, 0, halfW, halfH),
        bottom: rect(0, halfH + gy, 1, halfH),
      });
    case "collage_1_over_2":
      return slots({
        top: rect(0, 0, 1, halfH),
        bottom_left: rect(0, halfH + gy, halfW, halfH),
        bottom_right: rect(halfW + gx, halfH + gy, halfW, halfH),
      });
    case "editorial_strip": {
      const hero = 0.58 * (1 - gy);
      const strip = 1 - hero - gy;
      return slots({
        hero: rect(0, 0, 1, hero),
        strip_1: rect(0, hero + gy, thirdW, strip),
        strip_2: rect(thirdW + gx, hero + gy, thirdW, strip),
        strip_3: rect(2 * (thirdW + gx), hero + gy, thirdW, strip),
      });
    }
    case "magazine_feature": {
      const hero = 0.7 * (1 - gx);
      return slots({ hero: rect(0, 0, hero, 1), sidebar: rect(hero + gx, 0, 1 - hero - gx, 1) });
    }
    case "mosaic_6": {
      const top = 0.62 * (1 - gy);
      const bottom = 1 - top - gy;
      const anchor = 0.58 * (1 - gx);
      const side = 1 - anchor - gx;
      const medium = (top - gy) / 2;
      return slots({
        anchor: rect(0, 0, anchor, top),
        med_1: rect(anchor + gx, 0, side, medium),
        med_2: rect(anchor + gx, medium + gy, side, medium),
        small_1: rect(0, top + gy, thirdW, bottom),
        small_2: rect(thirdW + gx, top + gy, thirdW, bottom),
        small_3: rect(2 * (thirdW + gx), top + gy, thirdW, bottom),
      });
    }
    case "portrait_with_detail_pair":
    case "detail_pair_with_portrait": {
      const portrait = 0.62 * (1 - gx);
      const detail = 1 - portrait - gx;
      return templateId === "portrait_with_detail_pair"
        ? slots({
            main_portrait: rect(0, 0, portrait, 1),
            detail_top: rect(portrait + gx, 0, detail, halfH),
            detail_bottom: rect(portrait + gx, halfH + gy, detail, halfH),
          })
        : slots({
            detail_top: rect(0, 0, detail, halfH),
            detail_bottom: rect(0, halfH + gy, detail, halfH),
            main_portrait: rect(detail + gx, 0, portrait, 1),
          });
    }
    case "landscape_stack_portrait": {
      const stack = 0.28 * (1 - gx);
      const third = (1 - 2 * gy) / 3;
      return slots({
        stack_top: rect(0, 0, stack, third),
        stack_mid: rect(0, third + gy, stack, third),
        stack_bottom: rect(0, 2 * (third + gy), stack, third),
        main_portrait: rect(stack + gx, 0, 1 - stack - gx, 1),
      });
    }
    default:
      return null;
  }
}

/** A slot's page rectangle; an unknown template or slot gives the whole page. */
export function slotBounds(
  templateId: string,
  slot: string,
  gap: GapValue = DEFAULT_FRAME_GAP,
): Rect {
  if (parseGridTemplateId(templateId)) return gridSlotBounds(templateId, slot, gap) ?? FULL_PAGE;
  if (parseSpanningTemplateId(templateId)) {
    return spanningSlotBounds(templateId, slot, gap) ?? FULL_PAGE;
  }
  return fixedSlotBounds(templateId, slot, gapX(gap), gapY(gap)) ?? FULL_PAGE;
}

export const pageSlotBounds = slotBounds;

/** A page rectangle in spread coordinates. */
export function pageToSpreadRect(side: PageSide, bounds: Rect): Rect {
  return {
    x: side === "left" ? bounds.x / 2 : 0.5 + bounds.x / 2,
    y: bounds.y,
    w: bounds.w / 2,
    h: bounds.h,
  };
}

/** A spread rectangle in the coordinates of one page. */
export function spreadToPageRect(side: PageSide, bounds: Rect): Rect {
  return {
    x: (bounds.x - (side === "left" ? 0 : 0.5)) * 2,
    y: bounds.y,
    w: bounds.w * 2,
    h: bounds.h,
  };
}

/** A slot's rectangle on the spread, squeezed away from the spine by the gap's spine strip. */
export function spreadSlotBounds(
  side: PageSide,
  templateId: string,
  slot: string,
  gap: GapValue = DEFAULT_FRAME_GAP,
): Rect {
  if (templateId === "panorama_spread" && slot === "main") return FULL_PAGE;
  const page = slotBounds(templateId, slot, gap);
  const spine = gapSpine(gap);
  const squeezed =
    spine > 0 && !parseSpanningTemplateId(templateId)
      ? {
          ...page,
          x: side === "left" ? page.x * (1 - spine) : spine + page.x * (1 - spine),
          w: page.w * (1 - spine),
        }
      : page;
  return pageToSpreadRect(side, squeezed);
}

/** A frame's spread rectangle in an older whole-spread layout. */
export function legacyFrameBounds(layout: string, index: number): Rect {
  const g = LEGACY_LAYOUT_GAP;
  const half = (1 - g) / 2;
  switch (layout) {
    case "2_photo":
    case "horizontal_collage":
      return rect(index === 1 ? half + g : 0, 0, half, 1);
    case "vertical_collage":
      return rect(0, index === 1 ? half + g : 0, 1, half);
    case "3_photo": {
      const w = (1 - 2 * g) / 3;
      return rect(index * (w + g), 0, w, 1);
    }
    case "4_photo": {
      const column = index % 2;
      const row = Math.floor(index / 2);
      return rect(column * (half + g), row * (half + g), half, half);
    }
    default:
      return FULL_PAGE;
  }
}

export function withLegacyBounds<F extends { bounds?: Rect }>(
  frame: F,
  layout: string,
  index: number,
): F {
  if (frame.bounds || layout === "custom") return frame;
  return { ...frame, bounds: legacyFrameBounds(layout, index) };
}
