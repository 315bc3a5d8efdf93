// Finishing a document makes the writer build each font's subset (put together in one pass, see
// pdf_font_program.ts). A subset depends only on the font and the glyphs the document uses, so
// the last few are kept for the page session: a document that uses the same glyphs as an
// earlier one (the same invoice sent again, its receipt) gets the same bytes without a rebuild.

/** The part of the writer's font subsetter that makes the embedded font program. */
export interface FontSubsetter {
  encode: (glyphIds: number[], indexToLocFormat: number) => ArrayLike<number>;
}

const KEPT_SUBSETS = 8;
const kept = new Map<string, Uint8Array>();

function subsetKey(font: string, glyphIds: number[], indexToLocFormat: number): string {
  const glyphs = [...new Set(glyphIds)].sort((a, b) => a - b).join(",");
  return `${font}|${indexToLocFormat}|${glyphs}`;
}

/** Makes this subsetter of `font` reuse the subsets kept for the same font and glyphs. */
export function reuseFontSubsets(subsetter: FontSubsetter, font: string): void {
  const encode = subsetter.encode.bind(subsetter);
  subsetter.encode = (glyphIds, indexToLocFormat) => {
    const key = subsetKey(font, glyphIds, indexToLocFormat);
    let bytes = kept.get(key);
    if (bytes) {
      kept.delete(key);
    } else {
      bytes = Uint8Array.from(encode(glyphIds, indexToLocFormat));
      if (kept.size >= KEPT_SUBSETS) kept.delete(kept.keys().next().value as string);
    }
    kept.set(key, bytes);
    return bytes;
  };
}
