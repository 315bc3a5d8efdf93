// Media files made in the test: JPEG photos and an MP4 video by ffmpeg, and a small synthetic
// camera RAW file (an uncompressed 16-bit RGGB Bayer DNG) that LibRaw develops.
import { spawnSync } from "node:child_process";
import { readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";

function ffmpeg(args: string[]) {
  const run = spawnSync(
    "ffmpeg",
    ["-hide_banner", "-loglevel", "error", "-y", ...args],
    {
      encoding: "utf8",
    },
  );
  if (run.status !== 0) throw new Error(`ffmpeg failed: ${run.stderr}`);
}

/** `count` distinct JPEG photos named IMG_0001.jpg… in the folder; answers their paths. */
export function makeJpegs(
  folder: string,
  count: number,
  size = "2400x1600",
): string[] {
  ffmpeg([
    "-f",
    "lavfi",
    "-i",
    `testsrc2=size=${size}:rate=1:duration=${count}`,
    "-q:v",
    "3",
    join(folder, "IMG_%04d.jpg"),
  ]);
  return readdirSync(folder)
    .filter((name) => /^IMG_\d{4}\.jpg$/.test(name))
    .sort()
    .map((name) => join(folder, name));
}

export function makeVideo(path: string, seconds = 3) {
  ffmpeg([
    "-f",
    "lavfi",
    "-i",
    `testsrc=size=640x360:rate=25:duration=${seconds}`,
    "-pix_fmt",
    "yuv420p",
    "-c:v",
    "libx264",
    path,
  ]);
}

type Entry = { tag: number; type: number; count: number; bytes: Buffer };

const SHORT = 3;
const LONG = 4;

function entry(tag: number, type: number, values: number[] | Buffer): Entry {
  if (Buffer.isBuffer(values))
    return { tag, type, count: values.length, bytes: values };
  const width = type === SHORT ? 2 : 4;
  const bytes = Buffer.alloc(values.length * width);
  values.forEach((v, i) =>
    width === 2
      ? bytes.writeUInt16LE(v, i * 2)
      : bytes.writeInt32LE(v | 0, i * 4),
  );
  const rational = type === 5 || type === 10;
  return {
    tag,
    type,
    count: rational ? values.length / 2 : values.length,
    bytes,
  };
}

const ascii = (tag: number, text: string) =>
  entry(tag, 2, Buffer.from(`${text}\0`, "latin1"));

/** A DNG of width×height (even) with a smooth colour pattern. */
export function syntheticDng(width = 256, height = 192): Buffer {
  const pixels = Buffer.alloc(width * height * 2);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const channel = (y % 2) * 2 + (x % 2);
      const value =
        channel === 0
          ? 256 + Math.floor((3000 * x) / width)
          : channel === 3
            ? 256 + Math.floor((3000 * y) / height)
            : 256 + Math.floor((1500 * (x + y)) / (width + height));
      pixels.writeUInt16LE(value, (y * width + x) * 2);
    }
  }
  const entries: Entry[] = [
    entry(0x00fe, LONG, [0]),
    entry(0x0100, LONG, [width]),
    entry(0x0101, LONG, [height]),
    entry(0x0102, SHORT, [16]),
    entry(0x0103, SHORT, [1]),
    entry(0x0106, SHORT, [32803]),
    ascii(0x010f, "Nobra"),
    ascii(0x0110, "Synthetic One"),
    entry(0x0111, LONG, [0]), // strip offset, set below
    entry(0x0112, SHORT, [1]),
    entry(0x0115, SHORT, [1]),
    entry(0x0116, LONG, [height]),
    entry(0x0117, LONG, [pixels.length]),
    entry(0x011c, SHORT, [1]),
    entry(0x828d, SHORT, [2, 2]),
    entry(0x828e, 1, Buffer.from([0, 1, 1, 2])),
    entry(0xc612, 1, Buffer.from([1, 4, 0, 0])),
    entry(0xc613, 1, Buffer.from([1, 1, 0, 0])),
    ascii(0xc614, "Nobra Synthetic One"),
    entry(0xc61a, SHORT, [256]),
    entry(0xc61d, LONG, [4095]),
    entry(
      0xc621,
      10,
      [
        10000, 10000, 0, 10000, 0, 10000, 0, 10000, 10000, 10000, 0, 10000, 0,
        10000, 0, 10000, 10000, 10000,
      ],
    ),
    entry(0xc628, 5, [1, 2, 1, 1, 1, 2]),
    entry(0xc65a, SHORT, [21]),
  ].sort((a, b) => a.tag - b.tag);

  const ifdSize = 2 + entries.length * 12 + 4;
  let extra = 8 + ifdSize;
  const outside: Buffer[] = [];
  const ifd = Buffer.alloc(ifdSize);
  ifd.writeUInt16LE(entries.length, 0);
  const extraLength = entries.reduce(
    (sum, e) =>
      sum + (e.bytes.length > 4 ? e.bytes.length + (e.bytes.length % 2) : 0),
    0,
  );
  const stripOffset = 8 + ifdSize + extraLength;
  entries.forEach((e, i) => {
    const at = 2 + i * 12;
    ifd.writeUInt16LE(e.tag, at);
    ifd.writeUInt16LE(e.type, at + 2);
    ifd.writeUInt32LE(e.count, at + 4);
    if (e.tag === 0x0111) {
      ifd.writeUInt32LE(stripOffset, at + 8);
    } else if (e.bytes.length <= 4) {
      e.bytes.copy(ifd, at + 8);
    } else {
      ifd.writeUInt32LE(extra, at + 8);
      const padded =
        e.bytes.length % 2
          ? Buffer.concat([e.bytes, Buffer.alloc(1)])
          : e.bytes;
      outside.push(padded);
      extra += padded.length;
    }
  });
  const header = Buffer.from([0x49, 0x49, 42, 0, 8, 0, 0, 0]);
  return Buffer.concat([header, ifd, ...outside, pixels]);
}

export function writeSyntheticDng(path: string) {
  writeFileSync(path, syntheticDng());
}
