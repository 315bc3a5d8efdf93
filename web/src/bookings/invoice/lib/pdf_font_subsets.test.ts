import { describe, expect, it } from "vitest";
import { type FontSubsetter, reuseFontSubsets } from "./pdf_font_subsets";

const sorted = (glyphIds: number[]) => [...new Set(glyphIds)].sort((a, b) => a - b).join(",");

/** A subsetter whose bytes name the font and glyphs it was asked for, counting its calls. */
function countingSubsetter(font: string) {
  const calls: number[][] = [];
  const subsetter: FontSubsetter = {
    encode: (glyphIds, format) => {
      calls.push(glyphIds);
      return [...new TextEncoder().encode(`${font}:${format}:${sorted(glyphIds)}`)];
    },
  };
  reuseFontSubsets(subsetter, font);
  return { subsetter, calls };
}

const text = (bytes: ArrayLike<number>) => new TextDecoder().decode(Uint8Array.from(bytes));

describe("reusing font subsets across documents", () => {
  it.each([
    ["the same glyphs in another order", "a", [0, 5, 3], "a", [3, 0, 5, 5], true],
    ["one glyph more", "b", [0, 5, 3], "b", [0, 5, 3, 9], false],
    ["the same glyphs of another font", "c", [0, 5, 3], "c-bold", [0, 5, 3], false],
  ])("%s", (_, firstFont, firstGlyphs, laterFont, laterGlyphs, reused) => {
    countingSubsetter(firstFont).subsetter.encode(firstGlyphs, 1);
    const later = countingSubsetter(laterFont);
    const bytes = text(later.subsetter.encode(laterGlyphs, 1));
    expect(later.calls.length).toBe(reused ? 0 : 1);
    expect(bytes).toBe(`${laterFont}:1:${sorted(laterGlyphs)}`);
  });

  it("builds a subset again once newer ones have pushed it out", () => {
    const { subsetter, calls } = countingSubsetter("d");
    subsetter.encode([0, 1], 1);
    for (let glyph = 2; glyph < 20; glyph += 1) subsetter.encode([0, glyph], 1);
    subsetter.encode([0, 1], 1);
    expect(calls.length).toBe(20);
  });
});
