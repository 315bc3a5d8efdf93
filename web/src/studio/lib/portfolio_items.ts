// The studio page's list of items: one hero, one band, the rest work. Every rule returns a new
// list; the editor saves what it gets at once.
import type { PortfolioItem } from "../../lib";

/** The most items the page offers room for, hero and band included. */
export const PORTFOLIO_LIMIT = 12;

export interface FocalPoint {
  x: number;
  y: number;
}

export type AddMediaTarget = "hero" | "band" | "add-work" | number;

/** An item's identity: its photo's storage key, else its video's stream id, else "". */
export function portfolioItemKey(item: PortfolioItem): string {
  return item.storageKey || item.streamUid || "";
}

export function portfolioItemKeys(items: readonly PortfolioItem[]): Set<string> {
  return new Set(items.map(portfolioItemKey).filter((key) => key !== ""));
}

export const heroItem = (items: readonly PortfolioItem[]) => items.find((i) => i.isHero) ?? null;
export const bandItem = (items: readonly PortfolioItem[]) => items.find((i) => i.isBand) ?? null;
export const workItems = (items: readonly PortfolioItem[]) =>
  items.filter((i) => !i.isHero && !i.isBand);

const renumbered = (items: readonly PortfolioItem[]) =>
  items.map((item, index) => ({ ...item, sortOrder: index }));

function withoutFields(item: PortfolioItem, fields: readonly (keyof PortfolioItem)[]) {
  const copy = { ...item };
  for (const field of fields) delete copy[field];
  return copy;
}

const HERO_FOCAL_FIELDS = ["heroFocalX", "heroFocalY", "heroFocalScale"] as const;
const BAND_FOCAL_FIELDS = ["bandFocalX", "bandFocalY", "bandFocalScale"] as const;

/** The item first as the hero, framed afresh; a previous hero stays as an ordinary item. */
export function setHero(items: readonly PortfolioItem[], item: PortfolioItem): PortfolioItem[] {
  const key = portfolioItemKey(item);
  const hero = { ...withoutFields(item, HERO_FOCAL_FIELDS), sortOrder: 0, isHero: true };
  const rest = items
    .filter((other) => portfolioItemKey(other) !== key)
    .map((other) => ({ ...other, isHero: false }));
  return [hero, ...rest];
}

export function removeHero(items: readonly PortfolioItem[]): PortfolioItem[] {
  const band = bandItem(items);
  return renumbered([...(band ? [band] : []), ...workItems(items)]);
}

/** The item first as the band, framed afresh; a previous band stays as an ordinary item. */
export function setBand(items: readonly PortfolioItem[], item: PortfolioItem): PortfolioItem[] {
  const key = portfolioItemKey(item);
  const band = { ...withoutFields(item, BAND_FOCAL_FIELDS), isBand: true };
  const rest = items
    .filter((other) => portfolioItemKey(other) !== key)
    .map((other) => ({ ...other, isBand: false }));
  return [band, ...rest];
}

function withWork(items: readonly PortfolioItem[], work: PortfolioItem[]): PortfolioItem[] {
  const hero = heroItem(items);
  const band = bandItem(items);
  return renumbered([...(hero ? [hero] : []), ...(band && band !== hero ? [band] : []), ...work]);
}

export function addWork(items: readonly PortfolioItem[], item: PortfolioItem): PortfolioItem[] {
  return withWork(items, [...workItems(items), item]);
}

export function replaceWork(
  items: readonly PortfolioItem[],
  index: number,
  item: PortfolioItem,
): PortfolioItem[] {
  const work = workItems(items);
  if (index < 0 || index >= work.length) return [...items];
  work[index] = { ...item, isHero: false, isBand: false };
  return withWork(items, work);
}

export function removeWork(items: readonly PortfolioItem[], index: number): PortfolioItem[] {
  const work = workItems(items);
  if (index < 0 || index >= work.length) return [...items];
  work.splice(index, 1);
  return withWork(items, work);
}

export function moveWork(
  items: readonly PortfolioItem[],
  from: number,
  to: number,
): PortfolioItem[] {
  const work = workItems(items);
  if (from === to || from < 0 || to < 0 || from >= work.length || to >= work.length) {
    return [...items];
  }
  const [moved] = work.splice(from, 1);
  work.splice(to, 0, moved);
  return withWork(items, work);
}

/** The framing stored on the hero (or band) of the latest list. */
export function commitFocus(
  items: readonly PortfolioItem[],
  target: "hero" | "band",
  focal: FocalPoint,
  zoom: number,
): PortfolioItem[] {
  const flag = target === "hero" ? "isHero" : "isBand";
  return items.map((item) =>
    item[flag]
      ? target === "hero"
        ? { ...item, heroFocalX: focal.x, heroFocalY: focal.y, heroFocalScale: zoom }
        : { ...item, bandFocalX: focal.x, bandFocalY: focal.y, bandFocalScale: zoom }
      : item,
  );
}

/** How many items the add dialog offers for a target. */
export function freeSlots(items: readonly PortfolioItem[], target: AddMediaTarget): number {
  if (typeof target === "number") return 1;
  if (target === "hero" && heroItem(items)) return 1;
  if (target === "band" && bandItem(items)) return 1;
  return Math.max(0, PORTFOLIO_LIMIT - items.length);
}
