// The image network's resize form: a photo asked for at `width=N` comes back no wider than N,
// as the real network sends it, so the page decodes thumbnails and not full-size originals.
// Scaled copies are kept per source and width; bytes ffmpeg cannot read are sent unchanged.
import { execFile } from "node:child_process";
import { createHash } from "node:crypto";
import { promisify } from "node:util";

const run = promisify(execFile);
const MAX_WIDTH = 4096;
const KEPT = 2000;
const scaled = new Map<string, Promise<Buffer>>();

/** The `width` of a resize option list such as "width=300,quality=85,format=auto". */
export function resizeWidth(options: string): number | null {
  const match = /(?:^|,)width=(\d+)(?:,|$)/.exec(options);
  const width = match ? Number(match[1]) : NaN;
  return Number.isInteger(width) && width > 0 && width <= MAX_WIDTH ? width : null;
}

async function scale(bytes: Buffer, width: number): Promise<Buffer> {
  const child = run(
    "ffmpeg",
    [
      ...["-v", "error", "-f", "image2pipe", "-i", "pipe:0", "-frames:v", "1"],
      ...["-vf", `scale='min(${width},iw)':-2`, "-q:v", "4", "-f", "image2", "-c:v", "mjpeg"],
      "pipe:1",
    ],
    { encoding: "buffer", maxBuffer: 64 * 1024 * 1024 },
  );
  child.child.stdin?.end(bytes);
  const { stdout } = await child;
  if (stdout.length === 0) throw new Error("no frame");
  return stdout;
}

/** The photo no wider than `width`; the original when it cannot be scaled. */
export async function resizedJpeg(bytes: Buffer, width: number): Promise<Buffer> {
  const key = `${createHash("sha1").update(bytes).digest("hex")}@${width}`;
  let pending = scaled.get(key);
  if (!pending) {
    if (scaled.size >= KEPT) scaled.delete(scaled.keys().next().value as string);
    pending = scale(bytes, width).catch(() => bytes);
    scaled.set(key, pending);
  }
  return pending;
}
