import { describe, expect, it } from "vitest";
import { DEFAULT_PAGE_SECTIONS, moveSection, pageSectionsOf, toggleSection } from "./page_sections";

const keys = (sections: { key: string }[]) => sections.map((s) => s.key);

describe("page sections", () => {
  it.each([
    ["about", "hero", ["about", "hero", "work", "rateCard", "inquiry"]],
    ["inquiry", "about", ["hero", "inquiry", "about", "work", "rateCard"]],
    ["about", "rateCard", ["hero", "work", "rateCard", "about", "inquiry"]],
    ["work", "work", ["hero", "about", "work", "rateCard", "inquiry"]],
  ] as const)("dropping %s on %s", (from, to, expected) => {
    expect(keys(moveSection(DEFAULT_PAGE_SECTIONS, from, to))).toEqual(expected);
  });

  it("starts from the default five, all visible, when the page has none or only unknown ones", () => {
    expect(pageSectionsOf(undefined)).toEqual(DEFAULT_PAGE_SECTIONS);
    expect(pageSectionsOf([{ key: "shop", visible: true }])).toEqual(DEFAULT_PAGE_SECTIONS);
    expect(pageSectionsOf([{ key: "work", visible: false }])).toEqual([
      { key: "work", visible: false },
    ]);
  });

  it("switches one section's visibility", () => {
    const next = toggleSection(DEFAULT_PAGE_SECTIONS, "hero");
    expect(next.find((s) => s.key === "hero")?.visible).toBe(false);
    expect(next.filter((s) => s.visible)).toHaveLength(4);
  });
});
