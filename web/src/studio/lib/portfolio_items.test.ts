import { describe, expect, it } from "vitest";
import type { PortfolioItem } from "../../lib";
import {
  addWork,
  commitFocus,
  freeSlots,
  moveWork,
  portfolioItemKey,
  portfolioItemKeys,
  removeHero,
  removeWork,
  replaceWork,
  setBand,
  setHero,
} from "./portfolio_items";

const photo = (key: string, extra: Partial<PortfolioItem> = {}): PortfolioItem => ({
  mediaType: "image",
  storageKey: key,
  ...extra,
});
const keys = (items: PortfolioItem[]) => items.map(portfolioItemKey);
const orders = (items: PortfolioItem[]) => items.map((i) => i.sortOrder);

const page = () => [
  photo("hero", {
    isHero: true,
    sortOrder: 0,
    heroFocalX: 0.2,
    heroFocalY: 0.3,
    heroFocalScale: 2,
  }),
  photo("band", { isBand: true, sortOrder: 1 }),
  photo("w1", { sortOrder: 2 }),
  photo("w2", { sortOrder: 3 }),
  photo("w3", { sortOrder: 4 }),
];

describe("item identity", () => {
  it.each([
    [photo("a.jpg", { streamUid: "s" }), "a.jpg"],
    [{ mediaType: "video", streamUid: "s1" } as PortfolioItem, "s1"],
    [{ mediaType: "image" } as PortfolioItem, ""],
  ])("keys %o as %s", (item, key) => expect(portfolioItemKey(item)).toBe(key));

  it("collects only non-empty keys", () => {
    expect(portfolioItemKeys([photo("a"), { mediaType: "image" }, photo("b")])).toEqual(
      new Set(["a", "b"]),
    );
  });
});

describe("list rules", () => {
  it("sets a new hero first, framed afresh, keeping the old hero as an ordinary item", () => {
    const next = setHero(page(), photo("new", { heroFocalX: 0.9, heroFocalScale: 3 }));
    expect(keys(next)).toEqual(["new", "hero", "band", "w1", "w2", "w3"]);
    expect(next[0]).toEqual({ mediaType: "image", storageKey: "new", sortOrder: 0, isHero: true });
    expect(next.filter((i) => i.isHero)).toHaveLength(1);
    expect(next[1].sortOrder).toBe(0);
  });

  it("sets an item already on the page as hero without doubling it", () => {
    const next = setHero(page(), photo("w2"));
    expect(keys(next)).toEqual(["w2", "hero", "band", "w1", "w3"]);
  });

  it.each([
    ["with a band", page(), ["band", "w1", "w2", "w3"], [0, 1, 2, 3]],
    ["without a band", page().filter((i) => !i.isBand), ["w1", "w2", "w3"], [0, 1, 2]],
  ])("removes the hero %s, renumbering", (_, items, expectedKeys, expectedOrders) => {
    const next = removeHero(items);
    expect(keys(next)).toEqual(expectedKeys);
    expect(orders(next)).toEqual(expectedOrders);
  });

  it("sets a band first with no framing, keeping the old band as an ordinary item", () => {
    const items = page();
    items[1] = { ...items[1], bandFocalX: 0.1 };
    const next = setBand(items, photo("nb", { bandFocalY: 0.7 }));
    expect(keys(next)).toEqual(["nb", "hero", "band", "w1", "w2", "w3"]);
    expect(next[0]).toEqual({ mediaType: "image", storageKey: "nb", isBand: true });
    expect(next.filter((i) => i.isBand)).toHaveLength(1);
  });

  it("adds work last after hero and band, renumbered", () => {
    const next = addWork(page(), photo("w4"));
    expect(keys(next)).toEqual(["hero", "band", "w1", "w2", "w3", "w4"]);
    expect(orders(next)).toEqual([0, 1, 2, 3, 4, 5]);
  });

  it("replaces a work item by its index among the work, never as hero or band", () => {
    const next = replaceWork(page(), 1, photo("x", { isHero: true, isBand: true }));
    expect(keys(next)).toEqual(["hero", "band", "w1", "x", "w3"]);
    expect(next[3]).toMatchObject({ isHero: false, isBand: false, sortOrder: 3 });
  });

  it("removes a work item by index and renumbers", () => {
    const next = removeWork(page(), 0);
    expect(keys(next)).toEqual(["hero", "band", "w2", "w3"]);
    expect(orders(next)).toEqual([0, 1, 2, 3]);
  });

  it.each([
    [0, 2, ["w2", "w3", "w1"]],
    [2, 0, ["w3", "w1", "w2"]],
    [1, 1, ["w1", "w2", "w3"]],
  ])("moves work %i to %i", (from, to, expected) => {
    const next = moveWork(page(), from, to);
    expect(keys(next).slice(2)).toEqual(expected);
    expect(orders(next)).toEqual([0, 1, 2, 3, 4]);
  });

  it("commits framing onto the hero or band of the list it is given", () => {
    const latest = addWork(page(), photo("late"));
    const hero = commitFocus(latest, "hero", { x: 0.1, y: 0.9 }, 2.5);
    expect(hero[0]).toMatchObject({ heroFocalX: 0.1, heroFocalY: 0.9, heroFocalScale: 2.5 });
    expect(keys(hero)).toContain("late");
    const band = commitFocus(latest, "band", { x: 0.4, y: 0.6 }, 1.5);
    expect(band[1]).toMatchObject({ bandFocalX: 0.4, bandFocalY: 0.6, bandFocalScale: 1.5 });
    expect(band[0].bandFocalX).toBeUndefined();
  });
});

describe("free slots", () => {
  const items = (n: number, extra: Partial<PortfolioItem> = {}) =>
    Array.from({ length: n }, (_, i) => photo(`k${i}`, i === 0 ? extra : {}));

  it.each([
    ["add-work", 11, {}, 1],
    ["add-work", 12, {}, 0],
    ["add-work", 14, {}, 0],
    ["add-work", 0, {}, 12],
    ["hero", 12, { isHero: true }, 1],
    ["hero", 12, {}, 0],
    ["hero", 3, {}, 9],
    ["band", 12, { isBand: true }, 1],
    ["band", 5, {}, 7],
    [0, 12, {}, 1],
  ] as const)("%s with %i items offers the right count", (target, n, extra, slots) => {
    expect(freeSlots(items(n, extra), target)).toBe(slots);
  });
});
