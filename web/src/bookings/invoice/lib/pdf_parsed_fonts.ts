// The writer parses a font file again for every document that registers it, which is most of
// the cost of a later document. The invoice fonts never change within a session, so each file
// is parsed once and every document gets its own view of it: the parsed tables are shared, the
// record of the glyphs a document uses is its own.
import { type ParsedFontTables, speedUpFontPrograms } from "./pdf_font_program";

/** The parts of a parsed font the writer changes while a document is drawn. */
interface ParsedFont extends ParsedFontTables {
  rawData: Uint8Array;
  toUnicode: Record<number, number>;
  subset: { constructor: new (font: ParsedFont) => ParsedFont["subset"] };
}

/** The writer's TrueType parser. */
export interface TrueTypeParser {
  open: (bytes: Uint8Array) => ParsedFont;
}

function sameBytes(a: Uint8Array, b: Uint8Array): boolean {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i += 1) if (a[i] !== b[i]) return false;
  return true;
}

/** Makes the parser parse each font file once and hand every document a fresh view of it. */
export function parseFontsOnce(parser: TrueTypeParser): void {
  const open = parser.open;
  const parsed: ParsedFont[] = [];
  parser.open = (bytes) => {
    let font = parsed.find((known) => sameBytes(known.rawData, bytes));
    if (!font) {
      font = open(bytes);
      speedUpFontPrograms(font);
      parsed.push(font);
    }
    // A shallow copy, not a child object: the writer asks whether a font has its own tables.
    const view = Object.assign(
      Object.create(Object.getPrototypeOf(font) as object),
      font,
    ) as ParsedFont;
    view.toUnicode = {};
    view.subset = new font.subset.constructor(view);
    return view;
  };
}
