// Photos of the seeded album booking, drawn on demand: a flat colour with the photo's number in
// large segment digits, at the photo's own size or at the width the resize form asks for. Drawn
// copies are kept, so a bench pays for each size once.
import { execFile } from "node:child_process";
import { promisify } from "node:util";

const run = promisify(execFile);
const KEPT = 1200;
const drawn = new Map<string, Promise<Buffer>>();

export interface DrawnPhoto {
  width: number;
  height: number;
  /** "#rrggbb" */
  color: string;
  number: number;
}

// Segments of a digit, top, upper right, lower right, bottom, lower left, upper left, middle.
const DIGIT_SEGMENTS = [
  "abcdef",
  "bc",
  "abdeg",
  "abcdg",
  "bcfg",
  "acdfg",
  "acdefg",
  "abc",
  "abcdefg",
  "abcdfg",
];

/** The boxes (x, y, w, h) that write the number, centred on a width × height picture. */
export function numberBoxes(value: number, width: number, height: number): number[][] {
  const digits = String(value).split("").map(Number);
  const h = Math.max(10, Math.round(Math.min(height * 0.4, (width * 0.8) / digits.length / 0.7)));
  const w = Math.round(h / 2);
  const t = Math.max(2, Math.round(h / 10));
  const gap = Math.round(w / 2);
  const total = digits.length * w + (digits.length - 1) * gap;
  const left = Math.round((width - total) / 2);
  const top = Math.round((height - h) / 2);
  const half = Math.round(h / 2);
  const boxes: number[][] = [];
  digits.forEach((digit, i) => {
    const x = left + i * (w + gap);
    const segment: Record<string, number[]> = {
      a: [x, top, w, t],
      b: [x + w - t, top, t, half],
      c: [x + w - t, top + half, t, h - half],
      d: [x, top + h - t, w, t],
      e: [x, top + half, t, h - half],
      f: [x, top, t, half],
      g: [x, top + half - Math.round(t / 2), w, t],
    };
    for (const name of DIGIT_SEGMENTS[digit]) boxes.push(segment[name]);
  });
  return boxes;
}

async function draw(photo: DrawnPhoto, width: number, height: number): Promise<Buffer> {
  const boxes = numberBoxes(photo.number, width, height)
    .map(([x, y, w, h]) => `drawbox=x=${x}:y=${y}:w=${w}:h=${h}:color=white:t=fill`)
    .join(",");
  const { stdout } = await run(
    "ffmpeg",
    [
      ...["-v", "error", "-f", "lavfi", "-i"],
      `color=c=0x${photo.color.slice(1)}:s=${width}x${height}`,
      ...["-vf", boxes, "-frames:v", "1", "-q:v", "4", "-f", "mjpeg", "pipe:1"],
    ],
    { encoding: "buffer", maxBuffer: 64 * 1024 * 1024 },
  );
  return stdout;
}

/** The photo as a JPEG, no wider than `maxWidth` when given (the height follows). */
export function drawnPhotoJpeg(photo: DrawnPhoto, maxWidth?: number | null): Promise<Buffer> {
  const scale = maxWidth && maxWidth < photo.width ? maxWidth / photo.width : 1;
  // JPEG planes are even-sized; an odd side would be rounded by the encoder anyway.
  const width = Math.max(2, Math.round((photo.width * scale) / 2) * 2);
  const height = Math.max(2, Math.round((photo.height * scale) / 2) * 2);
  const key = `${photo.color}:${photo.number}:${width}x${height}`;
  let pending = drawn.get(key);
  if (!pending) {
    if (drawn.size >= KEPT) drawn.delete(drawn.keys().next().value as string);
    pending = draw(photo, width, height);
    pending.catch(() => drawn.delete(key));
    drawn.set(key, pending);
  }
  return pending;
}
