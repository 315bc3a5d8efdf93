import { jsPDF } from "jspdf";
import { describe, expect, it } from "vitest";
import interBold from "./fonts/inter_bold";
import interRegular from "./fonts/inter_regular";
import { type ParsedFontTables, speedUpFontPrograms } from "./pdf_font_program";

interface WriterFont extends ParsedFontTables {
  characterToGlyph: (code: number) => number;
  subset: { encode: (glyphIds: number[], indexToLocFormat: number) => ArrayLike<number> };
}

const parser = (jsPDF.API as unknown as { TTFFont: { open: (bytes: Uint8Array) => WriterFont } })
  .TTFFont;
const bytesOf = (dataUrl: string) =>
  Uint8Array.from(atob(dataUrl.slice(dataUrl.indexOf(",") + 1)), (c) => c.charCodeAt(0));

const fonts = Object.entries({ regular: interRegular, bold: interBold }).map(([style, url]) => {
  const bytes = bytesOf(url);
  const quick = parser.open(bytes);
  speedUpFontPrograms(quick);
  return { style, writer: parser.open(bytes), quick };
});

/** The glyphs a document printing this text records: the empty glyph first, then each letter's. */
const glyphsOf = (font: WriterFont, text: string) => [
  0,
  ...[...text].map((letter) => font.characterToGlyph(letter.charCodeAt(0))),
];

const TEXTS = [
  ["nothing printed", ""],
  ["plain words", "Luz Studio INVOICE 7 Wedding Day €4,800.00"],
  ["accented and composed letters", "Zoë Łukasz Ångström Šárka ñ ç ő ű ĳ"],
  ["signs and figures", "−€503.00 — “quoted” … • ×1.5 ½ ¾ ©®™ 0123456789"],
  ["a letter printed many times", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"],
];

describe("font programs put together in one pass", () => {
  it.each(fonts.flatMap((font) => TEXTS.map(([name, text]) => [font.style, name, font, text])))(
    "%s, %s: the same bytes as the writer's own",
    (_style, _name, font, text) => {
      const { writer, quick } = font as (typeof fonts)[number];
      const own = Uint8Array.from(writer.subset.encode(glyphsOf(writer, text as string), 1));
      const fast = Uint8Array.from(quick.subset.encode(glyphsOf(quick, text as string), 1));
      expect(fast.length).toBe(own.length);
      expect(Buffer.from(fast).equals(Buffer.from(own))).toBe(true);
    },
  );
});
