// Laying a page's frames into a page template, and moving older whole-spread layouts onto a
// left and a right page template.
import { autoCropForPhoto, defaultCrop } from "./crop";
import { newFrameId } from "./ids";
import { legacyFrameBounds, spreadSlotBounds } from "./slots";
import { isSplitPanorama, newFrame } from "./spreads";
import {
  DEFAULT_FRAME_GAP,
  findLayoutTemplate,
  MAX_PAGE_TEMPLATE_CAPACITY,
  pageTemplateForCount,
  slotFrameRole,
  templateFit,
  templateSlots,
} from "./templates";
import type { AlbumPhoto, AlbumSpread, GapValue, PageSide, SpreadFrame } from "./types";

export type PhotoMap = ReadonlyMap<string, AlbumPhoto>;

interface SlotMatch {
  entries: (SpreadFrame | null)[];
  /** Photo frames of the side left over once every slot is taken. */
  leftover: SpreadFrame[];
}

function matchSlots(frames: readonly SpreadFrame[], side: PageSide, templateId: string): SlotMatch {
  const photoFrames = frames.filter((frame) => frame.pageSide === side && frame.photoId);
  const slots = templateSlots(templateId);
  const used = new Set<SpreadFrame>();
  const entries = slots.map((slot) => {
    const named = photoFrames.find((frame) => frame.slot === slot && !used.has(frame));
    if (named) used.add(named);
    return named ?? null;
  });
  for (let i = 0; i < entries.length; i++) {
    if (entries[i]) continue;
    const next = photoFrames.find((frame) => !used.has(frame));
    if (!next) break;
    used.add(next);
    entries[i] = next;
  }
  return { entries, leftover: photoFrames.filter((frame) => !used.has(frame)) };
}

/** One entry per template slot: the photo frame that names it, else the side's next photo frame. */
export function matchFramesToSlots(
  frames: readonly SpreadFrame[],
  side: PageSide,
  templateId: string,
): (SpreadFrame | null)[] {
  return matchSlots(frames, side, templateId).entries;
}

function withCrop(frame: SpreadFrame, crop: SpreadFrame["crop"]): SpreadFrame {
  if (!frame.layers?.length) return { ...frame, crop };
  const [first, ...rest] = frame.layers;
  return { ...frame, crop, layers: [{ ...first, crop }, ...rest] };
}

/** The side's frames re-laid into a template, one per slot. */
export function layoutPageFrames(
  spread: AlbumSpread,
  side: PageSide,
  templateId: string,
  photos?: PhotoMap,
  gap: GapValue = DEFAULT_FRAME_GAP,
): SpreadFrame[] {
  const slots = templateSlots(templateId);
  const fit = templateFit(templateId);
  return matchFramesToSlots(spread.frames, side, templateId).map((entry, i) => {
    const slot = slots[i];
    const bounds = spreadSlotBounds(side, templateId, slot, gap);
    if (!entry) {
      return newFrame(null, slotFrameRole(slot), {
        slot,
        pageSide: side,
        bounds,
        crop: defaultCrop(fit),
      });
    }
    const changedSlot = entry.slot !== slot;
    let frame: SpreadFrame = { ...entry, slot, pageSide: side, bounds };
    if (changedSlot) frame = withCrop({ ...frame, role: slotFrameRole(slot) }, defaultCrop(fit));
    const photo = frame.photoId ? photos?.get(frame.photoId) : undefined;
    if (photo && (changedSlot || !frame.crop.cropManuallyAdjusted)) {
      frame = withCrop(frame, autoCropForPhoto(photo, frame));
    }
    return frame;
  });
}

const LEGACY_PAGE_PAIRS: Record<string, [string, string]> = {
  vertical_collage: ["collage_2_vertical", "single_full_bleed"],
  "3_photo": ["collage_3_row", "single_full_bleed"],
  "4_photo": ["collage_2_vertical", "collage_2_vertical"],
};

function pageTemplatesFor(spread: AlbumSpread): [string, string] {
  if (!spread.leftLayout && !spread.rightLayout && spread.layout !== "custom") {
    return LEGACY_PAGE_PAIRS[spread.layout] ?? ["single_full_bleed", "single_full_bleed"];
  }
  return [spread.leftLayout || "single_full_bleed", spread.rightLayout || "single_full_bleed"];
}

const slotCount = (templateId: string) => templateSlots(templateId).length;

/** A page template that holds the side's photos when its own has too few slots. */
function templateWithRoom(templateId: string, photoCount: number): string {
  const capacity = findLayoutTemplate(templateId) ? slotCount(templateId) : 1;
  return photoCount > capacity ? pageTemplateForCount(photoCount) : templateId;
}

