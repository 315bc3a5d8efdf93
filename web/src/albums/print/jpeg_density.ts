// JPEG bytes: recognising them and stamping the print density into their JFIF header.

/** JPEG data begins with the start-of-image marker and a further marker: FF D8 FF. */
export function isJpegBytes(bytes: Uint8Array): boolean {
  return bytes.length >= 3 && bytes[0] === 0xff && bytes[1] === 0xd8 && bytes[2] === 0xff;
}

const JFIF = [0x4a, 0x46, 0x49, 0x46, 0x00];

function writeDensity(bytes: Uint8Array, at: number, density: number): void {
  bytes[at] = 1; // dots per inch
  bytes[at + 1] = density >> 8;
  bytes[at + 2] = density & 0xff;
  bytes[at + 3] = density >> 8;
  bytes[at + 4] = density & 0xff;
}

/**
 * The bytes with their density set to `dpi` dots per inch: written into the JFIF header when
 * there is one (on a copy), else a JFIF header is added after the start-of-image marker. Bytes
 * that are not JPEG come back unchanged.
 */
export function setJpegDensity(bytes: Uint8Array, dpi: number): Uint8Array {
  if (bytes.length < 4 || bytes[0] !== 0xff || bytes[1] !== 0xd8) return bytes;
  const density = Math.min(65535, Math.max(1, Math.round(dpi) || 1));
  let at = 2;
  while (at + 4 <= bytes.length && bytes[at] === 0xff) {
    const marker = bytes[at + 1];
    if (marker === 0xd9 || marker === 0xda) break;
    if (marker >= 0xd0 && marker <= 0xd7) {
      at += 2;
      continue;
    }
    const length = (bytes[at + 2] << 8) | bytes[at + 3];
    if (length < 2 || at + 2 + length > bytes.length) break;
    const isJfif = marker === 0xe0 && length >= 14 && JFIF.every((b, i) => bytes[at + 4 + i] === b);
    if (isJfif) {
      const copy = bytes.slice();
      writeDensity(copy, at + 11, density);
      return copy;
    }
    at += 2 + length;
  }
  const header = new Uint8Array([
    0xff, 0xe0, 0x00, 0x10, 0x4a, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01, 0, 0, 0, 0, 0, 0x00, 0x00,
  ]);
  writeDensity(header, 11, density);
  const out = new Uint8Array(bytes.length + header.length);
  out.set(bytes.subarray(0, 2), 0);
  out.set(header, 2);
  out.set(bytes.subarray(2), 2 + header.length);
  return out;
}
