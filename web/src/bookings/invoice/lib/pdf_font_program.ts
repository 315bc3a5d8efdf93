// The writer builds each font subset by copying the whole font program byte by byte through
// growing arrays, about a hundred milliseconds a style even though only the glyph outlines
// change. The tables that never change are read once per parsed font here, and the file is put
// together in one typed array, byte for byte as the writer would have written it.

/** A font table as the writer hands it over. */
type TableBytes = ArrayLike<number>;

interface RawTable {
  exists: boolean;
  raw: () => TableBytes | null;
}

/** The writer's table directory of a parsed font. */
export interface FontDirectory {
  scalarType: number;
  encode: (tables: Record<string, TableBytes>) => TableBytes;
}

/** The parts of a parsed font whose tables are copied whole into every subset. */
export interface ParsedFontTables {
  directory: FontDirectory;
  cmap: RawTable;
  hmtx: RawTable;
  hhea: RawTable;
  maxp: RawTable;
  post: RawTable;
  name: RawTable;
  os2: RawTable;
}

const WHOLE_TABLES = ["cmap", "hmtx", "hhea", "maxp", "post", "name", "os2"] as const;
/** The font format's file sum, from which the head's adjustment is worked out. */
const FILE_CHECKSUM = 0xb1b0afba;

const checksums = new WeakMap<TableBytes, number>();

/** The sum of a table's big-endian 32-bit words, the last one padded with zeros, mod 2^32. */
function tableChecksum(bytes: TableBytes): number {
  const known = checksums.get(bytes);
  if (known !== undefined) return known;
  let sum = 0;
  for (let i = 0; i < bytes.length; i += 4) {
    const word =
      (bytes[i] << 24) |
      ((bytes[i + 1] ?? 0) << 16) |
      ((bytes[i + 2] ?? 0) << 8) |
      (bytes[i + 3] ?? 0);
    sum = (sum + (word >>> 0)) >>> 0;
  }
  return sum;
}

function remembered(bytes: Uint8Array): Uint8Array {
  checksums.set(bytes, tableChecksum(bytes));
  return bytes;
}

/** The font file of these tables, in the order given, each starting on a 4-byte boundary. */
function assembleFontFile(scalarType: number, tables: Record<string, TableBytes>): Uint8Array {
  const tags = Object.keys(tables);
  // The writer's own header values, kept so the bytes stay the same as its files.
  const searchRange = Math.floor(Math.log(tags.length) / Math.LN2) * 16;
  const entrySelector = Math.floor(searchRange / Math.LN2);
  const rangeShift = tags.length * 16 - searchRange;
  const headerLength = 12 + tags.length * 16;
  let size = headerLength;
  for (const tag of tags) size += (tables[tag].length + 3) & ~3;

  const file = new Uint8Array(size);
  const view = new DataView(file.buffer);
  view.setUint32(0, scalarType >>> 0);
  view.setUint16(4, tags.length);
  view.setUint16(6, searchRange);
  view.setUint16(8, entrySelector);
  view.setUint16(10, rangeShift & 0xffff);
  let entry = 12;
  let offset = headerLength;
  let headOffset = -1;
  for (const tag of tags) {
    const bytes = tables[tag];
    const sum = tableChecksum(bytes);
    for (let i = 0; i < 4; i += 1) file[entry + i] = tag.charCodeAt(i);
    view.setUint32(entry + 4, sum);
    view.setUint32(entry + 8, offset);
    view.setUint32(entry + 12, bytes.length);
    file.set(bytes, offset);
    if (tag === "head") headOffset = offset;
    offset += (bytes.length + 3) & ~3;
    entry += 16;
  }
  // As the writer does, the sum is taken with the adjustment the font came with still in place.
  const whole = tableChecksum(file);
  if (headOffset >= 0) view.setUint32(headOffset + 8, (FILE_CHECKSUM - whole) >>> 0);
  return file;
}

/**
 * Makes every subset of this parsed font copy its unchanging tables from one kept copy and put
 * the file together in one pass. Views of the font share its tables, so they all gain.
 */
export function speedUpFontPrograms(font: ParsedFontTables): void {
  for (const key of WHOLE_TABLES) {
    const table = font[key];
    if (!table.exists) continue;
    const bytes = table.raw();
    if (!bytes) continue;
    const kept = remembered(Uint8Array.from(bytes));
    table.raw = () => kept;
  }
  const { directory } = font;
  directory.encode = (tables) => assembleFontFile(directory.scalarType, tables);
}