function positionOrder(a: SpreadFrame, b: SpreadFrame): number {
  const ay = a.bounds?.y ?? 0;
  const by = b.bounds?.y ?? 0;
  if (Math.abs(ay - by) > 0.05) return ay - by;
  return (a.bounds?.x ?? 0) - (b.bounds?.x ?? 0);
}

export interface MigratedSpread {
  spread: AlbumSpread;
  /** Photos that no slot of either page could hold; the caller lists them as unused. */
  unplacedPhotoIds: string[];
}

/**
 * A spread on a left and a right page template, with the photos that found no slot. A page
 * with more photos than its template holds takes a template with room for them (grids hold up
 * to ten), so that a save never drops photos.
 */
export function migrateSpreadWithUnplaced(spread: AlbumSpread): MigratedSpread {
  if (spread.isCover) return { spread, unplacedPhotoIds: [] };
  if (isSplitPanorama(spread)) {
    const pages: AlbumSpread = {
      ...spread,
      layout: "custom",
      leftLayout: "single_full_bleed",
      rightLayout: "single_full_bleed",
    };
    return relaid(pages, "single_full_bleed", "single_full_bleed");
  }
  const [left, right] = pageTemplatesFor(spread);
  const settled =
    spread.leftLayout &&
    spread.rightLayout &&
    spread.layout === "custom" &&
    spread.frames.length === slotCount(left) + slotCount(right) &&
    spread.frames.every((frame) => frame.pageSide === "left" || frame.pageSide === "right") &&
    // A photo frame without a slot would not be saved: such a spread is laid again.
    spread.frames.every((frame) => !frame.photoId || frame.slot);
  if (settled) return { spread, unplacedPhotoIds: [] };

  const sided = spread.frames.map((frame, index) => {
    const bounds =
      frame.bounds ??
      (spread.layout !== "custom" ? legacyFrameBounds(spread.layout, index) : undefined);
    if (frame.pageSide === "left" || frame.pageSide === "right") return { ...frame, bounds };
    const centre = bounds ? bounds.x + bounds.w / 2 : 0.5;
    return { ...frame, bounds, pageSide: centre < 0.5 ? ("left" as const) : ("right" as const) };
  });
  const bySide = (side: PageSide) =>
    sided.filter((frame) => frame.pageSide === side).sort(positionOrder);
  const count = (side: PageSide) => bySide(side).filter((frame) => frame.photoId).length;
  const leftTemplate = templateWithRoom(left, count("left"));
  const rightTemplate = templateWithRoom(right, count("right"));
  const named = (side: PageSide, templateId: string) => {
    const slots = templateSlots(templateId);
    return bySide(side).map((frame, i) => (frame.slot ? frame : { ...frame, slot: slots[i] }));
  };
  const ordered: AlbumSpread = {
    ...spread,
    layout: "custom",
    leftLayout: leftTemplate,
    rightLayout: rightTemplate,
    frames: [...named("left", leftTemplate), ...named("right", rightTemplate)],
  };
  return relaid(ordered, leftTemplate, rightTemplate);
}

function relaid(spread: AlbumSpread, left: string, right: string): MigratedSpread {
  const unplacedPhotoIds = (["left", "right"] as const).flatMap((side) =>
    matchSlots(spread.frames, side, side === "left" ? left : right).leftover.map(
      (frame) => frame.photoId!,
    ),
  );
  return {
    spread: {
      ...spread,
      frames: [
        ...layoutPageFrames(spread, "left", left),
        ...layoutPageFrames(spread, "right", right),
      ],
    },
    unplacedPhotoIds,
  };
}

export function migrateSpreadToPagePair(spread: AlbumSpread): AlbumSpread {
  return migrateSpreadWithUnplaced(spread).spread;
}

/** Whether saving would lose frames of this spread unless it is moved onto page templates. */
export function needsPagePairMigration(spread: AlbumSpread): boolean {
  if (spread.isCover) return false;
  return (
    spread.layout !== "custom" ||
    !spread.leftLayout ||
    !spread.rightLayout ||
    spread.frames.some(
      (frame) => frame.photoId && (!frame.slot || !frame.pageSide || frame.pageSide === "cover"),
    )
  );
}

export function dedupeFrameIds(spread: AlbumSpread): AlbumSpread {
  const seen = new Set<string>();
  let changed = false;
  const frames = spread.frames.map((frame) => {
    if (frame.id && !seen.has(frame.id)) {
      seen.add(frame.id);
      return frame;
    }
    changed = true;
    const id = newFrameId();
    seen.add(id);
    return { ...frame, id };
  });
  return changed ? { ...spread, frames } : spread;
}

/** Beyond this many photos a page keeps the largest grid and lists the rest as unused. */
export const MAX_PHOTOS_PER_PAGE = MAX_PAGE_TEMPLATE_CAPACITY;
