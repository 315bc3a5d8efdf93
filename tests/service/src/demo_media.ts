// Photos and a short video for the demo galleries, made once with ffmpeg into the data folder so
// that the application shows real thumbnails and plays a real video.
import { execFile } from "node:child_process";
import { existsSync, mkdirSync, renameSync } from "node:fs";
import { join } from "node:path";
import { promisify } from "node:util";

const run = promisify(execFile);

export const DEMO_VIDEO_UID = "demo-reel";
const PHOTO_SOURCES = [
  "gradients=s=1600x1067:n=4:seed=3",
  "mandelbrot=s=1600x1067:start_scale=2.5",
  "gradients=s=1067x1600:n=6:seed=11:type=radial",
  "testsrc2=s=1600x1067",
];
const VIDEO_SECONDS = 3;

export const demoPhotoName = (index: number) => `photo-${index + 1}.jpg`;
export const DEMO_PHOTO_COUNT = PHOTO_SOURCES.length;
export const demoVideoName = () => `${DEMO_VIDEO_UID}.mp4`;
/** The catalogue's tracks all play this short tune. */
export const DEMO_MUSIC_NAME = "demo-track.mp3";
const MUSIC_SECONDS = 20;

async function make(dir: string, name: string, args: string[]): Promise<void> {
  const target = join(dir, name);
  if (existsSync(target)) return;
  // ffmpeg writes beside the target first, so an interrupted start leaves no half file.
  const partial = join(dir, `partial-${name}`);
  await run("ffmpeg", ["-v", "error", "-y", ...args, partial]);
  renameSync(partial, target);
}

/** Makes whatever of the demo media the folder lacks. */
export async function ensureDemoMedia(dir: string): Promise<void> {
  mkdirSync(dir, { recursive: true });
  const photos = PHOTO_SOURCES.map((source, i) =>
    make(dir, demoPhotoName(i), [
      "-f",
      "lavfi",
      "-i",
      source,
      "-frames:v",
      "1",
      "-q:v",
      "3",
      "-f",
      "mjpeg",
    ]),
  );
  const video = make(dir, demoVideoName(), [
    ...["-f", "lavfi", "-i", `testsrc2=s=640x360:r=25:d=${VIDEO_SECONDS}`],
    ...["-f", "lavfi", "-i", `sine=f=440:d=${VIDEO_SECONDS}`],
    ...["-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"],
    ...["-movflags", "+faststart", "-f", "mp4"],
  ]);
  const music = make(dir, DEMO_MUSIC_NAME, [
    ...["-f", "lavfi", "-i", `sine=f=330:beep_factor=4:d=${MUSIC_SECONDS}`],
    ...["-c:a", "libmp3lame", "-b:a", "96k", "-f", "mp3"],
  ]);
  await Promise.all([...photos, video, music]);
}
